// An invisible sensor of the level that acts when the player comes near or touches it: level
// exits, item pickups, message and dialog spots, the level-exit pickup. The registry fires
// touched triggers, activates and fires them all, and collects the transitions; the kinds'
// own behaviour lives with this class.
#pragma once

#include "world/entity/entity.h"

/// What a trigger does.
enum TriggerKind : int {
    kTriggerSpent = 0,      ///< a used pickup
    kTriggerTransition = 1, ///< level exit with a script
    kTriggerPickup = 2,
    kTriggerMessage = 3,
    kTriggerUnused = 4,
    kTriggerDialog = 5,
    kTriggerLevelExit = 6,  ///< the level-exit pickup
};

class Trigger : public GameEntity {
public:
    /// A transition sensor at (x, y, z): health 0, mask 1, layer 3, inactive, not triggered.
    Trigger(float x, float y, float z);

    /// The square of the reach, in world units, of kinds 1, 3 and 5.
    int squaredRadius = 0;
    /// The item (PickupId) of kinds 2 and 6.
    int itemId = -1;
    /// The trigger has fired (a pooled trigger is reset by its taker).
    u8 triggered = 0;
    /// A transition may fire.
    u8 armed = 1;
    /// The trigger was given the bare script folder as its script.
    u8 noScript = 0;
    int kind = kTriggerTransition;
};
