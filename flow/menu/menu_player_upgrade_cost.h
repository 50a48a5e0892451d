// The price of the next level of one upgrade on a shop page, in the element's own font. An
// upgrade with nothing left to buy shows text 148 of the text store instead, in the small
// red font, 20 pixels further left and in two thirds of the width. Drawn only inside a game
// context (the shop is the in-game menu of one).
#pragma once

#include "flow/menu/menu_text_element.h"

struct MenuUpgradeRecord;

namespace qor {

/// The text store entry shown for an upgrade without a next level.
inline constexpr int kUpgradeSoldOutText = 148;

class MenuPlayerUpgradeCost : public MenuTextElement {
public:
    /// The text element of the record's text part, its upgrade index, and the red font.
    MenuPlayerUpgradeCost(EntityMenu* menu, const MenuUpgradeRecord& record);
    /// Deletes the red font.
    ~MenuPlayerUpgradeCost() override;

    /// In a game context: the price in digits at (x, y); without a next level, text 148 (kept
    /// as it was when the text store has none) in costFont at (x - 20, y).
    void draw() override;

    int upgradeIndex = 0;
    /// "font_small_red", centred; owned.
    RasterFont* costFont = nullptr;
};

} // namespace qor
