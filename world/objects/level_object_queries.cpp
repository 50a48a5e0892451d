#include "world/objects/level_object_queries.h"

#include <typeinfo>
#include <vector>

#include "world/objects/shop_point.h"
#include "world/objects/spawn_point.h"
#include "world/objects/trigger.h"
#include "world/player/player_combat_character_entity.h"

namespace EntityRegistery {

void activateAllTriggers() {
    const std::vector<GameEntity*>& list = entities();
    for (size_t i = 0; i < list.size(); ++i) {
        const GameEntity& e = *list[i];
        if (typeid(e) != typeid(Trigger)) continue;
        // A fired trigger stays spent (a dialog would never close, a spent exit would
        // complete the level again), and a pickup is active until it is taken: one in its
        // pickup animation would be taken twice.
        auto* t = static_cast<Trigger*>(list[i]);
        if (t->triggered || t->kind == kTriggerPickup) continue;
        t->setActive(true);
    }
}

void fireAllTriggers() {
    GameEntity* player = thePlayer;
    const std::vector<GameEntity*>& list = entities();
    for (GameEntity* e : list)
        if (typeid(*e) == typeid(Trigger)) e->onTrigger(player);
}

int collectTransitionTriggers(Trigger** out) {
    int n = 0;
    const std::vector<GameEntity*>& list = entities();
    for (size_t i = 0; i < list.size() && n < kCollectLimit; ++i) {
        GameEntity* e = list[i];
        if (!(e->collisionMask & kMaskSensor)) continue;
        auto* t = dynamic_cast<Trigger*>(e);
        if (t && t->kind == kTriggerTransition) out[n++] = t;
    }
    return n;
}

int collectLiveSpawnPoints(SpawnPoint** out) {
    int n = 0;
    const std::vector<GameEntity*>& list = entities();
    for (size_t i = 0; i < list.size() && n < kCollectLimit; ++i) {
        auto* sp = dynamic_cast<SpawnPoint*>(list[i]);
        if (sp && sp->health > 0.0f) out[n++] = sp;
    }
    return n;
}

int collectShopPoints(ShopPoint** out) {
    int n = 0;
    const std::vector<GameEntity*>& list = entities();
    for (size_t i = 0; i < list.size() && n < kCollectLimit; ++i)
        if (auto* shop = dynamic_cast<ShopPoint*>(list[i])) out[n++] = shop;
    return n;
}

} // namespace EntityRegistery
