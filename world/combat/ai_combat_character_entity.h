// The one class of every enemy (and of the friendly vorar): an armed character driven by an
// AI controller (world/ai/ai_character_controller.h). Its EnemyType (world/combat/
// enemy_type.h) selects its animations ("<type>walk.bin", "<type>attack.bin",
// "<type>death.bin"), its sounds, its weapon and a few special rules; its numbers (health,
// speed, sight, size, immunity, attack range and frame, blood) come from the context
// manager's script through the three enemy hooks.
//
// Each step it follows the controller's steering (sliding along walls, veering past other
// enemies, a ghost through walls), plays its attack and fires at the attack frame, burns and
// freezes, and once dead plays its death with a sound, a blood decal and a kill reward. A
// finished enemy is pooled by the registry and set up again, as any type, by whoever takes
// it: a set-up of the same type keeps the weapon and animations.
//
// What it asks of the level in play (decals, drops, the blood pulse, the boss handler) goes
// through the game services; the player's part of a kill through IPlayerKillCredit on
// the player of the moment (world/entity/player_entity.h).
#pragma once

#include <string>

#include "engine/render/ae_sprite.h"
#include "world/ai/ai_driven_character.h"
#include "world/combat/combat_character_entity.h"
#include "world/combat/enemy_type.h"

class AICharacterController;
class SpawnPoint;

/// The multiplier 1 + (r * spread - spread / 2) of a random r in [0, 1): the scatter of a
/// scripted number (speed 0.3, attack range 0.2).
float scriptScatter(float r, float spread);

/// The animation row (composition) of a facing at `angle` degrees off the reference
/// (-1, 0, -1), with `zAboveX` telling the two sides apart.
int facingRow(float angle, bool zAboveX);

class AICombatCharacterEntity : public CombatCharacterEntity, public AIDrivenCharacter {
public:
    static constexpr float kDefaultBaseSpeed = 12.0f;

    /// An enemy at (x, y, z) made for `spawnPoint` (may be null): a pistol, team 1, enemy
    /// body, health 0 until its script says otherwise; then setupType(typeName).
    AICombatCharacterEntity(AICharacterController* controller, const std::string& typeName, float x, float y, float z,
                            SpawnPoint* spawnPoint);
    /// Deletes the three animations.
    ~AICombatCharacterEntity() override;

    void update() override;
    void draw() override;
    /// Immunity, then charm (charms, no damage), then the damage (ice on a frozen enemy
    /// counts 1 + 1 / iceFactor times); at 0 the death and its rewards.
    void takeDamage(int amount, int flags, bool withEffects) override;
    SpawnPoint* getSpawnPoint() override { return spawnPoint; }
    GameEntity* drivenEntity() override { return this; }
    /// The death (or the leash's removal) is over; a shatter or blast death is undone and the
    /// status effects end, ready for the next set-up.
    bool isFinished() override;
    void onIceFactorChanged(float previous, float current) override;
    void onFireFactorChanged(float previous, float current) override;
    int shotEnemyType() const override { return enemyType; }
    BloodRgb bloodRgb() const override { return {bloodColour[0], bloodColour[1], bloodColour[2]}; }

    /// Fights for the player's side (team 0, player body) or the enemies' (team 1, enemy body).
    virtual void setCharmed(bool on);
    /// The speed and animation row of a movement direction; starts the attack or the death.
    virtual void faceDirection(vec3 dir);

    /// Configures the enemy for `typeName` (see the header); an unknown name only refreshes
    /// the script numbers.
    void setupType(const std::string& typeName);
    /// Reads the type's numbers from the context script; the two weapon values go to the
    /// given variables.
    void loadScriptInfo(int* rangedValue, int* weaponDamage);
    /// The ranged weapon's projectile speed scale (only with a projectile image).
    void setProjectileSpeedScale(float scale);
    /// The walk and attack animations' speeds, each only when non-zero.
    void setAnimationSpeeds(float walk, float attack);
    /// The box from the script's body size.
    void applySize();
    /// A burning enemy sets its neighbours alight.
    void spreadFire();
    /// The blood decal at the death animation's current frame f of n (half = n / 2): the
    /// slot taken at f = 1, faded out before half, laid at half, faded in after. In a game
    /// context only; nothing for a death of fewer than two frames.
    void bloodDecalStep();

