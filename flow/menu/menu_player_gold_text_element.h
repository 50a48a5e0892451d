// The player's money on a menu screen (the shop pages): the number the game context's money
// counter shows, so the menu and the HUD agree while the counter runs. It is drawn only
// inside a game context, visible or not; a game context without a money counter shows -1.
#pragma once

#include "flow/menu/menu_text_element.h"

namespace qor {

class MenuPlayerGoldTextElement : public MenuTextElement {
public:
    /// The text element of `record`.
    MenuPlayerGoldTextElement(EntityMenu* menu, const MenuTextRecord& record);

    /// In a game context: text = the shown money in digits, drawn at (x, y) in blocks of
    /// wrapWidth; nothing elsewhere.
    void draw() override;
};

} // namespace qor
