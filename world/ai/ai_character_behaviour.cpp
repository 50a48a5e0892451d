/*
 * Turns the distance between an enemy and its target into a move point, an aim point and a fire
 * flag. Apart from idle, each behaviour first writes the owner's own position and no fire, then
 * overwrites them if the target is near enough; the two chasing ones share approach for that.
 * Distances stay squared, so the radii are squared before each comparison.
 */
#include "world/ai/ai_character_behaviour.h"

#include "world/combat/ai_combat_character_entity.h"
#include "world/game_services.h"

float behaviourDistanceSq(const vec3& a, const vec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return (dx * dx + dy * dy) + dz * dz;
}

void AICharacterBehaviour::approach(u8* fire, vec3* movePoint, vec3* aimPoint, AICombatCharacterEntity* owner,
                                    float d2, bool testHealth) {
    const float p = owner->stopDistance, r = owner->attackRange;
    // Nearer than this the move point stays at the owner's position, as the caller wrote it, while
    // aim and fire still follow the target.
    if (d2 >= p * p) *movePoint = target->position;
    *aimPoint = target->position;
    *fire = d2 < r * r && target->isHostileTo(owner) && (!testHealth || target->health > 0.0f);
}

void AICharacterBehaviour::chaseWithLeash(u8* fire, u8* far, vec3* movePoint, vec3* aimPoint,
                                          AICombatCharacterEntity* owner) {
    if (!owner || !target) return;
    *movePoint = owner->position;
    *fire = 0;
    const float d2 = behaviourDistanceSq(target->position, owner->position);
    const float s = owner->sightRadius;
    const bool survival = gameServices && gameServices->currentContextMode() == 1;
    if (d2 <= s * s || survival) {
        approach(fire, movePoint, aimPoint, owner, d2, true);
        return;
    }
    // This is twice the sight radius, squared: a sight of 100 sets the flag from distance 200.
    // Nothing here lowers the flag again.
    if (d2 >= 4.0f * s * s) *far = 1;
}

void AICharacterBehaviour::guard(u8* fire, u8*, vec3* movePoint, vec3* aimPoint, AICombatCharacterEntity* owner) {
    if (!owner || !target) return;
    *movePoint = owner->position;
    *fire = 0;
    const float d2 = behaviourDistanceSq(target->position, owner->position);
    const float s = owner->sightRadius, r = owner->attackRange;
    if (d2 > s * s) return;
    *aimPoint = target->position;
    *fire = d2 < r * r && target->isHostileTo(owner) && target->health > 0.0f;
}

void AICharacterBehaviour::chase(u8* fire, u8*, vec3* movePoint, vec3* aimPoint, AICombatCharacterEntity* owner) {
    if (!owner || !target) return;
    *movePoint = owner->position;
    *fire = 0;
    const float d2 = behaviourDistanceSq(target->position, owner->position);
    const float s = owner->sightRadius;
    if (d2 <= s * s) approach(fire, movePoint, aimPoint, owner, d2, false);
}

void AICharacterBehaviour::idle(u8*, u8*, vec3*, vec3*, AICombatCharacterEntity*) {}
