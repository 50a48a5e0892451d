// The base of the HUD's corner buttons (pause, map): a touch rectangle with a rest point, the
// last two touch points and whether it is held. A release keeps the point and lets go; what a
// press does is the button's own.
#pragma once

#include "engine/core/types.h"
#include "flow/hud/hud_element.h"

namespace qor {

class hudButton : public hudElement {
public:
    /// Touch rectangle (x, y, w, h); touch and rest point (restX, restY).
    void setLayout(int x, int y, int w, int h, int restX, int restY);
    /// Keeps the point; no longer pressed.
    void onTouchUp(float x, float y) override;

    int touchX = 0, touchY = 0;
    int prevTouchX = 0, prevTouchY = 0;
    int restX = 0, restY = 0;
    u8 pressed = 0;

protected:
    /// What every press does first: held, and the point kept with the one before it.
    void pressAt(float x, float y);

private:
    /// The point (x, y) becomes the touch point, the one before it the previous.
    void keepTouch(float x, float y);
};

} // namespace qor
