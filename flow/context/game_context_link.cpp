/*
 * Finds the level on show by type first, then by cast.
 */
#include "flow/context/game_context_link.h"

#include "flow/context/context.h"
#include "flow/context/context_manager_link.h"

namespace qor {

IGameContext* currentGameContext() {
    IContextManager* manager = contextManagerLink();
    Context* c = manager ? manager->currentContext() : nullptr;
    if (!c || c->getContextType() != kContextTypeGame) return nullptr;
    // IGameContext is no base of Context, so this must be a run-time cross-cast.
    return dynamic_cast<IGameContext*>(c);
}

} // namespace qor
