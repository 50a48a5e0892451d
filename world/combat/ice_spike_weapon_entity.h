// The ice golem's ranged weapon: an enemy ranged weapon whose shot is a volley of rising ice
// spikes (world/combat/ice_spikes_projectile.h) instead of a flying projectile, ten times
// slower to fire than the others (every 150 steps). Two volleys wait in the recycling pool
// from its construction; more are made when more are in play at once.
#pragma once

#include "world/combat/enemy_range_weapon_entity.h"

class IceSpikesProjectile;

class IceSpikeWeaponEntity : public EnemyRangeWeaponEntity {
public:
    static constexpr int kFireInterval = 150;

    /// The enemy ranged weapon with fire interval 150 (unlimited shots); puts two volleys of
    /// `image` into the recycling pool.
    IceSpikeWeaponEntity(int minDamage, int maxDamage, const char* image, const char* soundPath, float projectileSpeed,
                         float projectileSpeedScale, float spread, float spreadGrowth, float spreadCap, float range);

    /// One volley: the fire sound, a pooled (or new) volley launched from `position` along
    /// `direction` and registered. `hitMask` is not used: the owner's team decides.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
    /// Prepares a volley: lifetime from the range, place, owner, element, the hit mask of the
    /// owner's side (8 for team 0, 16 for team 1), a damage from the range, `duration`.
    virtual void launchSpikes(IceSpikesProjectile* p, const std::string& image, const vec3& position,
                              const vec3& direction, GameEntity* owner, int duration);
};
