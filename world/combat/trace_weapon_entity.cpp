/*
 * Resolves a shot within the call to fire, by a segment query whose first hit is damaged;
 * retrigger goes through the base trigger, which handles spread, ammunition and cooldown around
 * that call.
 */
#include "world/combat/trace_weapon_entity.h"

#include "world/entity/entity_registery.h"

TraceWeaponEntity::TraceWeaponEntity(int minDamage_, int maxDamage_, float spread_, float spreadGrowth_,
                                     float spreadCap_, float range_)
    : WeaponEntity(15, -1, -1, minDamage_, maxDamage_, spread_, spreadGrowth_, spreadCap_, range_) {}

void TraceWeaponEntity::draw() {}

void TraceWeaponEntity::fire(const vec3& position, const vec3& direction, GameEntity* owner, int) {
    const vec3 to = vec3Add(position, vec3Scale(direction, range));
    SegmentQueryResult result;
    GameEntity* touched[kTouchedCount] = {};
    // The query mask is fixed here, so the mask handed to trigger does not affect what is hit.
    EntityRegistery::segmentQuery(position, to, &result, touched, owner, kMaskPlayerBody, false);
    if (result.hits[0]) result.hits[0]->takeDamage(maxDamage, kElementPlain, true);
}

void TraceWeaponEntity::retrigger(vec3 position, vec3 direction, GameEntity* owner) {
    trigger(position, direction, owner, 7);
}
