// The base of every object on a menu screen. An element is made by its menu from one record
// of the menu file and lives as long as the menu. It ignores presses until it has been
// updated 26 times, so the release that closed the previous menu never hits the new one.
// Positions are logical pixels of the 1024 x 768 screen, placed by the record's anchors.
#pragma once

#include "engine/core/types.h"

namespace qor {

class EntityMenu;

/// The record's x against the screen: anchor 1 adds the screen width, 2 half of it, any
/// other value leaves x as given. Saturates at the int range.
int anchoredX(s32 x, s32 horizontalAnchor);
/// The record's y: anchor 5 adds the screen height, 4 half of it, any other value leaves y.
int anchoredY(s32 y, s32 verticalAnchor);

class MenuElement {
public:
    /// Updates after which appearCounter stops counting.
    static constexpr int kAppearLimit = 30;
    /// appearCounter must be above this before a press counts.
    static constexpr int kPressDelay = 25;

    explicit MenuElement(EntityMenu* owner);
    virtual ~MenuElement();
    MenuElement(const MenuElement&) = delete;
    MenuElement& operator=(const MenuElement&) = delete;

    /// A release: when pressed, the menu has no active element any more (pressed stays set).
    virtual void onTouchUp(float x, float y);
    /// A press, counted only after the appear delay: pressed, and the menu's active element.
    virtual void onTouchDown(float x, float y);
    virtual void setVisible(bool v);
    virtual void setEnabled(bool e);
    /// Counts appearCounter up to kAppearLimit.
    virtual void update();
    /// Nothing here.
    virtual void draw();
    /// True; elements that animate or play a sound answer false while they do.
    virtual bool isIdle();

    EntityMenu* owner;
    int z = 0;
    /// How actions find the element; -1 until a record gives one.
    int id = -1;
    int appearCounter = 0;
    u8 visible = 1;
    u8 pressed = 0;
    u8 enabled = 1;
};

} // namespace qor
