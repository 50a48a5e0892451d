// A button that activates itself: after `frameLimit` + 1 updates, and again after every run
// of its actions while the menu lasts (its counter keeps growing past the limit). It ignores
// the release of the press that opened its menu.
#pragma once

#include "flow/menu/menu_button_element.h"

namespace qor {

class MenuTimerElement : public MenuButtonElement {
public:
    /// The button of the record; the frame counter starts at 0.
    MenuTimerElement(EntityMenu* menu, const MenuTimerRecord& record);

    /// The button's update, then an activation once the counter has passed the limit.
    void update() override;

    int frameCounter = 0;
    int frameLimit = 0;
};

} // namespace qor
