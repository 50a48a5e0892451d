/*
 * Sets up a blast weapon and, for each shot, runs the base firing step, plays the sound and
 * registers one new grenade.
 */
#include "world/combat/grenade_launcher_weapon_entity.h"

#include "world/combat/grenade.h"

using namespace weapon_images;

namespace {
constexpr const char* kGrenadeAnimation = "game/data/compress/xml_bin/weapon_projectiles_grenade.bin";
} // namespace

GrenadeLauncherWeaponEntity::GrenadeLauncherWeaponEntity(float spread_, float growth, float cap, float range_)
    : ProjectileWeaponEntity(35, 0, 60, 100, 100, spread_, growth, cap, range_, kGrenadeAnimation) {
    elementFlags = kElementBlast;
    fireSound.load("game/data/audio/sounds/grenade_launcher_01.wav");
}

void GrenadeLauncherWeaponEntity::fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) {
    WeaponEntity::fire(position, direction, owner, hitMask);
    // Played here once per shot, since this weapon does not set loopingSound as the flame thrower
    // does.
    fireSound.play(1.0f);
    EntityRegistery::registerEntity(shoot<Grenade>(kGrenadeBall, position, direction, owner, 0));
}
