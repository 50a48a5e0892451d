/*
 * Turns each shot into a stationary volley: fire takes one from the recycling pool or builds it,
 * launchSpikes fills in the values of this shot, and registering it puts it into play. The volley
 * then raises its spikes and deals its damage by itself.
 */
#include "world/combat/ice_spike_weapon_entity.h"

#include <typeinfo>

#include "engine/core/random.h"
#include "world/combat/ice_spikes_projectile.h"
#include "world/entity/entity_registery.h"

IceSpikeWeaponEntity::IceSpikeWeaponEntity(int minDamage_, int maxDamage_, const char* image, const char* sound,
                                           float projectileSpeed_, float speedScale, float spread_, float growth,
                                           float cap, float range_)
    : EnemyRangeWeaponEntity(kFireInterval, minDamage_, maxDamage_, image, sound, projectileSpeed_, speedScale, spread_,
                             growth, cap, range_) {
    for (int i = 0; i < 2; ++i) {
        auto* volley = new IceSpikesProjectile({0.0f, 0.0f, 0.0f}, projectileImage);
        volley->recyclable = 1;
        EntityRegistery::putInPool(volley);
    }
}

void IceSpikeWeaponEntity::fire(const vec3& position, const vec3& direction, GameEntity* owner, int) {
    fireSound.play(1.0f);
    auto* volley = static_cast<IceSpikesProjectile*>(EntityRegistery::takeFromPool(typeid(IceSpikesProjectile)));
    if (volley) volley->respawn(direction);
    else volley = new IceSpikesProjectile(direction, projectileImage);
    launchSpikes(volley, projectileImage, position, direction, owner, effectDuration);
    volley->speed = 0.0f;
    volley->speedScale = 1.0f;
    EntityRegistery::registerEntity(volley);
}

void IceSpikeWeaponEntity::launchSpikes(IceSpikesProjectile* p, const std::string&, const vec3& position, const vec3&,
                                        GameEntity* owner, int duration) {
    // The reset comes first because it sets the lifetime to 100 and the effect duration to 0, both
    // of which are replaced below.
    p->reset();
    // The range counts as steps here, not as distance: 200.7 gives 200 steps.
    p->setLifetime(static_cast<int>(range));
    p->recyclable = 1;
    p->placeAt(position);
    p->owner = owner;
    p->elementFlags = elementFlags;
    if (owner && owner->team == kTeamPlayer) p->hitMask = kMaskEnemyBody;
    else if (owner && owner->team == kTeamEnemy) p->hitMask = kMaskPlayerBody;
    // The random part is cut to a whole number: with damage 10 to 20, a draw of 0.57 adds 5 and
    // gives 15. The maximum needs a draw of 1.
    p->damage =
        static_cast<float>(minDamage + static_cast<int>(randomFloat() * static_cast<float>(maxDamage - minDamage)));
    p->effectDuration = duration;
}
