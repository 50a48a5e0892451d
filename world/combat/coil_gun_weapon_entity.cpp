/*
 * Turns one trigger pull into a fan of separately registered projectiles, once WeaponEntity::fire
 * has done the shared part of the shot.
 */
#include "world/combat/coil_gun_weapon_entity.h"

#include "world/combat/combat_character_entity.h"

using namespace weapon_images;

CoilGunWeaponEntity::CoilGunWeaponEntity(float spread_, float growth, float cap, float range_)
    : ProjectileWeaponEntity(35, 0, 60, 40, 40, spread_, growth, cap, range_,
                             "game/data/compress/xml_bin/weapon_projectiles_coilgun.bin") {
    fireSound.load("game/data/audio/sounds/coilgun_01.wav");
}

void CoilGunWeaponEntity::fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) {
    WeaponEntity::fire(position, direction, owner, hitMask);
    fireSound.play(1.0f);
    // Starting at -22.5 and stepping by 11.25 keeps the fan centred on the aim: k = 2 gives -22.5
    // + 22.5 = 0 and k = 4 gives 22.5.
    const vec3 first = rotateOnGround(direction, -22.5f);
    for (int k = 0; k < 5; ++k) {
        const vec3 d = rotateOnGround(first, static_cast<float>(k) * 11.25f);
        EntityRegistery::registerEntity(shoot<Projectile>(kCoilNail, position, d, owner, 0));
    }
}
