/*
 * Fires by running the base weapon's step, playing the sound and handing a single new bolt to the
 * entity registry.
 */
#include "world/combat/crossbow_weapon_entity.h"

using namespace weapon_images;

CrossbowWeaponEntity::CrossbowWeaponEntity(float spread_, float growth, float cap, float range_)
    : ProjectileWeaponEntity(30, -1, -1, 150, 150, spread_, growth, cap, range_,
                             "game/data/compress/xml_bin/weapon_projectiles_crossbow.bin") {
    fireSound.load("game/data/audio/sounds/crossbow_fire_01.wav");
}

void CrossbowWeaponEntity::fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) {
    WeaponEntity::fire(position, direction, owner, hitMask);
    fireSound.play(1.0f);
    EntityRegistery::registerEntity(shoot<Projectile>(kCrossbowBolt, position, direction, owner, 0));
}

// The answer is constant and reads no ammunition count, so firing can never change it.
bool CrossbowWeaponEntity::isOutOfAmmo() { return false; }
