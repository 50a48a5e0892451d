// The player's controller: turns the keyboard and the pointer into the player character's
// wishes for one step, in the same fields an enemy's controller fills. The four movement
// bindings of the settings give a direction and a throttle, the pointer's offset from the
// screen point above the player gives the aim, a press on the play field (one that hit no
// touch region) requests fire, and the HUD's special button latches the special attack.
//
// The game context's player load makes it, stores the HUD's sticks and special button in it
// and enables it; the player owns it. While the current context is not running (paused,
// loading) it keeps the values of its last update.
#pragma once

#include "engine/core/math.h"
#include "world/ai/character_controller.h"

class ISpecialLatch;
namespace qor {
class hudAnalogStick;
}

/// The movement speed of the held keys: 0 for none, 50 for a horizontal key alone, 35.35
/// whenever a vertical one is held. h and v are -1, 0 or +1.
float movementThrottle(int h, int v);
/// The screen direction (h, v) turned by -45 degrees onto the ground axes and normalised,
/// as (x, z-on-the-ground, 0); (0, 1, 0) for no key.
vec3 movementDirection(int h, int v);
/// The aim of a pointer at `pointer` (x, y, z): its offset from (515, 345) with x spread by
/// cos 60 and sin 60 and (x, y) turned by -45 degrees. The ground aim is (x, 0, y).
vec3 pointerAim(const float pointer[3]);
/// The vertical and horizontal values of four held flags: up wins over down, right over left.
void movementAxes(bool up, bool down, bool right, bool left, int& h, int& v);
/// True when the key bound to `action` in the settings is held; a stored code outside the
/// key tables is never held.
bool isActionHeld(const char* action);

namespace qor {

class PlayerCharacterController : public ICharacterController {
public:
    /// All outputs zero, viewAngle 360, owner the player of the moment (the new player makes
    /// itself the owner), disabled, no HUD pointers.
    PlayerCharacterController();
    ~PlayerCharacterController() override;

    /// One step of input (see the header); nothing while disabled or while the current
    /// context exists and is not running.
    void update() override;

    /// The HUD's sticks; stored, not read.
    hudAnalogStick* moveStick = nullptr;
    hudAnalogStick* aimStick = nullptr;
    /// The HUD's special button; its latched press is taken by every update. May be null.
    ISpecialLatch* specialButton = nullptr;
    bool enabled = false;
};

} // namespace qor
