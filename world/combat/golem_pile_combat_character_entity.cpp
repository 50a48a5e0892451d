/*
 * Counts the shared pileTimer down and, once it is below 0, kills the pile and wakes the linked
 * golem at its place.
 */
#include "world/combat/golem_pile_combat_character_entity.h"

#include "world/ai/character_controller.h"
#include "world/combat/ice_golem_combat_character_entity.h"
#include "world/entity/entity_registery.h"
#include "world/game_services.h"

int pileTimer = 0;

GolemPileCombatCharacterEntity::GolemPileCombatCharacterEntity(AICharacterController* c, const std::string& typeName,
                                                               float x, float y, float z)
    : AICombatCharacterEntity(c, typeName, x, y, z, nullptr) {}

void GolemPileCombatCharacterEntity::takeDamage(int, int, bool) {}

void GolemPileCombatCharacterEntity::update() {
    if (!active) return;
    pileTimer -= 1;
    // From 500 the timer reaches 0 after 500 updates, so this begins on the 501st.
    if (pileTimer < 0) {
        health = 0.0f;
        faceDirection(controller ? controller->moveDir : vec3{});
        setBox(0.0f, 0.0f);
        if (gameServices) gameServices->rollBloodPulse(bloodPulseChance);
        effectEmitter.stop();
        if (linkedGolem) {
            // The golem is moved first, so that it switches on at the pile's position.
            EntityRegistery::moveEntity(linkedGolem, position);
            linkedGolem->activate(true, false);
        }
    }
    AICombatCharacterEntity::update();
}
