// How an enemy is made: a new AI controller of a view angle and a behaviour, attached to a
// new enemy of class E, which is then set up as its type, not dying and without a spawn
// point. The level's factory (world/level/entity_factory.h) makes every enemy of a level
// record this way; the ice golem makes the piles it splits into and the rats it summons with
// the two makers below, which are also the factory's rows for them.
#pragma once

#include "engine/core/math.h"
#include "world/ai/ai_character_controller.h"

class AICombatCharacterEntity;
class GolemPileCombatCharacterEntity;

/// An enemy of class E made with the name " " and set up as `type` (see the header); `y30`
/// puts it at height 30, `extra` goes to E's constructor after the position.
template <class E, class... Extra>
E* makeEnemy(const char* type, const vec3& pos, bool y30, int angle, int behaviour, Extra... extra) {
    auto* c = new AICharacterController(angle, behaviour);
    auto* e = new E(c, " ", pos.x, y30 ? 30.0f : pos.y, pos.z, extra...);
    c->attach(e);
    e->setupType(type);
    e->dying = 0;
    e->spawnPoint = nullptr;
    return e;
}

/// A golem pile ("snowtrail") at `pos`, height 30, active and recyclable, unregistered: the
/// golem pools these until it splits.
GolemPileCombatCharacterEntity* makeGolemPile(const vec3& pos);
/// An ice rat at `pos`, height 30, active and recyclable, unregistered: the golem pools these
/// for its summons.
AICombatCharacterEntity* makeIceRat(const vec3& pos);
