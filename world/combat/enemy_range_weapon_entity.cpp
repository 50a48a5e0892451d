/*
 * Fires projectiles whose image, sound and speed are set per weapon instance; unlike the player
 * guns here, it does not call WeaponEntity::fire and ignores the hit mask.
 */
#include "world/combat/enemy_range_weapon_entity.h"

EnemyRangeWeaponEntity::EnemyRangeWeaponEntity(int interval_, int minDamage_, int maxDamage_, const char* image,
                                               const char* sound, float speed_, float speedScale, float spread_,
                                               float growth, float cap, float range_)
    : ProjectileWeaponEntity(interval_, -1, -1, minDamage_, maxDamage_, spread_, growth, cap, range_, nullptr),
      projectileImage(image ? image : ""), soundPath(sound ? sound : ""), projectileSpeed(speed_),
      projectileSpeedScale(speedScale) {
    fireSound.load(soundPath.c_str());
}

void EnemyRangeWeaponEntity::fire(const vec3& position, const vec3& direction, GameEntity* owner, int) {
    fireSound.play(1.0f);
    Projectile* p = shoot<Projectile>(projectileImage, position, direction, owner, effectDuration);
    // Both values are copied into the shot before it is registered, so a later
    // setProjectileSpeedScale changes only the shots fired after it.
    p->speed = projectileSpeed;
    p->speedScale = projectileSpeedScale;
    EntityRegistery::registerEntity(p);
}
