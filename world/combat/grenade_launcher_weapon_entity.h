// The grenade launcher (slot 3): one grenade per shot, blast damage.
#pragma once

#include "world/combat/player_guns.h"

class GrenadeLauncherWeaponEntity : public ProjectileWeaponEntity {
public:
    GrenadeLauncherWeaponEntity(float spread, float spreadGrowth, float spreadCap, float range);
    /// One grenade.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
};
