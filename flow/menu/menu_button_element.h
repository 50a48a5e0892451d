// The clickable element of the menus: a picture, an optional caption, up to three effect
// animations for hovering, a click sound and a list of named actions that runs when the
// button is activated. It is a menu element and a pointer target (touch priority 100, above
// the HUD). A release activates an armed button (a press, with activateOnPress); the button
// then waits until its press animation and its own click have played, and runs its actions
// once the menu lets an action list start. No press or release counts during a new menu's
// grace of 26 updates. The timer, campaign, splash, profile, check-box and key-binding
// elements are buttons too.
#pragma once

#include <string>

#include "engine/audio/sound_manager.h"
#include "flow/menu/menu_description.h"
#include "flow/menu/menu_element.h"
#include "flow/touch/touch_region.h"

class AESprite;

namespace qor {

class MenuSpriteElement;
class MenuTextElement;

/// Touch priority of every button: above HUD widgets and the default 1.
inline constexpr int kMenuButtonTouchPriority = 100;

/// The touch rectangle of a button picture: centred on the anchored point, and moved left by
/// half its width once more for an animated picture (drawn from x - width / 2).
struct MenuTouchRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};
MenuTouchRect buttonTouchRect(const MenuSpriteRecord& picture);

class MenuButtonElement : public MenuElement, public ITouchable {
public:
    /// Builds the picture, caption, effects and action list of `record`. Unless
    /// `ignoreFirstRelease`, the button starts armed, so the first release fires it.
    MenuButtonElement(EntityMenu* menu, const MenuButtonRecord& record, bool ignoreFirstRelease);
    /// Deletes the picture, the caption and the effects.
    ~MenuButtonElement() override;

    /// Fires an armed button, or arms it; nothing with activateOnPress or during the grace.
    void onTouchUp(float x, float y) override;
    /// Fires a button with activateOnPress; nothing during the grace.
    void onTouchDown(float x, float y) override;
    /// visible and the touch region's enabled byte.
    void setVisible(bool v) override;
    /// The button's setVisible.
    void setTouchEnabled(bool enabled) override;
    void onHoverEnter() override;
    void onHoverLeave() override;

    /// Counts the grace; runs the actions once an activation has gone idle.
    void update() override;
    /// Picture and caption while enabled; the effects while visible.
    void draw() override;
    /// False while the press animation plays to its end, or (without one) while the click
    /// this button started still plays.
    bool isIdle() override;
    /// Runs the action list once when the menu lets it start; lastResult is its result, 0
    /// when the menu refused.
    virtual void runActions();
    /// Starts the press: the press animation, the effects stopped, the click; the actions
    /// follow at an update once the button is idle. Nothing while hidden or already active.
    virtual void activate();

    /// The string argument of action `i`; empty outside the list.
    const std::string& actionStringArg(int i) const;
    /// The integer argument of action `i`; 0 outside the list.
    int actionIntArg(int i) const;

    /// Null when the record has no caption.
    MenuTextElement* caption = nullptr;
    /// Null when the record has no picture.
    MenuSpriteElement* sprite = nullptr;
    /// The record's actions: names, string and integer arguments, conditional flags.
    MenuActionList actions;
    u8 activated = 0;
    std::string clickSound;
    u8 activateOnPress = 0;
    Sound sound;
    AESprite* hoverInEffect = nullptr;
    AESprite* hoverOutEffect = nullptr;
    AESprite* idleEffect = nullptr;
    int lastResult = 0;

protected:
    /// An activation that has gone idle clears and runs the actions.
    void runActionsOnceIdle();
    /// The picture as an animation, or null (no picture, or a texture).
    AESprite* animatedPicture() const;
};

} // namespace qor
