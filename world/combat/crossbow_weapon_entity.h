// The crossbow (slot 0): one bolt per shot, never runs dry.
#pragma once

#include "world/combat/player_guns.h"

class CrossbowWeaponEntity : public ProjectileWeaponEntity {
public:
    CrossbowWeaponEntity(float spread, float spreadGrowth, float spreadCap, float range);
    /// One bolt.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
    /// Never: the crossbow has unlimited bolts.
    bool isOutOfAmmo() override;
};
