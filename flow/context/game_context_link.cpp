#include "flow/context/game_context_link.h"

#include "flow/context/context.h"
#include "flow/game/context_manager.h"

namespace qor {

IGameContext* currentGameContext() {
    Context* c = contextManager ? contextManager->current : nullptr;
    if (!c || c->getContextType() != kContextTypeGame) return nullptr;
    return dynamic_cast<IGameContext*>(c);
}

} // namespace qor
