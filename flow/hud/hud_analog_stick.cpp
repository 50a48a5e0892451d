/*
 * Turns touches into a hold and the hold into an eased amount. The touch calls set held, the knob
 * point and returnCounter; update() moves amount according to them, and draw() uses amount to
 * limit how far from rest the knob appears.
 */
#include "flow/hud/hud_analog_stick.h"

#include <algorithm>
#include <cmath>

namespace qor {

hudAnalogStick::hudAnalogStick(Sprite* knob, float rate, int, int) : rate(rate), knobSprite(knob) {}

hudAnalogStick::~hudAnalogStick() { delete knobSprite; }

void hudAnalogStick::setLayout(int x, int y, int w, int h, int rx, int ry) {
    setRect(x, y, w, h);
    knobX = restX = rx;
    knobY = restY = ry;
}

// The distance is cut to whole pixels: at width 250, 125.9 counts as 125 and is within reach,
// while 126 is not. A hidden stick has no limit.
bool hudAnalogStick::outOfReach(int px, int py) const {
    const double dx = static_cast<double>(px) - restX;
    const double dy = static_cast<double>(py) - restY;
    const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    return d > width / 2 && shown;
}

void hudAnalogStick::onTouchDown(float x, float y) {
    prevKnobX = knobX;
    prevKnobY = knobY;
    touched = 1;
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    if (outOfReach(px, py)) {
        held = 0;
        return;
    }
    knobX = px;
    knobY = py;
    returnCounter = 0;
    held = 1;
}

// The counter starts full, so amount falls from the next update. After a press and a plain
// release() it starts at 0, and three updates pass first with the default delay.
void hudAnalogStick::onTouchUp(float x, float y) {
    prevKnobX = knobX;
    prevKnobY = knobY;
    held = 0;
    returnCounter = returnDelay;
    touched = 1;
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    if (outOfReach(px, py)) return;
    knobX = px;
    knobY = py;
}

void hudAnalogStick::releaseAtRest() {
    prevKnobX = knobX;
    prevKnobY = knobY;
    held = 0;
    amount = 0.0f;
    touched = 1;
    returnCounter = returnDelay;
    knobX = restX;
    knobY = restY;
}

// Rising steps scale with target, falling ones do not. At rate 10, an amount of 34 with target 0
// goes to 14, then stops at 0 through the clamp.
void hudAnalogStick::update() {
    if (held) {
        if (target > amount) amount = std::min(amount + rate * target, target);
        else if (target < amount) amount = std::max(amount - 2.0f * rate, target);
    } else if (returnCounter >= returnDelay) {
        amount = std::max(amount - 2.0f * rate, 0.0f);
    } else {
        returnCounter += 1;
    }
}

void hudAnalogStick::draw() {
    if (!shown || !knobSprite) return;
    // With amount 17, target 34 and an offset of (30, 40), r is 17 and l is 50, so f is 0.34 and
    // the knob appears at (10.2, 13.6) from rest.
    const float r = target != 0.0f ? amount * 34.0f / target : 0.0f;
    const float ox = static_cast<float>(knobX - restX);
    const float oy = static_cast<float>(knobY - restY);
    const float l = std::sqrt(ox * ox + oy * oy);
    const float f = l <= 0.0f ? 0.0f : (r > l ? 1.0f : r / l);
    knobSprite->setPosition({static_cast<float>(restX) + ox * f, static_cast<float>(restY) + oy * f, 0.0f});
    knobSprite->draw();
}

} // namespace qor
