// The button of one profile slot in the profile menu: besides the button it shows, to the
// lower right of it, the transition text saved in that slot's adventure save (where the
// profile stands). It fires on the second release after its menu appeared.
#pragma once

#include <string>

#include "flow/menu/menu_button_element.h"

class RasterFont;

namespace qor {

class MenuProfile : public MenuButtonElement {
public:
    /// The button of the record; reads the slot's save for its text.
    MenuProfile(EntityMenu* menu, const MenuProfileRecord& record);
    /// Deletes the font.
    ~MenuProfile() override;

    /// The button, then the slot's text.
    void draw() override;

    /// Empty when the save names no text the text store has.
    std::wstring levelText;
    int profileSlot = 0;
    float textX = 0.0f;
    float textY = 0.0f;
    RasterFont* font = nullptr;
};

} // namespace qor
