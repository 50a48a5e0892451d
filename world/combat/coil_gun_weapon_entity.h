// The coil gun (slot 1): each shot spends one unit of ammunition on a fan of five nails.
#pragma once

#include "world/combat/player_guns.h"

class CoilGunWeaponEntity : public ProjectileWeaponEntity {
public:
    CoilGunWeaponEntity(float spread, float spreadGrowth, float spreadCap, float range);
    /// Five nails at -22.5, -11.25, 0, 11.25 and 22.5 degrees from the aim.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
};
