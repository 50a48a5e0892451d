/*
 * Keeps the timing, ammunition and spread common to all weapons. trigger turns the direction at
 * random, hands the shot to the virtual fire and restarts the cooldown, which update then counts
 * back up while the extra spread fades. trigger does not test the cooldown itself, so the caller
 * must.
 */
#include "world/combat/weapon_entity.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "world/combat/combat_character_entity.h"

WeaponEntity::WeaponEntity(int interval_, int ammo_, int maxAmmo_, int minDamage_, int maxDamage_, float spread_,
                           float spreadGrowth_, float spreadCap_, float range_)
    : cooldownCounter(interval_), interval(static_cast<float>(interval_)), ammo(ammo_), baseMaxAmmo(maxAmmo_),
      maxAmmo(maxAmmo_), minDamage(minDamage_), maxDamage(maxDamage_), baseMinDamage(minDamage_),
      baseMaxDamage(maxDamage_), spread(spread_), spreadGrowth(spreadGrowth_), spreadCap(spreadCap_), range(range_) {}

WeaponEntity::~WeaponEntity() = default;

// With interval 15 and multiplier 0.5 the limit is 7.5: the counter climbs to 7, would become 8
// and is held at 7. A counter of 15 drops to 7 when the multiplier falls to 0.5.
int advanceCooldown(int counter, float interval, float rateMultiplier) {
    const float limit = rateMultiplier * interval;
    if (static_cast<float>(counter) < limit) {
        ++counter;
        if (static_cast<float>(counter) > limit) counter = static_cast<int>(limit);
        return counter;
    }
    return static_cast<int>(limit);
}

float spreadAngle(float r, float spread, float extraSpread) { return (r - 0.5f) * (spread + extraSpread); }

void WeaponEntity::update() {
    // A cooldown still running counts as firing, so shots that keep resetting it hold the loop
    // open.
    if (loopingSound) {
        const float held = static_cast<float>(static_cast<int>(interval)) * rateMultiplier;
        const bool firing = static_cast<float>(cooldownCounter) < held;
        if (firing && !fireSound.isPlaying()) fireSound.play(1.0f);
        else if (!firing && fireSound.isPlaying()) fireSound.stop();
    }
    cooldownCounter = advanceCooldown(cooldownCounter, interval, rateMultiplier);
    extraSpread *= 0.99f;
}

void WeaponEntity::draw() {}

void WeaponEntity::trigger(vec3 position, vec3 direction, GameEntity* owner, int hitMask) {
    // Unlimited ammunition, -1, passes this test and is not counted down below.
    if (ammo == 0) return;
    direction = rotateOnGround(direction, spreadAngle(randomFloat(), spread, extraSpread));
    fire(position, direction, owner, hitMask);
    cooldownCounter = 0;
    if (ammo > 0) --ammo;
    // Growth comes after the shot, so it widens only later ones; the cap applies to the extra
    // spread alone.
    extraSpread = std::min(extraSpread + spreadGrowth, spreadCap);
    // A sound that fire has already started is not started twice.
    if (fireSound.handle.key != 0 && !fireSound.isPlaying()) fireSound.play(1.0f);
}

// With chargeRate 0.25, the fourth call brings charge to 1 and shots to 1.
void WeaponEntity::fire(const vec3&, const vec3&, GameEntity*, int) {
    charge += chargeRate;
    shots = static_cast<int>(charge);
}

bool WeaponEntity::isOutOfAmmo() { return ammo <= 0; }

int WeaponEntity::consumeShots() {
    // A charge below one whole shot is kept and goes on building.
    if (shots >= 1) charge = 0.0f;
    return shots;
}

// Works on the current values, so repeated calls compound: 40 halved twice is 10.
void WeaponEntity::scaleDamage(float f) {
    minDamage = truncatedInt(static_cast<float>(minDamage) * f);
    maxDamage = truncatedInt(static_cast<float>(maxDamage) * f);
}
