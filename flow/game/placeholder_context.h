// Stand-ins for the contexts whose classes are not in the game yet. The menu stand-in shows
// nothing; the level stand-in is a game context without a level: both load and unload at
// once, and the level stand-in can be finished towards the next index. They keep the
// manager's whole cycle (load, swap, run, finish, leave) working end to end.
#pragma once

#include <memory>
#include <string>

#include "flow/context/context.h"
#include "flow/context/game_context_link.h"
#include "world/particles/particle_pool.h"

namespace qor {

class PlaceholderMenuContext : public Context {
public:
    explicit PlaceholderMenuContext(const std::string& menu);
    int getContextType() override { return kContextTypeMenu; }
    /// Loading becomes Paused and Leaving becomes Left in one step.
    void update() override;

    std::string menu;
};

class PlaceholderGameContext : public Context, public IGameContext {
public:
    PlaceholderGameContext(const std::string& mapPath, const std::string& mapDropRatePath, int index, int textId);
    int getContextType() override { return kContextTypeGame; }
    /// Loading becomes Paused and Leaving becomes Left in one step.
    void update() override;

    void setPauseMenu(const std::string& menu, bool ignoreFirstRelease) override;
    void adoptHud(IGameContext& old) override;
    void reattachPlayer() override {}
    void unloadAll() override;
    ParticlePool* particlePool() override { return &particles; }

    /// Asks the manager to switch to `index`.
    void finish(int index);

    std::string mapPath;
    std::string mapDropRatePath;
    int transitionTextID = -1;
    std::string pauseMenu;
    /// The HUD this context owns; moved on by adoptHud.
    std::unique_ptr<Drawable> hud;
    /// Empty: nothing spawns effects without a level.
    ParticlePool particles{20.0f};
};

} // namespace qor
