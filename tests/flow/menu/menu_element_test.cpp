// The arithmetic of the plain menu elements and the element base's press delay; the
// elements themselves, which need textures and fonts, are in menu_elements_gltest.cpp.
#include <gtest/gtest.h>

#include <climits>

#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_background_element.h"
#include "flow/menu/menu_element.h"
#include "flow/menu/menu_sprite_element.h"
#include "flow/menu/menu_text_element.h"

using namespace qor;

TEST(MenuAnchors, PlaceAgainstTheLogicalScreen) {
    struct Case {
        s32 value, anchor;
        int x, y;
    };
    const Case cases[] = {
        // Horizontal: 0 left, 1 right, 2 centre; vertical: 3 top, 4 centre, 5 bottom.
        {-50, 0, -50, -50},
        {-50, 1, 974, -50},
        {-50, 2, 462, -50},
        {-50, 3, -50, -50},
        {-50, 4, -50, 334},
        {-50, 5, -50, 718},
        {10, -1, 10, 10},
        {10, 99, 10, 10},
        // Values near the int range saturate instead of wrapping.
        {INT_MAX, 1, INT_MAX, INT_MAX},
        {INT_MAX, 5, INT_MAX, INT_MAX},
        {INT_MIN, 2, INT_MIN + 512, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(anchoredX(c.value, c.anchor), c.x) << c.value << " anchor " << c.anchor;
        EXPECT_EQ(anchoredY(c.value, c.anchor), c.y) << c.value << " anchor " << c.anchor;
    }
}

TEST(MenuElementBase, PressesCountOnlyAfter25Updates) {
    EntityMenu menu("none.bin", MenuDescription{}, false);
    auto* e = new MenuElement(&menu);
    menu.addElement(e);
    for (int i = 0; i < 25; ++i) {
        menu.update();
        e->onTouchDown(1, 1);
        EXPECT_EQ(e->pressed, 0) << i;
        EXPECT_EQ(menu.activeElement, nullptr);
    }
    menu.update();
    e->onTouchDown(1, 1);
    EXPECT_EQ(e->pressed, 1);
    EXPECT_EQ(menu.activeElement, e);
    // A release clears the menu's active element; the element stays pressed.
    e->onTouchUp(1, 1);
    EXPECT_EQ(menu.activeElement, nullptr);
    EXPECT_EQ(e->pressed, 1);
    // The counter stops at 30.
    for (int i = 0; i < 10; ++i) menu.update();
    EXPECT_EQ(e->appearCounter, MenuElement::kAppearLimit);
}

TEST(MenuElementBase, VisibleAndEnabledAreSeparateFlags) {
    MenuElement e(nullptr);
    e.setEnabled(false);
    EXPECT_EQ(e.visible, 1);
    EXPECT_EQ(e.enabled, 0);
    e.setVisible(false);
    e.setEnabled(true);
    EXPECT_EQ(e.visible, 0);
    EXPECT_EQ(e.enabled, 1);
    EXPECT_TRUE(e.isIdle());
}

TEST(MenuBackground, AlphaFadesInHoldsAndFadesOut) {
    struct Case {
        int frame, duration, fade;
        float alpha;
    };
    const Case
        cases[] =
            {
                {0, 0, 20, 1.0f},     {5000, 0, 20, 1.0f}, // duration 0: always opaque
                {0, 100, 20, 0.0f},   {10, 100, 20, 0.5f},  {20, 100, 20, 1.0f},
                {79, 100, 20, 1.0f},  {80, 100, 20, 1.0f},  {90, 100, 20, 0.5f},
                {99, 100, 20, 0.05f}, {100, 100, 20, 0.0f}, {250, 100, 20, 0.0f}, // gone from the duration on
                {3, 10, 0, 1.0f},                                                 // no fade: opaque until the end
                {5, 10, 20, 0.25f}, // a fade longer than the show only fades in
            };
    for (const Case& c : cases)
        EXPECT_NEAR(backgroundAlpha(c.frame, c.duration, c.fade), c.alpha, 1e-6f)
            << c.frame << "/" << c.duration << "/" << c.fade;
}

TEST(MenuSpriteNames, PercentLBecomesTheLanguageCode) {
    EXPECT_EQ(localizedImageName("game/data/images/menus/title_%l", "de"), "game/data/images/menus/title_de");
    EXPECT_EQ(localizedImageName("%l/%l", "ja"), "ja/%l");
    EXPECT_EQ(localizedImageName("plain", "fr"), "plain");
    EXPECT_EQ(localizedImageName("%", "fr"), "%");
}

TEST(MenuTextPages, AchievementPageKeysShowTheirCounter) {
    const char* shown[] = {"6/7", "1/7", "2/7", "3/7", "4/7", "5/7", "7/7"};
    for (int page = 1; page <= 7; ++page)
        EXPECT_EQ(achievementPageCounter("ACHIEVEMENT_PAGE" + std::to_string(page)), shown[page - 1]);
    EXPECT_EQ(achievementPageCounter("ACHIEVEMENT_PAGE8"), "");
    EXPECT_EQ(achievementPageCounter("achievement_page1"), "");
}
