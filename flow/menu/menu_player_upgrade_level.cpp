/*
 * The shown text is rebuilt on every draw from the player's current level and the upgrade table,
 * so a purchase appears without any notification. Nothing is computed or drawn outside a game
 * context.
 */
#include "flow/menu/menu_player_upgrade_level.h"

#include <cstdio>

#include "engine/render/raster_font.h"
#include "flow/menu/menu_description.h"
#include "flow/menu/menu_player_data.h"
#include "flow/menu/upgrade_table.h"

namespace qor {

// `maxed` wins over the level: a maxed level 10 gives "", not "X". Otherwise 4 gives "IV", 12
// gives "12" and -1 gives "-1".
std::string upgradeLevelText(bool maxed, int level) {
    static const char* const kNumerals[kHighestNumeralLevel + 1] = {"",   "I",   "II",   "III", "IV", "V",
                                                                    "VI", "VII", "VIII", "IX",  "X"};
    if (maxed) return {};
    if (level >= 0 && level <= kHighestNumeralLevel) return kNumerals[level];
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", level);
    return digits;
}

MenuPlayerUpgradeLevel::MenuPlayerUpgradeLevel(EntityMenu* menu, const MenuUpgradeRecord& record)
    : MenuTextElement(menu, record.text), upgradeIndex(static_cast<int>(record.upgradeIndex)) {}

void MenuPlayerUpgradeLevel::draw() {
    if (!inGameContext()) return;
    int level = 1;
    // The range is checked before the player is asked, so an index outside it never reaches
    // upgradeLevel and keeps level 1. Without a player the level is 0, whose numeral is empty.
    if (upgradeIndex >= 0 && upgradeIndex < kUpgradeIdCount) {
        const UpgradeBuyer* player = playerUpgradeBuyer();
        level = player ? player->upgradeLevel(upgradeIndex) : 0;
    }
    text = upgradeLevelText(shopUpgradeMaxed(upgradeIndex), level);
    std::snprintf(formatBuffer, sizeof formatBuffer, "%s", text.c_str());
    if (font) font->drawText(x, y, wrapWidth, utf8ToWide(text.c_str()), 0, nullptr, 0, 7, 1.0f);
}

} // namespace qor
