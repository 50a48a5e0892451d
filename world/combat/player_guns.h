// Five of the player's six guns, one per weapon slot: the crossbow (0, never runs dry), the
// coil gun (1, a fan of five nails per shot), the machine gun (2, fast with growing spread),
// the grenade launcher (3) and the flame thrower (4, a flame per step with a looping sound).
// Each fixes its interval, ammunition, damage, element, fire sound and projectile animation
// and takes its spread and range from the player. The ice beam (slot 5) has its own file.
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

class CrossbowWeaponEntity : public ProjectileWeaponEntity {
public:
    CrossbowWeaponEntity(float spread, float spreadGrowth, float spreadCap, float range);
    /// One bolt.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
    /// Never: the crossbow has unlimited bolts.
    bool isOutOfAmmo() override;
};

class CoilGunWeaponEntity : public ProjectileWeaponEntity {
public:
    CoilGunWeaponEntity(float spread, float spreadGrowth, float spreadCap, float range);
    /// Five nails at -22.5, -11.25, 0, 11.25 and 22.5 degrees from the aim.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
};

class MachinegunWeaponEntity : public ProjectileWeaponEntity {
public:
    MachinegunWeaponEntity(float spread, float spreadGrowth, float spreadCap, float range);
    /// One bullet.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
};

class GrenadeLauncherWeaponEntity : public ProjectileWeaponEntity {
public:
    GrenadeLauncherWeaponEntity(float spread, float spreadGrowth, float spreadCap, float range);
    /// One grenade.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
};

class FlameThrowerWeaponEntity : public ProjectileWeaponEntity {
public:
    FlameThrowerWeaponEntity(float spread, float spreadGrowth, float spreadCap, float range);
    /// One flame that sets its target burning for 500 steps; the sound loops in update.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
};
