/*
 * One table, kKinds, ties each record kind to a counter, a maker, a first-release rule and, for
 * some kinds, a function that names pictures. To build a menu, a caller walks the rows in order,
 * asks count for the number of records, resolves the flag with firstReleaseFlag and calls make per
 * index. menuPictureNames walks the same rows without building anything, so its names follow the
 * build order. The makers return elements created with new and keep no pointer to them.
 */
#include "flow/menu/menu_element_kinds.h"

#include "engine/render/raster_font.h"

#include "flow/menu/menu_button_element.h"
#include "flow/menu/menu_check_box.h"
#include "flow/menu/menu_credits_element.h"
#include "flow/menu/menu_description.h"
#include "flow/menu/menu_dialog_element.h"
#include "flow/menu/menu_expansion_button_element.h"
#include "flow/menu/menu_highscore_table.h"
#include "flow/menu/menu_key_bind_element.h"
#include "flow/menu/menu_map_element.h"
#include "flow/menu/menu_player_achivements.h"
#include "flow/menu/menu_player_gold_text_element.h"
#include "flow/menu/menu_player_upgrade_cost.h"
#include "flow/menu/menu_player_upgrade_level.h"
#include "flow/menu/menu_profile.h"
#include "flow/menu/menu_slider_element.h"
#include "flow/menu/menu_splash_element.h"
#include "flow/menu/menu_sprite_element.h"
#include "flow/menu/menu_text_element.h"
#include "flow/menu/menu_timer_element.h"

