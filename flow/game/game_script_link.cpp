/*
 * Passes script requests on to the global context manager and game services. Calls that need a
 * pointer test it first, so without a manager, context or services they do nothing or return
 * false. The current context is looked up anew on each call rather than stored, because a switch
 * can replace it.
 */
#include "flow/game/game_script_link.h"

#include "flow/game/context.h"
#include "flow/game/context_manager.h"
#include "flow/game/game_context_link.h"
#include "world/campaign_state.h"
#include "world/game_services.h"

namespace {

qor::Context* currentContext() { return contextManager ? contextManager->current : nullptr; }

} // namespace

bool GameScriptLink::isGameContextCurrent() {
    qor::Context* c = currentContext();
    return c && c->getContextType() == kContextTypeGame;
}

void GameScriptLink::setPauseMenu(const std::string& menu, bool ignoreFirstRelease) {
    if (!isGameContextCurrent()) return;
    if (auto* game = dynamic_cast<qor::IGameContext*>(currentContext())) game->setPauseMenu(menu, ignoreFirstRelease);
}

void GameScriptLink::pauseContextManager() {
    if (contextManager) contextManager->pause();
}

bool GameScriptLink::restartMessageIfShowing(const std::string& text, int channel, int holdFrames) {
    return gameServices && gameServices->restartMessageIfShowing(text, channel, holdFrames);
}

void GameScriptLink::pushHudMessage(const HudMessageRequest& request) {
    if (gameServices) gameServices->pushHudMessage(request);
}

void GameScriptLink::setEntryPointName(const std::string& name) { entryPointName = name; }

void GameScriptLink::finishCurrentContext(int nextIndex) {
    qor::Context* c = currentContext();
    if (!c) return;
    // The index goes in before the state change, so a finished context already carries its target.
    // Unlike setPauseMenu, this accepts any context type.
    c->setNextIndex(nextIndex);
    c->changeState(kContextFinished);
}
