/*
 * Finds the player for level objects and decides whether a squared distance lies within their
 * reach. Distances are truncated to whole numbers before the strict comparison, so a fraction does
 * not count.
 */
#include "world/objects/player_reach.h"

#include <cmath>

#include "engine/core/types.h"
#include "world/entity/entity_registery.h"
#include "world/game_services.h"
#include "world/player/player_combat_character_entity.h"

vec3 playerPositionInPlay() {
    if (!gameServices || gameServices->isManagerSwitching() || !gameServices->isGameContextCurrent() || !thePlayer)
        return vec3{};
    return thePlayer->position;
}

float squaredDistanceToPlayer(const vec3& p) { return vec3LengthSq(vec3Sub(playerPositionInPlay(), p)); }

namespace {

// A non-negative float truncated into 64 bits, held to the top of the range.
s64 truncatedS64(float value) {
    if (!(value >= 0.0f)) return 0;
    // Casting a float beyond the 64-bit range is undefined, so larger values stop at the top.
    if (value >= 9.2233715e18f) return LLONG_MAX;
    return static_cast<s64>(value);
}

} // namespace

bool spawnPointReaches(float distanceSq, int activationRadius) {
    if (std::isnan(distanceSq)) return false;
    const s64 d = truncatedS64(distanceSq);
    const s64 r2 = static_cast<s64>(activationRadius) * activationRadius;
    // Radius 10 reaches at 99.9 (99 < 100) but not at 100; radius -10 starts at 101, since 100.5
    // truncates to 100.
    return activationRadius >= 0 ? d < r2 : d > r2;
}

bool triggerReaches(float distanceSq, int squaredRadius) {
    if (!(distanceSq < 2147483648.0f)) return false;
    return static_cast<int>(distanceSq) < squaredRadius;
}

int healthPercent(float health, float maxHealth) {
    if (!(maxHealth > 0.0f)) return 0;
    return truncatedInt(100.0f * health / maxHealth);
}
