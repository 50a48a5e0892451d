/*
 * Samples the keys, the pointer and the special button once per update and leaves the results in
 * fields. The keys go through movementAxes into a throttle and a direction, while the pointer
 * alone gives the aim. An early return leaves those fields, the fire request included, at their
 * last values and the special press untaken.
 */
#include "world/player/player_character_controller.h"

#include <cmath>

#include "engine/platform/input.h"
#include "save/setting_names.h"
#include "save/settings.h"
#include "world/game_services.h"
#include "world/player/player_combat_character_entity.h"
#include "world/player/special_latch.h"

namespace {

constexpr float kAxisThrottle = 50.0f;
constexpr float kVerticalThrottle = 35.35f;
// The screen point the player stands under: aims are measured from it.
constexpr float kAimCentreX = 515.0f;
constexpr float kAimCentreY = 345.0f;
constexpr int kStateRunning = 5;

} // namespace

float movementThrottle(int h, int v) {
    if (v != 0) return kVerticalThrottle;
    if (h != 0) return kAxisThrottle;
    return 0.0f;
}

vec3 movementDirection(int h, int v) {
    float p[2] = {static_cast<float>(h), static_cast<float>(v)};
    rotate2D(p, -45.0f);
    vec3 d{p[0], p[1], 0.0f};
    // A diagonal gets the same length as a single key, so only the throttle carries the size of
    // the movement.
    vec3Normalize(d);
    return d;
}

vec3 pointerAim(const float pointer[3]) {
    const float dx = pointer[0] - kAimCentreX;
    const float dy = pointer[1] - kAimCentreY;
    float p[2] = {dx * std::cos(degreesToRadians(60.0f)), dy};
    // A pointer at (615, 345) gives dx 100, so p starts as (50, 0) and z is about 86.6. The turn
    // that follows changes p but not z.
    const float z = dx * std::sin(degreesToRadians(60.0f));
    rotate2D(p, -45.0f);
    return {p[0], p[1], z};
}

void movementAxes(bool up, bool down, bool right, bool left, int& h, int& v) {
    v = up ? -1 : (down ? 1 : 0);
    h = right ? 1 : (left ? -1 : 0);
}

bool isActionHeld(const char* action) {
    const s32 code = settingValue(action);
    // The code is checked first, so a value outside the key table never indexes keysDown.
    return isKeyCode(code) && keysDown[code];
}

namespace qor {

PlayerCharacterController::PlayerCharacterController() {
    viewAngle = 360;
    owner = thePlayer;
}

PlayerCharacterController::~PlayerCharacterController() = default;

void PlayerCharacterController::update() {
    if (!enabled) return;
    if (gameServices) {
        const int state = gameServices->currentContextState();
        if (state != 0 && state != kStateRunning) return;
    }
    int h = 0, v = 0;
    movementAxes(isActionHeld(kSettingMoveUp), isActionHeld(kSettingMoveDown), isActionHeld(kSettingMoveRight),
                 isActionHeld(kSettingMoveLeft), h, v);
    throttle = movementThrottle(h, v);
    moveDir = movementDirection(h, v);
    aim = pointerAim(mousePosition);

    const vec3 fire = gameServices ? gameServices->pointerFirePos() : vec3{};
    // A position of exactly zero means no press, which is also the result without gameServices.
    fireRequested = (fire.x != 0.0f || fire.y != 0.0f || fire.z != 0.0f) ? 1 : 0;
    specialRequested = (specialButton && specialButton->takeSpecialPress()) ? 1 : 0;
}

} // namespace qor
