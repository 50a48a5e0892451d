#include "world/level/entity_factory.h"

#include <typeinfo>

#include "world/entity/entity_registery.h"
#include "world/objects/trigger.h"

namespace EntityRegistery {
namespace {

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

// One row per level-file id. The enemies (2, 3, 4, 5, 14) and the golems (12, 13) get
// their makers once their classes are part of the game; until then a level's record of
// theirs is skipped. Ids 0, 6 and 9 to 11 make nothing.
constexpr EntityMaker kMakers[kEntityTypeIdCount] = {
    /*  0 */ nullptr,
    /*  1 */ makePlain,
    /*  2 zombie */ nullptr,
    /*  3 fortune teller */ nullptr,
    /*  4 vorar */ nullptr,
    /*  5 shadow lucas */ nullptr,
    /*  6 */ nullptr,
    /*  7 */ makePlain,
    /*  8 */ makeTrigger,
    /*  9 */ nullptr,
    /* 10 */ nullptr,
    /* 11 */ nullptr,
    /* 12 ice golem */ nullptr,
    /* 13 golem pile */ nullptr,
    /* 14 ice rat */ nullptr,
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
