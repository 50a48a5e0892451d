// What drives a character: once per step a controller writes where the character should go
// (a direction and a throttle), where it aims and whether it wants to fire or use its
// special, and the character reads those outputs. The player's keyboard-and-mouse controller
// and the enemies' AI controller both implement this interface; a character owns its
// controller and deletes it with itself.
#pragma once

#include "engine/core/math.h"
#include "engine/core/types.h"

class GameEntity;

class ICharacterController {
public:
    virtual ~ICharacterController() = default;

    /// True when the current weapon should fire this step; here: fireRequested as it is.
    virtual bool wantsToFire();
    /// One step of decision: writes the outputs below. Called by the owner before it moves.
    virtual void update() = 0;

    /// Movement direction, normalised.
    vec3 moveDir{};
    /// Movement scale; the character multiplies its step by it.
    float throttle = 0.0f;
    /// Aim direction, normalised.
    vec3 aim{};
    u8 fireRequested = 0;
    /// The player's special attack; AI controllers never set it.
    u8 specialRequested = 0;
    /// The target is at least twice the sight radius away; the owner reacts and clears it.
    u8 targetFar = 0;
    /// Degrees; -180..180 gives a fixed heading and a firing cone, anything else neither.
    int viewAngle = 360;
    /// The controlled character; set when the controller is attached.
    GameEntity* owner = nullptr;
};
