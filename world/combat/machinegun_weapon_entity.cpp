/*
 * Makes one bullet per shot: the base weapon's fire runs first, then the sound plays, and the
 * projectile built by shoot enters play by being registered as an entity.
 */
#include "world/combat/machinegun_weapon_entity.h"

using namespace weapon_images;

MachinegunWeaponEntity::MachinegunWeaponEntity(float spread_, float growth, float cap, float range_)
    : ProjectileWeaponEntity(5, 0, 300, 40, 40, spread_, growth, cap, range_,
                             "game/data/compress/xml_bin/weapon_projectiles_bullet.bin") {
    fireSound.load("game/data/audio/sounds/steam_machine_gun_01.wav");
}

void MachinegunWeaponEntity::fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) {
    WeaponEntity::fire(position, direction, owner, hitMask);
    fireSound.play(1.0f);
    EntityRegistery::registerEntity(shoot<Projectile>(kGunBullet, position, direction, owner, 0));
}
