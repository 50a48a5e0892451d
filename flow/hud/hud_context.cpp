#include "flow/hud/hud_context.h"

#include "flow/game/context.h"
#include "flow/game/context_manager.h"
#include "flow/game/game_context_link.h"
#include "flow/hud/hud.h"

namespace qor {

Context* hudCurrentContext() { return contextManager ? contextManager->current : nullptr; }

Hud* hudCurrentHud() {
    IGameContext* g = currentGameContext();
    return g ? g->hud() : nullptr;
}

bool hudGameContextPaused() {
    Context* c = hudCurrentContext();
    return c && c->getContextType() == kContextTypeGame && c->state == kContextPaused;
}

void hudPauseManager() {
    if (contextManager) contextManager->pause();
}

void hudPauseWithMenu(const std::string& menu) {
    if (IGameContext* g = currentGameContext()) g->setPauseMenu(menu, false);
    hudPauseManager();
}

bool hudResumeIfPaused() {
    if (!contextManager || !contextManager->paused) return false;
    if (!contextManager->switching) {
        contextManager->paused = false;
        if (contextManager->current) contextManager->current->resume();
    }
    return true;
}

void hudReleaseSticks() {
    if (Hud* h = hudCurrentHud()) h->releaseSticks();
}

} // namespace qor
