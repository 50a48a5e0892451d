/*
 * Turns the squared distance to the target into move, aim and fire outputs. The behaviours that
 * act first write the owner's own position and a cleared fire flag, then overwrite them when the
 * target is near enough. The aim point gets no such default, so the caller must preset it.
 */
#include "world/ai/ai_character_behaviour.h"

#include "world/ai/ai_driven_character.h"
#include "world/entity/entity.h"
#include "world/game_services.h"

float behaviourDistanceSq(const vec3& a, const vec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return (dx * dx + dy * dy) + dz * dz;
}

void AICharacterBehaviour::approach(u8* fire, vec3* movePoint, vec3* aimPoint, AIDrivenCharacter* owner, float d2,
                                    bool testHealth) {
    const float p = owner->stopDistance, r = owner->attackRange;
    // Nearer than this the move point keeps the owner's position set by the calling behaviour:
    // with a stop distance of 40, d2 = 1600 still walks, 1599 stands.
    if (d2 >= p * p) *movePoint = target->position;
    *aimPoint = target->position;
    *fire = d2 < r * r && target->isHostileTo(owner->drivenEntity()) && (!testHealth || target->health > 0.0f);
}

void AICharacterBehaviour::chaseWithLeash(u8* fire, u8* far, vec3* movePoint, vec3* aimPoint,
                                          AIDrivenCharacter* owner) {
    if (!owner || !target) return;
    GameEntity* self = owner->drivenEntity();
    *movePoint = self->position;
    *fire = 0;
    const float d2 = behaviourDistanceSq(target->position, self->position);
    const float s = owner->sightRadius;
    const bool survival = gameServices && gameServices->currentContextMode() == 1;
    if (d2 <= s * s || survival) {
        approach(fire, movePoint, aimPoint, owner, d2, true);
        return;
    }
    // This is (2s)^2: a sight radius of 500 raises the flag from 1000 units on. Nothing here
    // lowers it again.
    if (d2 >= 4.0f * s * s) *far = 1;
}

void AICharacterBehaviour::guard(u8* fire, u8*, vec3* movePoint, vec3* aimPoint, AIDrivenCharacter* owner) {
    if (!owner || !target) return;
    GameEntity* self = owner->drivenEntity();
    *movePoint = self->position;
    *fire = 0;
    const float d2 = behaviourDistanceSq(target->position, self->position);
    const float s = owner->sightRadius, r = owner->attackRange;
    if (d2 > s * s) return;
    *aimPoint = target->position;
    *fire = d2 < r * r && target->isHostileTo(self) && target->health > 0.0f;
}

void AICharacterBehaviour::chase(u8* fire, u8*, vec3* movePoint, vec3* aimPoint, AIDrivenCharacter* owner) {
    if (!owner || !target) return;
    GameEntity* self = owner->drivenEntity();
    *movePoint = self->position;
    *fire = 0;
    const float d2 = behaviourDistanceSq(target->position, self->position);
    const float s = owner->sightRadius;
    // Out of sight the defaults above stand, so the owner halts and holds fire.
    if (d2 <= s * s) approach(fire, movePoint, aimPoint, owner, d2, false);
}

void AICharacterBehaviour::idle(u8*, u8*, vec3*, vec3*, AIDrivenCharacter*) {}
