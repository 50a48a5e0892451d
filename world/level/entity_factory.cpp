#include "world/level/entity_factory.h"

#include <typeinfo>

#include "world/ai/ai_character_controller.h"
#include "world/combat/ai_combat_character_entity.h"
#include "world/combat/enemy_maker.h"
#include "world/combat/golem_pile_combat_character_entity.h"
#include "world/combat/ice_golem_combat_character_entity.h"
#include "world/entity/entity_registery.h"
#include "world/game_services.h"
#include "world/objects/trigger.h"

int fortuneViewAngle(int arg) {
    if (arg >= 0 && arg <= 90) return 45;
    if (arg > 90) return 135;
    if (arg >= -90) return -45;
    return -135;
}

namespace EntityRegistery {
namespace {

// Id 2: a zombie; pooled when it finishes.
GameEntity* makeZombie(const std::string&, const vec3& pos, int) {
    auto* e = makeEnemy<AICombatCharacterEntity>("zombie", pos, true, 360, kBehaviourChaseWithLeash, nullptr);
    e->setProjectileSpeedScale(1.0f);
    e->setActive(true);
    e->recyclable = 1;
    registerEntity(e);
    return e;
}

// Id 3: the fortune teller, a guard with a fixed heading from the record's angle; it lives
// as long as its level.
GameEntity* makeFortune(const std::string&, const vec3& pos, int arg) {
    auto* e =
        makeEnemy<AICombatCharacterEntity>("fortune", pos, false, fortuneViewAngle(arg), kBehaviourGuard, nullptr);
    e->setActive(true);
    e->recyclable = 0;
    e->ownedByRegistry = 1;
    e->collisionMask = 14;
    registerEntity(e);
    return e;
}

// Id 4: vorar, the player's ally: charmed from the start, immune to everything; it lives as
// long as its level.
GameEntity* makeVorar(const std::string&, const vec3& pos, int) {
    auto* e = makeEnemy<AICombatCharacterEntity>("vorar", pos, true, 360, kBehaviourChase, nullptr);
    e->ai()->charmed = 1;
    e->boxWidth = 90.0f;
    e->boxDepth = 100.0f;
    e->setProjectileSpeedScale(1.0f);
    e->setActive(true);
    e->recyclable = 0;
    e->ownedByRegistry = 1;
    e->team = kTeamPlayer;
    e->collisionMask = kMaskWall;
    e->immunity = kElementAll;
    registerEntity(e);
    return e;
}

// Id 5: shadow lucas; immune to everything in the level whose next index is 33.
GameEntity* makeShadowLucas(const std::string&, const vec3& pos, int) {
    auto* e = makeEnemy<AICombatCharacterEntity>("shadowlucas", pos, true, 360, kBehaviourChaseWithLeash, nullptr);
    e->setProjectileSpeedScale(1.0f);
    e->setActive(true);
    e->recyclable = 1;
    if (gameServices && gameServices->isGameContextCurrent() && gameServices->currentNextIndex() == 33)
        e->immunity = kElementAll;
    registerEntity(e);
    return e;
}

// Id 12: the ice golem, a boss that lives as long as its level.
GameEntity* makeIceGolem(const std::string&, const vec3& pos, int) {
    auto* e = makeEnemy<IceGolemCombatCharacterEntity>("golem", pos, true, 360, kBehaviourChaseWithLeash);
    e->activate(true, true);
    e->recyclable = 0;
    e->ownedByRegistry = 1;
    registerEntity(e);
    return e;
}

// Id 13: a golem pile, unregistered (the golem pools it until it splits).
GameEntity* makeGolemPileRecord(const std::string&, const vec3& pos, int) { return makeGolemPile(pos); }

// Id 14: an ice rat, unregistered (the golem pools it for its summons).
GameEntity* makeIceRatRecord(const std::string&, const vec3& pos, int) { return makeIceRat(pos); }

// Ids 1 and 7: a plain entity, named and placed; the caller completes and registers it.
GameEntity* makePlain(const std::string& name, const vec3& pos, int) {
    auto* e = new GameEntity();
    e->name = name;
    e->placeAt(pos);
    return e;
}

// Id 8: a trigger from the recycling pool when one waits there, reset for its new place;
// recyclable, active, not triggered, registered.
GameEntity* makeTrigger(const std::string& name, const vec3& pos, int) {
    auto* t = static_cast<Trigger*>(takeFromPool(typeid(Trigger)));
    if (!t) t = new Trigger(pos.x, pos.y, pos.z);
    t->placeAt(pos);
    t->name = name;
    t->recyclable = 1;
    t->setActive(true);
    t->triggered = 0;
    registerEntity(t);
    return t;
}

// One row per level-file id. Ids 0, 6 and 9 to 11 make nothing.
constexpr EntityMaker kMakers[kEntityTypeIdCount] = {
    /*  0 */ nullptr,
    /*  1 */ makePlain,
    /*  2 zombie */ makeZombie,
    /*  3 fortune teller */ makeFortune,
    /*  4 vorar */ makeVorar,
    /*  5 shadow lucas */ makeShadowLucas,
    /*  6 */ nullptr,
    /*  7 */ makePlain,
    /*  8 */ makeTrigger,
    /*  9 */ nullptr,
    /* 10 */ nullptr,
    /* 11 */ nullptr,
    /* 12 ice golem */ makeIceGolem,
    /* 13 golem pile */ makeGolemPileRecord,
    /* 14 ice rat */ makeIceRatRecord,
};

} // namespace

EntityMaker entityMaker(int id) {
    if (id < 0 || id >= kEntityTypeIdCount) return nullptr;
    return kMakers[id];
}

GameEntity* createEntity(int id, const std::string& name, const vec3& pos, int arg) {
    EntityMaker make = entityMaker(id);
    return make ? make(name, pos, arg) : nullptr;
}

} // namespace EntityRegistery
