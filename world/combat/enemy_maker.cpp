/*
 * Builds two kinds of enemy through makeEnemy, then marks them active and recyclable; registering
 * them is left to the caller.
 */
#include "world/combat/enemy_maker.h"

#include "world/combat/golem_pile_combat_character_entity.h"

GolemPileCombatCharacterEntity* makeGolemPile(const vec3& pos) {
    auto* e = makeEnemy<GolemPileCombatCharacterEntity>("snowtrail", pos, true, 360, kBehaviourChaseWithLeash);
    e->setActive(true);
    e->recyclable = 1;
    return e;
}

AICombatCharacterEntity* makeIceRat(const vec3& pos) {
    auto* e = makeEnemy<AICombatCharacterEntity>("icerat", pos, true, 360, kBehaviourChaseWithLeash, nullptr);
    // Comes after setupType has run inside makeEnemy, so this scale has the last word.
    e->setProjectileSpeedScale(1.0f);
    e->setActive(true);
    e->recyclable = 1;
    return e;
}
