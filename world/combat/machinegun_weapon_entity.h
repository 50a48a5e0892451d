// The machine gun (slot 2): a bullet every five steps, its spread growing under sustained fire.
#pragma once

#include "world/combat/player_guns.h"

class MachinegunWeaponEntity : public ProjectileWeaponEntity {
public:
    MachinegunWeaponEntity(float spread, float spreadGrowth, float spreadCap, float range);
    /// One bullet.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
};
