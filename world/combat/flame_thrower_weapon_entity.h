// The flame thrower (slot 4): a flame every step that sets its target burning; its sound
// loops while the trigger is held, and ten flames count as one shot for the timed modifiers.
#pragma once

#include "world/combat/player_guns.h"

class FlameThrowerWeaponEntity : public ProjectileWeaponEntity {
public:
    FlameThrowerWeaponEntity(float spread, float spreadGrowth, float spreadCap, float range);
    /// One flame that sets its target burning for 500 steps; the sound loops in update.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
};