    /// The controller as the AI controller it is.
    AICharacterController* ai() const;
    /// The walk animation (the sprite), or null.
    AESprite* walkAnim() const { return static_cast<AESprite*>(sprite); }

    AESprite* deathAnim = nullptr;
    vec3 facing{};
    AESprite* attackAnim = nullptr;
    float headingOffset = 0.0f;
    u8 dying = 0;
    SpawnPoint* spawnPoint = nullptr;
    int attackFrame = 12;
    EnemyType enemyType = kEnemyNone;
    int bodyWidth = 30;
    int bodyDepth = 100;
    int decalIndex = 0;
    int decalFadeStep = 0;
    int decalOffset = 0;
    int bloodPulseChance = 0;
    std::string projectileImage = " ";
    std::string projectileSound = " ";
    int bloodColour[3] = {0, 0, 0};
    u8 ranged = 0;
    u8 specialDeaths = 0;
    u8 weaponReady = 1;
    u8 runSoundPlayed = 0;

protected:
    /// The composition header value of the attack animation (0 without one).
    float attackHeight() const;
    /// Steps 3b: where the enemy's move takes it this step, and whether the walk plays.
    vec3 moveTarget();
    /// The weapon's cooldown has run out exactly.
    bool cooldownOver() const;
    /// Sets the box, through the registry while registered.
    void setBox(float width, float depth);
    /// Fires the current weapon from the attack origin along `facing`.
    void fireWeapon(GameEntity* owner, int hitMask);
    /// The leash's removal: no death, no reward.
    void removeFromPlay();
    /// Whether the leash removes this enemy when its target is far: every enemy but vorar
    /// and shadow lucas.
    virtual bool leashed() const { return enemyType != kEnemyVorar && enemyType != kEnemyShadowLucas; }

    // The hooks of one step (update), for an enemy kind with rules of its own (the golem).
    /// The step's start, also while switched off: the leash, a vorar leaving a completed
    /// level, and the burning and freezing.
    virtual void beginStep();
    /// While true the enemy neither moves nor turns its aim, as while it attacks.
    virtual bool splitting() const { return false; }
    /// The attack's shot at the attack frame, with the attack sound.
    virtual void fireAttack();
    /// Each step of an attack that neither starts nor fires.
    virtual void summonStep() {}
    /// After the animations' step, before the facing: `offset` is where they are drawn.
    virtual void splitStep(const vec3& offset) {}
    /// Whether the walk holds its frame in a step without movement.
    virtual bool holdsWalkAtRest() const { return false; }
    /// The running status effect and its emitter.
    void updateStatus();
    /// The kill's rewards: the player's credit, the drop and the blood pulse.
    void rewardKill(int flags);
    /// Replaces the death animation by `path`, placed at the enemy.
    void replaceDeathAnim(const std::string& path);
    /// A new weapon for the type (see setupType).
    WeaponEntity* makeWeapon(int rangedValue, int weaponDamage);
    /// The three animations of the type, placed at the enemy; the walk plays.
    void loadAnimations();
    /// Turns towards `dir` (normalised here): sets directionalSpeed for the facing and
    /// returns the animation row of that facing.
    int turnTowards(vec3 dir);
    /// The alive case of faceDirection.
    void playFacing(int row);
    /// The dead case of faceDirection (once).
    void startDeath(int row);
};

/// An enemy of `typeName` taken from the recycling pool and placed at (x, 30, z), scaled,
/// set up and registered: what the game context's spawnEnemy does. 0 when one was spawned,
/// -1 when none was pooled.
int spawnPooledEnemy(float x, float y, float z, const char* typeName, float healthScale, float speedScale,
                     float attackAnimationSpeed, float projectileSpeedScale);
