/*
 * Looks up the current context or the services afresh on every call and keeps nothing between
 * calls, so a widget may ask at any moment of a level.
 */
#include "flow/hud/hud_context.h"

#include "flow/context/context.h"
#include "flow/context/game_context_link.h"
#include "flow/hud/hud.h"
#include "world/game_services.h"

namespace qor {

Hud* hudCurrentHud() {
    IGameContext* g = currentGameContext();
    return g ? g->hud() : nullptr;
}

bool hudGameContextPaused() {
    return gameServices && gameServices->isGameContextCurrent() &&
           gameServices->currentContextState() == kContextPaused;
}

void hudPauseManager() {
    if (gameServices) gameServices->pauseManager();
}

void hudPauseWithMenu(const std::string& menu) {
    // The menu is set before the pause is requested; without a game context the name is dropped,
    // yet the pause still goes ahead.
    if (IGameContext* g = currentGameContext()) g->setPauseMenu(menu, false);
    hudPauseManager();
}

bool hudResumeIfPaused() {
    if (!gameServices || !gameServices->isManagerPaused()) return false;
    gameServices->resumeManager();
    return true;
}

void hudReleaseSticks() {
    if (Hud* h = hudCurrentHud()) h->releaseSticks();
}

} // namespace qor
