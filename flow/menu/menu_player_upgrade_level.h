// The level bought of one upgrade on a shop page, as a Roman numeral ("" for level 0, "I" to
// "X"). An upgrade with nothing left to buy shows nothing. A level from a save outside 0 to
// 10 has no numeral and shows in digits. Drawn only inside a game context.
#pragma once

#include <string>

#include "flow/menu/menu_text_element.h"

struct MenuUpgradeRecord;

namespace qor {

/// The highest level with a Roman numeral.
inline constexpr int kHighestNumeralLevel = 10;

/// What the level element shows: "" when maxed, else the numeral of `level` ("" for 0), or
/// its digits outside 0 to 10.
std::string upgradeLevelText(bool maxed, int level);

class MenuPlayerUpgradeLevel : public MenuTextElement {
public:
    /// The text element of the record's text part, with its upgrade index.
    MenuPlayerUpgradeLevel(EntityMenu* menu, const MenuUpgradeRecord& record);

    /// In a game context: the player's level of the upgrade (1 for an index outside 0 to
    /// 19), shown by upgradeLevelText at (x, y) in blocks of wrapWidth.
    void draw() override;

    int upgradeIndex = 0;
};

} // namespace qor
