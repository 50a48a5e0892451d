/*
 * Sets up five of the player's guns and turns a trigger pull into registered projectiles. Each
 * constructor hands its fixed figures and the player's spread and range to ProjectileWeaponEntity
 * and loads the fire sound. Each fire calls WeaponEntity::fire once, gets its projectiles from
 * shoot and passes them to the registry. The guns differ in the projectile class, the image, the
 * number of shots and how the sound is started.
 */
#include "world/combat/player_guns.h"

#include "world/combat/combat_character_entity.h"
#include "world/combat/flame_projectile.h"
#include "world/combat/grenade.h"

using namespace weapon_images;

namespace {
// Shared by the grenade launcher and the flame thrower, so a change of this path affects both.
constexpr const char* kGrenadeAnimation = "game/data/compress/xml_bin/weapon_projectiles_grenade.bin";
} // namespace

// ---- crossbow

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

// Overrides the ammunition check, so the crossbow can be fired whatever its counters hold.
bool CrossbowWeaponEntity::isOutOfAmmo() { return false; }

// ---- coil gun

CoilGunWeaponEntity::CoilGunWeaponEntity(float spread_, float growth, float cap, float range_)
    : ProjectileWeaponEntity(35, 0, 60, 40, 40, spread_, growth, cap, range_,
                             "game/data/compress/xml_bin/weapon_projectiles_coilgun.bin") {
    fireSound.load("game/data/audio/sounds/coilgun_01.wav");
}

// The base call stands outside the loop, so it runs once for a volley of five nails, not once per
// nail.
void CoilGunWeaponEntity::fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) {
    WeaponEntity::fire(position, direction, owner, hitMask);
    fireSound.play(1.0f);
    const vec3 first = rotateOnGround(direction, -22.5f);
    for (int k = 0; k < 5; ++k) {
        // Gives -22.5, -11.25, 0, 11.25 and 22.5 degrees, so the third nail follows the aim. Each
        // angle is taken from `first` rather than from the nail before, which keeps rounding
        // errors from adding up.
        const vec3 d = rotateOnGround(first, static_cast<float>(k) * 11.25f);
        EntityRegistery::registerEntity(shoot<Projectile>(kCoilNail, position, d, owner, 0));
    }
}

// ---- machine gun

MachinegunWeaponEntity::MachinegunWeaponEntity(float spread_, float growth, float cap, float range_)
    : ProjectileWeaponEntity(5, 0, 300, 40, 40, spread_, growth, cap, range_,
                             "game/data/compress/xml_bin/weapon_projectiles_bullet.bin") {
    fireSound.load("game/data/audio/sounds/steam_machine_gun_01.wav");
}

void MachinegunWeaponEntity::fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) {
    WeaponEntity::fire(position, direction, owner, hitMask);
    fireSound.play(1.0f);
    // The bullet is a plain Projectile like the crossbow bolt; this call differs from the
    // crossbow's only in the image.
    EntityRegistery::registerEntity(shoot<Projectile>(kGunBullet, position, direction, owner, 0));
}

// ---- grenade launcher

GrenadeLauncherWeaponEntity::GrenadeLauncherWeaponEntity(float spread_, float growth, float cap, float range_)
    : ProjectileWeaponEntity(35, 0, 60, 100, 100, spread_, growth, cap, range_, kGrenadeAnimation) {
    elementFlags = kElementBlast;
    fireSound.load("game/data/audio/sounds/grenade_launcher_01.wav");
}

void GrenadeLauncherWeaponEntity::fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) {
    WeaponEntity::fire(position, direction, owner, hitMask);
    fireSound.play(1.0f);
    // The template argument picks the class, and with it the behaviour in flight; the image alone
    // would not, since the flame uses the same one.
    EntityRegistery::registerEntity(shoot<Grenade>(kGrenadeBall, position, direction, owner, 0));
}

// ---- flame thrower

FlameThrowerWeaponEntity::FlameThrowerWeaponEntity(float spread_, float growth, float cap, float range_)
    : ProjectileWeaponEntity(1, 0, 600, 7, 7, spread_, growth, cap, range_, kGrenadeAnimation) {
    elementFlags = kElementFire;
    chargeRate = 0.1f;
    loopingSound = 1;
    fireSound.load("game/data/audio/sounds/flame_thrower.wav");
}

// Unlike the other guns, this does not start fireSound for each shot; the constructor marks the
// sound as looping instead.
void FlameThrowerWeaponEntity::fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) {
    WeaponEntity::fire(position, direction, owner, hitMask);
    FlameProjectile* flame = shoot<FlameProjectile>(kGrenadeBall, position, direction, owner, 500);
    // Set after shoot, so it replaces whatever speed the flame came with, and before registration,
    // so the flame never flies at another speed.
    flame->speed = 5.0f;
    EntityRegistery::registerEntity(flame);
}
