// The health bar: an atlas strip that keeps its left end while it shrinks with the player's
// health. The game context sets the value every running step; a release on it lets go of
// the analog sticks.
#pragma once

#include "engine/render/sprite.h"
#include "flow/hud/hud_element.h"

/// Health as the meter's percent: health × 100 / maximum, held to 0..100; 0 when the
/// maximum is not above 0 or the result is not a number.
float meterPercent(float health, float maxHealth);

namespace qor {

class hudMeter : public hudElement {
public:
    /// Owns `bar`; `barWidth` pixels at 100 %; `barHeight` is kept but not used.
    hudMeter(Sprite* bar, int barWidth, int barHeight);
    ~hudMeter() override;

    /// Both analog sticks of the current game context are released.
    void onTouchUp(float x, float y) override;
    /// The bar at `value` percent of its width, left end fixed at the widget's left.
    void draw() override;

    /// value = `percent` held to 0..100 (not a number gives 0).
    void setValue(float percent);
    /// The bar's visible width in pixels for the current value.
    float barPixels() const { return static_cast<float>(barWidth) * value / 100.0f; }

    Sprite* barSprite = nullptr;
    int barWidth = 189;
    int barHeight = 10;
    float value = 100.0f;
};

} // namespace qor
