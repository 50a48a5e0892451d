/*
 * Records presses and releases of a button, both through keepTouch.
 */
#include "flow/hud/hud_button.h"

namespace qor {

void hudButton::setLayout(int x, int y, int w, int h, int rx, int ry) {
    setRect(x, y, w, h);
    touchX = restX = rx;
    touchY = restY = ry;
}

void hudButton::onTouchUp(float x, float y) {
    pressed = 0;
    keepTouch(x, y);
}

void hudButton::pressAt(float x, float y) {
    pressed = 1;
    keepTouch(x, y);
}

// The old point must be saved before it is overwritten: after (16, 18), a touch at (20.7, 30)
// leaves (16, 18) as previous and (20, 30) as current.
void hudButton::keepTouch(float x, float y) {
    prevTouchX = touchX;
    prevTouchY = touchY;
    touchX = static_cast<int>(x);
    touchY = static_cast<int>(y);
}

} // namespace qor
