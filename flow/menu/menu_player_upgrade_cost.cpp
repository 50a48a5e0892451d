/*
 * Asks for the price again at each draw, so no one has to tell the element about a purchase. A
 * negative price selects a second branch with its own font, which this class owns beside the base
 * class's one.
 */
#include "flow/menu/menu_player_upgrade_cost.h"

#include <cstdio>

#include "engine/assets/localization_manager.h"
#include "engine/render/raster_font.h"
#include "flow/menu/menu_description.h"
#include "flow/menu/menu_player_data.h"

namespace qor {

MenuPlayerUpgradeCost::MenuPlayerUpgradeCost(EntityMenu* menu, const MenuUpgradeRecord& record)
    : MenuTextElement(menu, record.text), upgradeIndex(static_cast<int>(record.upgradeIndex)) {
    costFont = new RasterFont("font_small_red");
    costFont->setAlign(kAlignCentre);
}

MenuPlayerUpgradeCost::~MenuPlayerUpgradeCost() { delete costFont; }

void MenuPlayerUpgradeCost::draw() {
    if (!inGameContext()) return;
    const int cost = shopUpgradeCost(upgradeIndex);
    // Zero still counts as a price and is drawn as "0".
    if (cost < 0) {
        if (const char* soldOut = LocalizationManager::getInstance()->getText(kUpgradeSoldOutText)) text = soldOut;
        // Multiplying before dividing keeps the integer two thirds: a wrapWidth of 100 gives 66.
        if (costFont)
            costFont->drawText(x - 20, y, wrapWidth * 2 / 3, utf8ToWide(text.c_str()), 0, nullptr, 0, 7, 1.0f);
        return;
    }
    std::snprintf(formatBuffer, sizeof formatBuffer, "%d", cost);
    text = formatBuffer;
    if (font) font->drawText(x, y, wrapWidth, utf8ToWide(text.c_str()), 0, nullptr, 0, 7, 1.0f);
}

} // namespace qor
