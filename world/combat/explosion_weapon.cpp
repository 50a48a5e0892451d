/*
 * Runs a blast from detonation to its last damage step. fire goes through detonate, which restarts
 * the ring at step 0; each update then moves the animations, shakes the screen once, damages what
 * the ring has reached and only then counts the step.
 */
#include "world/combat/explosion_weapon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "world/entity/entity_registery.h"
#include "world/entity/player_entity.h"
#include "world/game_services.h"

int blastShakeLevel(float distance, float radius) {
    if (distance <= radius) return 15;
    // With radius 50 and distance 150 this gives 5; at distance 1000 the 0.75 is cut to 0 and
    // raised to 1, which keeps the rand15() % n in update from dividing by zero.
    return std::max(1, static_cast<int>(15.0f * radius / distance));
}

ExplosionWeapon::ExplosionWeapon(int interval, int ammo, int maxAmmo, int minDamage, int maxDamage, float spread,
                                 float spreadGrowth, float spreadCap, float range)
    : WeaponEntity(interval, ammo, maxAmmo, minDamage, maxDamage, spread, spreadGrowth, spreadCap, range),
      blastRing(kExplosionRingPath, kExplosionBlastPath, -1) {
    fireSound.load(kExplosionSoundPath);
}

ExplosionWeapon::~ExplosionWeapon() = default;

void ExplosionWeapon::update() {
    if (blastRing.blastStep < 0) return;
    WeaponEntity::update();
    blastRing.updateAnimations();
    const float r = blastRing.radius();
    // Without a player nobody feels the blast.
    const GameEntity* player = playerEntity();
    // Steps count from 0 and advance at the end of update, so this holds in the third update after
    // a detonation and in no other.
    if (blastRing.blastStep == 2 && player && gameServices) {
        const float dx = player->position.x - blastRing.blastOrigin.x;
        const float dz = player->position.z - blastRing.blastOrigin.z;
        const int n = blastShakeLevel(std::sqrt(dx * dx + dz * dz), r);
        for (int i = 0; i < 3; ++i) gameServices->addScreenShake(static_cast<float>(rand15() % n), 3 * n + 50);
    }
    // The damage is minDamage alone, with no roll up to maxDamage.
    if (blastRing.growing()) blastRing.reach(minDamage, kElementPlain);
    blastRing.advance();
}

void ExplosionWeapon::draw() { blastRing.draw(); }

void ExplosionWeapon::fire(const vec3& position, const vec3&, GameEntity* owner, int hitMask) {
    detonate(position, owner, hitMask);
    // A sound without a buffer is skipped; the blast itself has already started.
    if (fireSound.handle.buffer()) fireSound.play(1.0f);
}

void ExplosionWeapon::detonate(const vec3& position, GameEntity* owner, int mask) {
    blastRing.start(position, owner, mask);
}
