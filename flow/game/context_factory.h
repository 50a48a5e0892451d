// The one place the context manager makes contexts: the menu context of a menu name and the
// game context of a level. Each kind of context plugs its maker in here; tests put in test
// contexts. A maker never returns null.
#pragma once

#include <functional>
#include <string>

namespace qor {
class Context;
}

/// What a game context is made from: the container's paths and text, and the index.
struct LevelRequest {
    std::string mapPath;
    std::string mapDropRatePath;
    int index = 0;
    int transitionTextID = -1;
};

struct ContextFactory {
    /// The menu context that shows `menu` ("splash_screen" at start).
    std::function<qor::Context*(const std::string& menu)> makeMenuContext;
    /// The game context of the level `request` names.
    std::function<qor::Context*(const LevelRequest& request)> makeGameContext;
};

/// The makers the manager uses; starts with the game's own.
extern ContextFactory contextFactory;

/// The game's own makers (what contextFactory starts with; tests put them back).
ContextFactory defaultContextFactory();
