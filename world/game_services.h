// The level in play as world code reaches it. World objects (shots, enemies, pickups, the
// player) live below the game flow, so they never include it: the flow implements this
// interface and points `gameServices` at it while the context manager lives; without a
// manager (tools, most tests) it is null. Every caller checks the pointer; while it is null
// world objects start no effects and ask for nothing. Services that act on the level in play
// do nothing while the current context is not a game context.
//
// The services extend what the script glue asks of the game (IScriptGameLink: the pause
// menu, the manager's pause, HUD messages, whether a game context is current), so one object
// of the flow answers both. Each service has a default body that does nothing (or answers
// "none"), so a test double overrides only what it records and the flow grows the interface
// one service at a time.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "script/script_game_link.h"

class ParticlePool;
class ShopPoint;
class iLua_DV_Context;

class IGameServices : public IScriptGameLink {
public:
    // ---- the contexts
    /// The current game context's pool of particle emitters; null unless a game context is current.
    virtual ParticlePool* particlePool() { return nullptr; }
    /// The context manager's paused flag.
    virtual bool isManagerPaused() { return false; }
    /// True while the manager switches contexts behind the loading screen.
    virtual bool isManagerSwitching() { return false; }
    /// The current context's own index, contextMode (0 campaign, 1 survival) and nextIndex.
    virtual int currentContextIndex() { return 0; }
    virtual int currentContextMode() { return 0; }
    virtual int currentNextIndex() { return 0; }
    /// True while the manager has a context being loaded (its next context, during a switch).
    virtual bool hasLoadingContext() { return false; }
    /// The mode and difficulty of the context being loaded during a switch (the one whose
    /// level is being built), which is not the current one until the switch ends. Outside a
    /// switch: the current context's.
    virtual int loadingContextMode() { return 0; }
    virtual int loadingContextDifficulty() { return 0; }
    /// The current context's state (ContextState: 1 Finished .. 6 Left); 0 when there is none.
    virtual int currentContextState() { return 0; }
    /// The contextMode of the context being loaded; -1 when there is none.
    virtual int nextContextMode() { return -1; }
    /// The current game context's next index = index.
    virtual void setNextIndex(int index) {}
    /// The current context's previous state = its state, its state = Finished: the manager
    /// then switches to its next index.
    virtual void finishCurrentContext() {}
    /// The glue's finishCurrentContext(nextIndex) stays visible beside it.
    using IScriptGameLink::finishCurrentContext;
    /// While the manager is not switching: it is unpaused and the current context resumes.
    virtual void resumeManager() {}
    /// The current game context's lose menu (survival play only).
    virtual void showLoseMenu() {}
    /// The music stream plays the level's music `name` (the area build starts it).
    virtual void playLevelMusic(const std::string& name) {}

    // ---- the camera (by default the engine's shake table, engine/render/screen_shake.h)
    /// Shakes the camera by `magnitude` for `durationFrames` drawn frames.
    virtual void addScreenShake(float magnitude, int durationFrames);
    /// Stops every shake.
    virtual void clearScreenShakes();

    // ---- the pointer
    /// The screen point of the press that hit no touch region, (0, 0, 0) while there is none.
    virtual vec3 pointerFirePos() { return {}; }

    // ---- the HUD
    /// The weapon button shows weapon `index`; `next` is the weapon a switch would select.
    /// Ignored while the game context is paused.
    virtual void showWeapon(int index, int next) {}
    /// Starts the full-screen flash at `time` (the clodhopper special uses 1.25).
    virtual void startFlash(float time) {}
    /// The special button shows item `kind` (0 clodhopper, 1 glove, 2 skullcap); other kinds
    /// are ignored.
    virtual void setSpecialItem(int kind) {}
    /// True while a popup (channel 1) shows or waits; the next achievement popup waits for false.
    virtual bool isPopupChannelBusy() { return false; }

    // ---- what the enemies ask of the level in play
    /// The context manager's script ("game/data/luascripts/contexts.lua"), whose hooks give
    /// the enemy types their numbers; null when there is none.
    virtual iLua_DV_Context* contextScript() { return nullptr; }
    /// True once the level in play has been completed.
    virtual bool levelCompleted() { return false; }
    /// The final enemy of a campaign died.
    virtual void onBossDefeated() {}
    /// A dying enemy may leave a pickup at `position`.
    virtual void dropRandomItem(const vec3& position) {}
    /// A pulse of the HUD's blood widget with a chance of `percent`.
    virtual void rollBloodPulse(int percent) {}
    /// The blood decal slot the next death takes (0..29); the counter moves on by one.
    virtual int nextBloodDecal() { return 0; }
    /// Lays decal `index` at `distance` from `position`, pushed away from the player, in the
    /// colour (red, green, blue) with alpha 0.
    virtual void placeBloodDecal(int index, int distance, const vec3& position, int red, int green, int blue) {}
    /// Decal `index`'s alpha += delta, held to 0..255.
    virtual void fadeBloodDecal(int index, int delta) {}
    /// An enemy of `typeName` from the recycling pool at (x, 30, z), scaled; 0 when one was
    /// spawned, -1 when none was pooled.
    virtual int spawnEnemy(float x, float y, float z, const char* typeName, float healthScale, float speedScale,
                           float attackAnimationSpeed, float projectileSpeedScale) {
        return -1;
    }

    // ---- what the level objects ask of the level in play
    /// The level-exit pickup was taken: the level is complete (boost, exits fired and
    /// opened, progress saved).
    virtual void completeLevel() {}
    /// A money pickup was taken: the player's money grows by the level's money per pickup.
    virtual void collectMoney() {}
    /// A destructible object named `name` broke (the game context counts them by name).
    virtual void onObjectBroken(const std::string& name) {}
    /// The shop point that opened the shop and holds it shut until the player leaves its
    /// radius; null while no shop holds the latch.
    virtual const ShopPoint* shopLatch() { return nullptr; }
    virtual void setShopLatch(const ShopPoint* holder) {}
};

/// The level in play, or null.
extern IGameServices* gameServices;
