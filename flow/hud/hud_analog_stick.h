// An on-screen analog stick: a knob that follows a press within half the stick's width of
// its rest point and eases an amount towards a target while held, back to 0 after release.
// The game context builds two, touch-disabled, and never draws them; the player controller
// keeps pointers to them without reading them.
#pragma once

#include "engine/core/types.h"
#include "engine/render/sprite.h"
#include "flow/hud/hud_element.h"

namespace qor {

class hudAnalogStick : public hudElement {
public:
    /// Owns `knob` (may be null); `rate` the easing step; the two sizes are kept unused.
    hudAnalogStick(Sprite* knob, float rate, int sizeA, int sizeB);
    ~hudAnalogStick() override;

    /// Touch rectangle (x, y, w, h); knob and rest point (restX, restY).
    void setLayout(int x, int y, int w, int h, int restX, int restY);
    /// Grabs the knob when the press lies within half the width of the rest point.
    void onTouchDown(float x, float y) override;
    /// Lets go; the knob stays at the release point when that lies within reach.
    void onTouchUp(float x, float y) override;
    /// Eases `amount` towards `target` while held, back to 0 after the return delay.
    void update() override;
    /// The knob along its offset from the rest point, at most amount × 34 / target pixels
    /// (0 pixels while target is 0).
    void draw() override;

    /// held = 0 (a release on the meter or the weapon button).
    void release() { held = 0; }
    /// Released as by a touch-up at the rest point: amount 0, knob back at rest.
    void releaseAtRest();

    int knobX = 0, knobY = 0;
    int prevKnobX = 0, prevKnobY = 0;
    int restX = 0, restY = 0;
    u8 held = 0;
    u8 shown = 1;
    u8 touched = 0;
    float rate = 0.0f;
    float amount = 0.0f;
    float target = 0.0f;
    int returnCounter = 0;
    int returnDelay = 3;
    Sprite* knobSprite = nullptr;

private:
    /// Whether (px, py) lies beyond half the width from the rest point.
    bool outOfReach(int px, int py) const;
};

} // namespace qor
