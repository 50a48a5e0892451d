// The base of every weapon. A weapon is owned by the character that carries it and is never
// registered in the world: the owner calls update once per step while the weapon is
// current, tests readiness itself (interval, rateMultiplier, cooldownCounter) and calls
// trigger to shoot. The base keeps what all weapons share: the cooldown, the ammunition
// (-1 unlimited), the damage range, the spread that grows with sustained fire and decays by
// 1 % per step, the charge that the player's timed modifiers consume, the element flags
// given to shots, the range and the fire sound (looping for the flame thrower and ice beam).
#pragma once

#include "engine/audio/sound_manager.h"
#include "engine/core/math.h"
#include "world/entity/entity.h"

class WeaponEntity : public Entity {
public:
    /// The cooldown starts at `interval`, so the first shot is possible at once.
    WeaponEntity(int interval, int ammo, int maxAmmo, int minDamage, int maxDamage, float spread, float spreadGrowth,
                 float spreadCap, float range);
    ~WeaponEntity() override;

    /// One step of the owner: the looping sound, the cooldown count, the spread decay.
    void update() override;
    /// Nothing: a weapon has no sprite.
    void draw() override;
    /// One shot unless the weapon is empty: spread, fire, cooldown restart, ammunition, spread
    /// growth, the fire sound.
    virtual void trigger(vec3 position, vec3 direction, GameEntity* owner, int hitMask);
    /// The kind's shot; here only the charge count (charge += chargeRate, shots = int(charge)).
    virtual void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask);
    /// ammo <= 0.
    virtual bool isOutOfAmmo();
    /// The counted shots; when at least one, the charge starts again from 0.
    virtual int consumeShots();

    /// The damage range times `f`, each end truncated.
    void scaleDamage(float f);

    int cooldownCounter = 0;
    float interval = 0.0f;
    int ammo = 0;
    /// Status-effect duration of EnemyRangeWeaponEntity's shots (0 none).
    int effectDuration = 0;
    float charge = 0.0f;
    float chargeRate = 1.0f;
    int shots = 0;
    int elementFlags = kElementPlain;
    int baseMaxAmmo = 0;
    int maxAmmo = 0;
    int minDamage = 0;
    int maxDamage = 0;
    int baseMinDamage = 0;
    int baseMaxDamage = 0;
    float spread = 0.0f;
    float extraSpread = 0.0f;
    float spreadGrowth = 0.0f;
    float spreadCap = 0.0f;
    /// Projectile weapons: the projectiles' lifetime in steps; trace weapons: the ray length.
    float range = 0.0f;
    float moveFactor = 1.0f;
    Sound fireSound;
    /// Set by the player while it fires the reversed second shot of the clone modifier.
    u8 cloneShot = 0;
    float rateMultiplier = 1.0f;
    /// The fire sound plays for as long as the weapon keeps firing.
    u8 loopingSound = 0;
};

/// One update of the cooldown counter toward the limit rateMultiplier * interval: +1 while
/// below it, then held at int(limit) (a fractional limit is never reached).
int advanceCooldown(int counter, float interval, float rateMultiplier);

/// The spread turn of one shot, in degrees: (r - 0.5) * (spread + extraSpread) for r from
/// randomFloat.
float spreadAngle(float r, float spread, float extraSpread);
