/*
 * Builds the game's own makers: each call allocates a new menu or level context and leaves the
 * caller to delete it.
 */
#include "flow/game/context_factory.h"

#include "flow/game/game_context.h"
#include "flow/menu/menu_context.h"

ContextFactory defaultContextFactory() {
    ContextFactory f;
    f.makeMenuContext = [](const std::string& menu) -> qor::Context* { return new qor::MenuContext(menu); };
    f.makeGameContext = [](const LevelRequest& r) -> qor::Context* {
        return new qor::GameContext(r.mapPath, r.mapDropRatePath, r.index, r.transitionTextID);
    };
    return f;
}

ContextFactory contextFactory = defaultContextFactory();