namespace qor {

namespace {

// Expands to a lambda without captures, which converts to the plain function pointer that
// MenuElementKind::count needs. MENU_RECORD_COUNT(maps) gives a function returning d.maps.count().
#define MENU_RECORD_COUNT(field) [](const MenuDescription& d) { return d.field.count(); }

// The unnamed bool is there because every maker must match the signature of MenuElementKind::make.
// The index is expected to be below the row's count for the same description.
MenuElement* makeSprite(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuSpriteElement(&menu, d.sprites[i]);
}

// A sprite record whose still picture name is empty adds nothing to the list.
void spritePictures(const MenuDescription& d, u32 i, std::vector<std::string>& names) {
    const std::string name = MenuSpriteElement::stillPictureName(d.sprites[i]);
    if (!name.empty()) names.push_back(name);
}

MenuElement* makeText(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuTextElement(&menu, d.texts[i]);
}

// The font's name is not a picture name itself; RasterFont::filesName turns it into one. Two texts
// in the same font add the same name twice, as duplicates are not removed here.
void textPictures(const MenuDescription& d, u32 i, std::vector<std::string>& names) {
    names.push_back(RasterFont::filesName(d.texts[i].fontName.c_str()));
}

// The one maker that passes the flag on, which is why its row is the only one with FromMenu.
MenuElement* makeButton(EntityMenu& menu, const MenuDescription& d, u32 i, bool ignoreFirstRelease) {
    return new MenuButtonElement(&menu, d.buttons[i], ignoreFirstRelease);
}

MenuElement* makeSlider(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuSliderElement(&menu, d.sliders[i]);
}

// The dialog element copies its record, so its pages do not depend on the description staying
// alive.
MenuElement* makeDialog(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuDialogElement(&menu, d.dialogs[i]);
}

MenuElement* makeCredits(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuCreditsElement(&menu, d.credits[i]);
}

// The variants of the button know their own first-release rule.
MenuElement* makeTimer(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuTimerElement(&menu, d.timers[i]);
}

// The flag is dropped here: Always in this kind's row states the rule, but it does not reach the
// constructor through this call.
MenuElement* makeExpansion(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuExpansionButtonElement(&menu, d.expansions[i]);
}

// The element's constructor hands a fixed false to its button base, which agrees with Never in the
// row.
MenuElement* makeKeyBind(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuKeyBindElement(&menu, d.keyBinds[i]);
}

MenuElement* makeCheckBox(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuCheckBox(&menu, d.checkBoxes[i]);
}

MenuElement* makeProfile(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuProfile(&menu, d.profiles[i]);
}

MenuElement* makeSplash(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuSplashElement(&menu, d.splashes[i]);
}

// Every number that may be present; the absent ones are not decoded.
void splashPictures(const MenuDescription&, u32, std::vector<std::string>& names) {
    // The list does not depend on the record, so a description with two splash records gets the
    // whole set of names twice.
    for (int n = 0; n < kSplashPictureCount; ++n) names.push_back(splashPictureName(n));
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
// Making this element also loads the shared survival save data, and deleting it destroys that
// data.
MenuElement* makeHighscoreTable(EntityMenu& menu, const MenuDescription& d, u32 i, bool) {
    return new MenuHighscoreTable(&menu, d.highscores[i]);
}

// Build order: maps first, the splash pictures last.
const MenuElementKind kKinds[] = {
    {"maps", FirstRelease::NotUsed, MENU_RECORD_COUNT(maps), makeMap},
    {"buttons", FirstRelease::FromMenu, MENU_RECORD_COUNT(buttons), makeButton},
    {"sliders", FirstRelease::NotUsed, MENU_RECORD_COUNT(sliders), makeSlider},
    {"sprites", FirstRelease::NotUsed, MENU_RECORD_COUNT(sprites), makeSprite, spritePictures},
    {"texts", FirstRelease::NotUsed, MENU_RECORD_COUNT(texts), makeText, textPictures},
    {"goldTexts", FirstRelease::NotUsed, MENU_RECORD_COUNT(goldTexts), makeGoldText},
    {"upgradeCosts", FirstRelease::NotUsed, MENU_RECORD_COUNT(upgradeCosts), makeUpgradeCost},
    {"achievements", FirstRelease::NotUsed, MENU_RECORD_COUNT(achievements), makeAchievement},
    {"dialogs", FirstRelease::NotUsed, MENU_RECORD_COUNT(dialogs), makeDialog},
    {"credits", FirstRelease::NotUsed, MENU_RECORD_COUNT(credits), makeCredits},
    {"upgradeLevels", FirstRelease::NotUsed, MENU_RECORD_COUNT(upgradeLevels), makeUpgradeLevel},
    {"highscores", FirstRelease::NotUsed, MENU_RECORD_COUNT(highscores), makeHighscoreTable},
    {"timers", FirstRelease::Always, MENU_RECORD_COUNT(timers), makeTimer},
    {"expansions", FirstRelease::Always, MENU_RECORD_COUNT(expansions), makeExpansion},
    {"keyBinds", FirstRelease::Never, MENU_RECORD_COUNT(keyBinds), makeKeyBind},
    {"checkBoxes", FirstRelease::Never, MENU_RECORD_COUNT(checkBoxes), makeCheckBox},
    {"profiles", FirstRelease::Always, MENU_RECORD_COUNT(profiles), makeProfile},
    {"splashes", FirstRelease::Never, MENU_RECORD_COUNT(splashes), makeSplash, splashPictures},
};

#undef MENU_RECORD_COUNT

} // namespace

// The span refers to a static array, so it stays valid for the whole run and the caller frees
// nothing.
std::span<const MenuElementKind> menuElementKinds() { return kKinds; }

// The background comes first, then the names by table row. A background, two sprites of which one
// has a still picture, and one text give three names: background, sprite, font.
std::vector<std::string> menuPictureNames(const MenuDescription& d) {
    std::vector<std::string> names;
    if (!d.backgroundImage.empty()) names.push_back(d.backgroundImage);
    for (const MenuElementKind& kind : kKinds) {
        // Rows that leave out the last member get null from its default initializer; their kinds
        // are skipped here.
        if (!kind.pictures) continue;
        for (u32 i = 0, n = kind.count(d); i < n; ++i) kind.pictures(d, i, names);
    }
    return names;
}

// NotUsed shares the default branch with Never. The false it yields has no effect, since the
// makers of those rows ignore the flag. A new rule that should answer true needs its own case.
bool firstReleaseFlag(FirstRelease rule, bool menuFlag) {
    switch (rule) {
    case FirstRelease::FromMenu: return menuFlag;
    case FirstRelease::Always: return true;
    default: return false;
    }
}

} // namespace qor
