/*
 * Sets up a fire weapon and, for each shot, runs the base firing step, makes one flame and hands
 * it to the entity registry.
 */
#include "world/combat/flame_thrower_weapon_entity.h"

#include "world/combat/flame_projectile.h"

using namespace weapon_images;

namespace {
constexpr const char* kGrenadeAnimation = "game/data/compress/xml_bin/weapon_projectiles_grenade.bin";
} // namespace

FlameThrowerWeaponEntity::FlameThrowerWeaponEntity(float spread_, float growth, float cap, float range_)
    : ProjectileWeaponEntity(1, 0, 600, 7, 7, spread_, growth, cap, range_, kGrenadeAnimation) {
    elementFlags = kElementFire;
    chargeRate = 0.1f;
    loopingSound = 1;
    fireSound.load("game/data/audio/sounds/flame_thrower.wav");
}

void FlameThrowerWeaponEntity::fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) {
    WeaponEntity::fire(position, direction, owner, hitMask);
    FlameProjectile* flame = shoot<FlameProjectile>(kGrenadeBall, position, direction, owner, 500);
    // Set after shoot returns and before the flame is registered, so it flies at 5 whatever speed
    // shoot left on it.
    flame->speed = 5.0f;
    EntityRegistery::registerEntity(flame);
}
