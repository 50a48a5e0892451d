// A destructible object of the level that releases enemies while the player is near it.
// Its own spawn script (named by the level file) decides, through setupSpawnPoint and
// spawnChange, which enemy type it releases and how strong and fast they are, and is asked
// again whenever the spawn point is damaged. Enemies come from the registry's recycling
// pool, never constructed here, and report back when they are retired, which frees a place
// for the next one. The hit that destroys it plays its destruction once; later hits (a
// blast that still reaches it, a boss's death) change nothing.
#pragma once

#include <string>

#include "engine/audio/sound_manager.h"
#include "script/ilua_dv_spawn_point.h"
#include "world/entity/entity.h"
#include "world/particles/held_emitter.h"

class AESprite;

inline constexpr const char* kSpawnKillSound = "game/data/audio/sounds/spawn_kill.wav";
/// The spawn script whose spawn points play a destruction animation.
inline constexpr const char* kAlternateSpawnScript = "game/data/luascripts/werewolf_spawnpoint05.lua";

/// The factor of the released enemies' move and attack speeds at a loading difficulty: 1.7
/// at 1, 2.5 at 2, else 1.
float spawnDifficultyFactor(int difficulty);

class SpawnPoint : public GameEntity {
public:
    /// A bare spawn point: no script, no animation, inactive (tests and tools).
    SpawnPoint();
    /// The level's spawn point at `position` running `scriptPath`, showing the animation
    /// `name` (none when empty); the script's set-up, then the loading context's difficulty.
    SpawnPoint(const std::string& scriptPath, const std::string& name, const vec3& position, int health,
               int activationRadius, int maxAlive, int interval, int intervalStep, bool alternate);
    /// Closes the script's state.
    ~SpawnPoint() override;

    /// The animation; releases while active; the destruction's end; the activation.
    void update() override;
    /// The animation, when the spawn point has one.
    void draw() override;
    /// Releases one enemy from the pool: 0, or -1 when the pool had none.
    int spawn() override;
    /// Loses `amount` (unless immune to plain damage), asks the script whether the set-up
    /// changes, and on the hit that takes it to 0 is destroyed (with effects: the kill sound
    /// and the destruction animation). Nothing once destroyed.
    void takeDamage(int amount, int flags, bool withEffects) override;

    /// One of this spawn point's enemies was retired: one fewer alive, and the next release
    /// waits a whole interval.
    virtual void onSpawnRemoved();
    /// Never called.
    virtual void reservedSpawnHook(int value);
    /// Asks the script's set-up for the health in percent and takes its numbers, its
    /// composition and its enemy type.
    virtual void applyScriptSetup();

    /// The animation, or null.
    AESprite* animation() const;

    int spawnTimer = 0;
    int spawnInterval = 0;
    int intervalStep = 0;
    int initialInterval = 0;
    int aliveCount = 0;
    int maxAlive = 0;
    /// World units; a negative radius works only while the player is farther away.
    int activationRadius = 0;
    /// The spawn point has an animation (the level build then gives it a box and mask 10).
    u8 solid = 0;
    float attackSpeed = 0.0f;
    float healthFactor = 0.0f;
    float moveFactor = 0.0f;
    float projectileScale = 0.0f;
    int animationIndex = 0;
    std::string enemyTypeName;
    iLua_DV_SpawnPoint script;
    Sound killSound;
    /// The level asked for the portal effect.
    u8 portal = 0;
    /// The spawn point plays a destruction animation (composition animationIndex - 1).
    u8 alternate = 0;
    /// The portal effect the level build made; released when the spawn point is destroyed.
    HeldEmitter portalEffect;
};
