// The whole-list operations of the entity registry over the level objects' own kinds: the
// level in play opens and fires its triggers, the compass finds the exits, the HUD's map
// lists the living spawn points and the shops. Each runs in list order over the registered
// entities, with the list's size read again before each entry (an operation may register
// entities while it runs: a trigger's script, a pickup).
#pragma once

#include "world/entity/entity_registery.h"

class Trigger;
class SpawnPoint;
class ShopPoint;

namespace EntityRegistery {

/// setActive(true) on every Trigger that has not fired and is not a pickup (the exits open).
void activateAllTriggers();
/// onTrigger(thePlayer) on every Trigger.
void fireAllTriggers();
/// The sensors that are transition Triggers (kind 1), at most 100.
int collectTransitionTriggers(Trigger** out);
/// The SpawnPoints with health above 0, at most 100.
int collectLiveSpawnPoints(SpawnPoint** out);
/// The ShopPoints, at most 100.
int collectShopPoints(ShopPoint** out);

} // namespace EntityRegistery
