// The ranged weapon of enemies: unlimited shots of the enemy type's image and speed, one per
// trigger, with the weapon's status effect (the ice types' 500 steps of ice). Its shots show
// their whole image.
#pragma once

#include <string>

#include "world/combat/projectile_weapon_entity.h"

class EnemyRangeWeaponEntity : public ProjectileWeaponEntity {
public:
    EnemyRangeWeaponEntity(int interval, int minDamage, int maxDamage, const char* image, const char* soundPath,
                           float projectileSpeed, float projectileSpeedScale, float spread, float spreadGrowth,
                           float spreadCap, float range);

    /// One shot at projectileSpeed * projectileSpeedScale per step; counts no charge.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
    void setProjectileSpeedScale(float scale) { projectileSpeedScale = scale; }

    std::string projectileImage;
    std::string soundPath;
    float projectileSpeed = 0.0f;
    float projectileSpeedScale = 1.0f;
};
