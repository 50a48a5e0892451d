// A button that toggles an integer setting between 0 and 1 (such as "windowed"). A click
// toggles the box and runs its actions; when they refuse (a result of 0, or the menu not
// letting them start) the box toggles back. The setting is written when the menu is deleted,
// and only when the box was toggled, so a change made elsewhere while it was shown stays.
#pragma once

#include <string>

#include "flow/menu/menu_button_element.h"

class Sprite;

namespace qor {

/// The two pictures: unticked, ticked.
inline constexpr const char* kCheckBoxPictures[2] = {"game/data/images/menus/checkbox_deactive",
                                                     "game/data/images/menus/checkbox_active"};

class MenuCheckBox : public MenuButtonElement {
public:
    /// The button of the record; the value is the setting's (0 when it is absent).
    MenuCheckBox(EntityMenu* menu, const MenuCheckBoxRecord& record);
    /// Deletes the pictures; stores the value when the box was toggled.
    ~MenuCheckBox() override;

    /// The button, then the picture of the value with its right edge on the rectangle's.
    void draw() override;
    /// Toggles, runs the actions, toggles back when they refused.
    void runActions() override;

    int value = 0;
    std::string settingKey;
    Sprite* pictures[2] = {};

private:
    /// The value read when the box was made.
    int shownValue = 0;
};

} // namespace qor
