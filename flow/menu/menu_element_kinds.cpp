#include "flow/menu/menu_element_kinds.h"

#include "flow/menu/menu_description.h"
#include "flow/menu/menu_highscore_table.h"
#include "flow/menu/menu_map_element.h"
#include "flow/menu/menu_player_achivements.h"
#include "flow/menu/menu_player_gold_text_element.h"
#include "flow/menu/menu_player_upgrade_cost.h"
#include "flow/menu/menu_player_upgrade_level.h"
#include "flow/menu/menu_sprite_element.h"
#include "flow/menu/menu_text_element.h"

namespace qor {

namespace {

#define MENU_RECORD_COUNT(field) [](const MenuDescription& d) { return d.field.count(); }

MenuElement* makeSprite(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuSpriteElement(&menu, d.sprites[i]);
}

MenuElement* makeText(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuTextElement(&menu, d.texts[i]);
}

// The elements that show the player's state.
MenuElement* makeMap(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuMapElement(&menu, d.maps[i]);
}
MenuElement* makeGoldText(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuPlayerGoldTextElement(&menu, d.goldTexts[i]);
}
MenuElement* makeUpgradeCost(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuPlayerUpgradeCost(&menu, d.upgradeCosts[i]);
}
MenuElement* makeAchievement(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuPlayerAchivements(&menu, d.achievements[i]);
}
MenuElement* makeUpgradeLevel(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuPlayerUpgradeLevel(&menu, d.upgradeLevels[i]);
}
MenuElement* makeHighscoreTable(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuHighscoreTable(&menu, d.highscores[i]);
}

// Build order: maps first, the splash pictures last.
const MenuElementKind kKinds[] = {
    {"maps", FirstRelease::NotUsed, MENU_RECORD_COUNT(maps), makeMap},
    {"buttons", FirstRelease::FromMenu, MENU_RECORD_COUNT(buttons), nullptr},
    {"sliders", FirstRelease::NotUsed, MENU_RECORD_COUNT(sliders), nullptr},
    {"sprites", FirstRelease::NotUsed, MENU_RECORD_COUNT(sprites), makeSprite},
    {"texts", FirstRelease::NotUsed, MENU_RECORD_COUNT(texts), makeText},
    {"goldTexts", FirstRelease::NotUsed, MENU_RECORD_COUNT(goldTexts), makeGoldText},
    {"upgradeCosts", FirstRelease::NotUsed, MENU_RECORD_COUNT(upgradeCosts), makeUpgradeCost},
    {"achievements", FirstRelease::NotUsed, MENU_RECORD_COUNT(achievements), makeAchievement},
    {"dialogs", FirstRelease::NotUsed, MENU_RECORD_COUNT(dialogs), nullptr},
    {"credits", FirstRelease::NotUsed, MENU_RECORD_COUNT(credits), nullptr},
    {"upgradeLevels", FirstRelease::NotUsed, MENU_RECORD_COUNT(upgradeLevels), makeUpgradeLevel},
    {"highscores", FirstRelease::NotUsed, MENU_RECORD_COUNT(highscores), makeHighscoreTable},
    {"timers", FirstRelease::Always, MENU_RECORD_COUNT(timers), nullptr},
    {"expansions", FirstRelease::Always, MENU_RECORD_COUNT(expansions), nullptr},
    {"keyBinds", FirstRelease::Never, MENU_RECORD_COUNT(keyBinds), nullptr},
    {"checkBoxes", FirstRelease::Never, MENU_RECORD_COUNT(checkBoxes), nullptr},
    {"profiles", FirstRelease::Always, MENU_RECORD_COUNT(profiles), nullptr},
    {"splashes", FirstRelease::Never, MENU_RECORD_COUNT(splashes), nullptr},
};

#undef MENU_RECORD_COUNT

} // namespace

std::span<const MenuElementKind> menuElementKinds() { return kKinds; }

bool firstReleaseFlag(FirstRelease rule, bool menuFlag) {
    switch (rule) {
    case FirstRelease::FromMenu: return menuFlag;
    case FirstRelease::Always: return true;
    default: return false;
    }
}

} // namespace qor
