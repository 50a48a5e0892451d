// A weapon that hits at once along a ray: the nearest player-side body (mask 16) within
// `range` of the muzzle takes the weapon's maximum damage as plain damage. No projectile,
// no effect, no sound of its own. The enemies' melee Pistol is one.
#pragma once

#include "world/combat/weapon_entity.h"

class TraceWeaponEntity : public WeaponEntity {
public:
    /// Interval 15, unlimited ammunition.
    TraceWeaponEntity(int minDamage, int maxDamage, float spread, float spreadGrowth, float spreadCap, float range);

    /// Nothing to draw.
    void draw() override;
    /// The ray from `position` along `direction` for `range`; its nearest body is hurt.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
    /// trigger with hit mask 7.
    virtual void retrigger(vec3 position, vec3 direction, GameEntity* owner);
};

/// The enemies' default melee weapon.
class Pistol : public TraceWeaponEntity {
public:
    using TraceWeaponEntity::TraceWeaponEntity;
};
