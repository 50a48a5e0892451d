// A value from 0 to 100 on a bar with a knob (the sound and music volumes). At its first
// update it asks its first action for the stored value (argument -1); a press on the bar
// sets the value from the pointer's x, and the first action then stores it, called with
// the value. A change waits while the menu's action cooldown runs, so the knob never shows
// a value that was not stored. It is a pointer target of its own (not a button) and has no
// press grace: a drag repeats presses, one consumed change at a time.
#pragma once

#include "flow/menu/menu_description.h"
#include "flow/menu/menu_element.h"
#include "flow/touch/touch_region.h"

class Sprite;

namespace qor {

class MenuTextElement;

/// The value of a press at pointer x against a bar whose picture's centre is `barX`: the
/// pointer is taken half the layout width to the right, then 0 before the bar, 100 at or
/// past its end, else the share of the width.
int sliderValueAt(float x, float barX, int barWidth);
/// The knob's x for `value`: (value x width) / 100 - width / 2 in integers, on top of barX.
float sliderKnobX(int value, float barX, int barWidth);

class MenuSliderElement : public MenuElement, public ITouchable {
public:
    /// Pictures only when the record names both the bar and the knob.
    MenuSliderElement(EntityMenu* menu, const MenuSliderRecord& record);
    /// Deletes the caption and the pictures.
    ~MenuSliderElement() override;

    /// Nothing: a slider ignores releases.
    void onTouchUp(float x, float y) override;
    /// A press on the bar's rows sets the value from x; ignored while hidden, while a change
    /// waits, and without a bar.
    void onTouchDown(float x, float y) override;
    /// visible and the touch region's enabled byte.
    void setVisible(bool v) override;
    /// The slider's setVisible.
    void setTouchEnabled(bool enabled) override;
    /// The first update asks for the value; a waiting change runs the first action once the
    /// menu lets an action start.
    void update() override;
    /// Bar, knob and caption, while enabled.
    void draw() override;

    MenuTextElement* caption = nullptr;
    Sprite* barSprite = nullptr;
    Sprite* knobSprite = nullptr;
    /// -1 until it is first asked for.
    int value = -1;
    int barWidth = 0;
    int barHeight = 0;
    int barImageWidth = 0;
    int barImageHeight = 0;
    MenuActionList actions;
    /// A new value waits for its action.
    u8 changed = 0;
};

} // namespace qor
