#include "flow/game/game_services_impl.h"

#include "flow/game/context.h"
#include "flow/game/context_manager.h"
#include "flow/game/game_context_link.h"

namespace {

// The context whose level is being built: the manager's next context during a switch (it
// becomes current only when the switch ends); outside a switch, the current one.
qor::Context* loadingContext(ContextManager& m) { return m.next ? m.next : m.current; }

} // namespace

ParticlePool* GameServices::particlePool() {
    if (!isGameContextCurrent()) return nullptr;
    auto* game = dynamic_cast<qor::IGameContext*>(manager_.current);
    return game ? game->particlePool() : nullptr;
}

bool GameServices::isGameContextCurrent() {
    return manager_.current && manager_.current->getContextType() == kContextTypeGame;
}

bool GameServices::isManagerPaused() { return manager_.paused; }

bool GameServices::isManagerSwitching() { return manager_.switching; }

// The three "current" queries read the context the manager shows.
int GameServices::currentContextIndex() { return manager_.current ? manager_.current->getIndex() : 0; }

int GameServices::currentContextMode() { return manager_.current ? manager_.current->contextMode : 0; }

int GameServices::currentNextIndex() { return manager_.current ? manager_.current->getNextIndex() : 0; }

bool GameServices::hasLoadingContext() { return manager_.next != nullptr; }

// The two "loading" queries read the context being loaded during a switch (see loadingContext).
int GameServices::loadingContextMode() {
    qor::Context* c = loadingContext(manager_);
    return c ? c->contextMode : 0;
}

int GameServices::loadingContextDifficulty() {
    qor::Context* c = loadingContext(manager_);
    return c ? c->getDifficulty() : 0;
}
