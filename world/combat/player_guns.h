// The player's six guns, one per weapon slot, and the images of their shots. Each gun
// (crossbow, coil gun, machine gun, grenade launcher, flame thrower, ice beam, one file pair
// each) fixes its interval, ammunition, damage, element, fire sound and projectile animation
// and takes its spread and range from the player.
#pragma once

#include "world/combat/projectile_weapon_entity.h"

/// The slots of the player's guns.
enum PlayerWeaponSlot : int {
    kSlotCrossbow = 0,
    kSlotCoilGun = 1,
    kSlotMachinegun = 2,
    kSlotGrenadeLauncher = 3,
    kSlotFlameThrower = 4,
    kSlotIceBeam = 5,
    kPlayerWeaponCount = 6,
};

namespace weapon_images {
inline constexpr const char* kCrossbowBolt = "game/data/images/weapon_projectiles/wpn_crossbow_bolt.png";
inline constexpr const char* kCoilNail = "game/data/images/weapon_projectiles/wpn_coil_nail.png";
inline constexpr const char* kGunBullet = "game/data/images/weapon_projectiles/wpn_gun_bullet.png";
inline constexpr const char* kGrenadeBall = "game/data/images/weapon_projectiles/wpn_grenade_ball.png";
} // namespace weapon_images
