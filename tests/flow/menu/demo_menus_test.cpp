// The demo's menus in the packed data.bin, taken as a whole: every menu source reads back
// whole; every action a menu names is one the menu context registers; every menu that an
// action, the game's code (the game context, the HUD, shops and triggers) or a level trigger
// names exists; each new game is preceded by its
// context mode; the title menus never unpause and every in-game menu has a way out; every
// picture, sound, font and text a menu names is in the archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/archive.h"
#include "engine/assets/localization_manager.h"
#include "engine/assets/reader.h"
#include "engine/render/anim_file.h"
#include "engine/render/png_image.h"
#include "flow/game/game_context.h"
#include "flow/hud/hud_map_button.h"
#include "flow/menu/menu_context.h"
#include "flow/menu/menu_description.h"
#include "tests/flow/menu/menu_switches.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/content_sources.h"
#include "world/level/level_file.h"
#include "world/objects/shop_point.h"

namespace {

// Source names are joined to this folder and ".bin" to form the archive member, so the keys of
// `menus` stay the bare names that actions and triggers use.
const std::string kMenuFolder = "game/data/compress/xml_bin/";

// Built from the whole byte range, so zero bytes inside a member do not cut it short. That lets
// the same helper serve the PNG headers and the Lua script.
std::string archiveText(const std::string& member) {
    const std::vector<u8> bytes = archiveBytes(member);
    return std::string(bytes.begin(), bytes.end());
}

// The width and height of a PNG member, from its header; 0 when it is not there.
std::pair<u32, u32> pngSize(const std::string& member) {
    const std::string bytes = archiveText(member);
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, then width and height of 4 bytes each. The width is thus at 16, the height at 20, and
    // 24 bytes are the least that hold both.
    if (bytes.size() < 24) return {0, 0};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // PNG stores its numbers high byte first: the bytes 0, 0, 1, 0 give 256. The bytes are read as
    // unsigned so that one of 128 or more does not become negative before the shift.
    auto word = [p](int at) {
        return (u32{p[at]} << 24) | (u32{p[at + 1]} << 16) | (u32{p[at + 2]} << 8) | u32{p[at + 3]};
    };
    return {word(16), word(20)};
}

// The context mode each new game needs before it: 0 campaign, 1 survival.
const std::map<std::string, int> kNewGames = {
    {"NewAdventureGame", 0},   {"NewWinterGame", 0},        {"NewSurvivalGame", 1},     {"NewSurvivalGameOne", 1},
    {"NewSurvivalGameTwo", 1}, {"NewSurvivalGameThree", 1}, {"NewSurvivalGameFour", 1}, {"NewSurvivalGameFive", 1},
};

// Menus the game's code opens by name: the first context, the in-game menu's start and its
// pause, start, shop, map, lose, credits and golem-dialog menus. Where the code names a menu
// by a constant or a function, the list takes it from there: the game context's in-game menu
// and its first shop page, the shop points' two shops and the HUD map button's two maps.
const char* const kTitleEntry = "splash_screen";
// Each name here must exist and is also a start of the in-game walk. A menu that only code opens
// has to be listed, or the test reports it as reached by nothing.
const char* const kInGameEntries[] = {
    qor::kInGameMenuName, "in_game_menu",     "ingame_start_screen", qor::kInGameMenuFirst,
    kUpgradeMenu,         kWinterUpgradeMenu, qor::mapMenuName(0),   qor::mapMenuName(1),
    "player_lose",        "credits",          "dialog_winter_12B"};

struct PackedMenus : ::testing::Test {
    // The names come from the source folder and the bytes from the packed archive, so the archive
    // path has to be set before the first reader is made. gtest builds a new fixture for each
    // test, so the menus are read again every time.
    void SetUp() override {
        setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin");
        for (const std::string& name : sourceNames("content/game/data/compress/xml_bin", ".menu.lua")) {
            auto m = std::make_unique<MenuDescription>();
            FS::ReaderFile reader((kMenuFolder + name + ".bin").c_str());
            try {
                m->read(reader);
                // The reader must stop exactly at the end of the member. Bytes left over mean that
                // the packed layout and `read` disagree, even though nothing was thrown.
                EXPECT_EQ(reader.tell(), reader.size()) << name;
            } catch (...) {
                // Catching here lets the remaining menus load and report their own failures. The
                // unread menu is dropped, so tests that look its name up will miss it too.
                ADD_FAILURE() << name << " does not read";
                continue;
            }
            menus[name] = std::move(m);
        }
    }
    void TearDown() override {
        // The archive path is process-wide, so it goes back to the default for tests that run
        // later. The loaded texts are dropped as well, as they came from this archive.
        LocalizationManager::deleteInstance();
        closeArchive();
        setArchivePath("data.bin");
    }

    /// Every action list of a menu, with whether a button-like element (a sender with
    /// arguments) runs it.
    static void forEachList(const MenuDescription& m, const std::function<void(const MenuActionList&, bool)>& f) {
        // Every list is visited, empty ones included. The tests see actions only through this
        // walk, so an element kind that gains an action list must be added here, or its menu
        // switches and its unregistered names go unnoticed.
        f(m.onShow, false);
        f(m.onHide, false);
        for (const auto& b : m.buttons) f(b.actions, true);
        for (const auto& s : m.sliders) f(s.actions, false);
        for (const auto& t : m.timers) f(t.button.actions, true);
        for (const auto& e : m.expansions) f(e.button.actions, true);
        for (const auto& k : m.keyBinds) f(k.button.actions, true);
        for (const auto& c : m.checkBoxes) f(c.button.actions, true);
        for (const auto& p : m.profiles) f(p.button.actions, true);
        // A splash has two lists, its own and its button's, and both are visited.
        for (const auto& s : m.splashes) {
            f(s.actions, false);
            f(s.button.actions, true);
        }
    }

    /// The menus an action list goes to.
    static std::vector<std::string> targets(const MenuActionList& list) {
        std::vector<std::string> out;
        for (const MenuActionRecord& a : list) {
            // Only LoadMenu carries its target as an argument; the other switches have a fixed
            // menu that `menuOfSwitch` looks up, with null for actions that are no switch. An
            // empty LoadMenu argument is kept, and so turns up as a missing menu.
            if (a.action == "LoadMenu") out.push_back(a.stringArg);
            if (const char* menu = menuOfSwitch(a.action)) out.push_back(menu);
        }
        return out;
    }

    /// The menus reachable from `from` by switches, not entering `stop`.
    std::set<std::string> closure(std::vector<std::string> from, const std::set<std::string>& stop) const {
        // The by-value `from` doubles as the stack of a depth-first walk. If a leads to b and b
        // back to a, then a is popped and pushes b, b pushes a again, and the second a is already
        // in `seen`, so the walk ends with both.
        std::set<std::string> seen;
        while (!from.empty()) {
            // Copied, not referenced: `pop_back` destroys the string, and the pushes below may
            // move the vector's storage.
            const std::string name = from.back();
            from.pop_back();
            // `stop` is tested first, so a stopped menu never enters the result, even when it is
            // one of the starting names.
            if (stop.count(name) || !seen.insert(name).second) continue;
            const auto m = menus.find(name);
            // A name without a menu stays in the result but leads nowhere; the existence check is
            // what reports it.
            if (m == menus.end()) continue;
            forEachList(*m->second, [&](const MenuActionList& list, bool) {
                for (const std::string& t : targets(list)) from.push_back(t);
            });
        }
        return seen;
    }

    // Collects the script paths of the message and dialog triggers from every packed level. They
    // are used as menu names unchanged, and repeats are kept because the callers only look them up
    // or put them into a set.
    std::vector<std::string> triggerMenus() const {
        std::vector<std::string> out;
        for (const std::string& level : sourceNames("content/game/data/levels", ".level.lua")) {
            FS::ReaderFile reader(("game/data/levels/" + level + ".level").c_str());
            LevelData data;
            LevelFile::read(reader, data);
            for (const auto& t : data.messageTriggers) out.push_back(t.scriptPath);
            for (const auto& t : data.dialogTriggers) out.push_back(t.scriptPath);
        }
        return out;
    }

    // Holds only the menus whose read did not throw, keyed by source name without folder or
    // extension.
    std::map<std::string, std::unique_ptr<MenuDescription>> menus;
};

TEST_F(PackedMenus, EveryActionIsRegisteredAndEveryNewGameFollowsItsContextMode) {
    std::set<std::string> registered;
    for (const auto& b : qor::MenuContext::actionBindings()) registered.insert(b.name);
    // A set drops repeated names, so this fails both when an action is added or removed and when
    // two bindings share a name. Adding an action means changing the number.
    ASSERT_EQ(registered.size(), 73u);
    // Without a lower bound, a wrong source folder would leave the loops below with nothing to
    // check and the test would pass.
    ASSERT_GT(menus.size(), 40u);
    for (const auto& [name, m] : menus) {
        forEachList(*m, [&](const MenuActionList& list, bool) {
            // Starts anew for each list, as a mode set by another button does not help this one.
            // SetNextContextMode with 1 followed by NewSurvivalGame compares 1 with 1; in the
            // reverse order the mode is still -1 and the check fails.
            int mode = -1;
            for (const MenuActionRecord& a : list) {
                EXPECT_TRUE(registered.count(a.action)) << name << ": " << a.action;
                if (a.action == "SetNextContextMode") mode = a.intArg;
                const auto g = kNewGames.find(a.action);
                if (g != kNewGames.end()) {
                    EXPECT_EQ(mode, g->second) << name << ": " << a.action;
                }
                if (a.action == "LoadMenu") {
                    EXPECT_FALSE(a.stringArg.empty()) << name;
                }
            }
        });
    }
}

TEST_F(PackedMenus, EveryNamedMenuExistsAndTitleAndInGameMenusLeaveAsTheyMust) {
    std::vector<std::string> named = triggerMenus();
    // Guards against the levels yielding no triggers, which would silently shrink the check.
    ASSERT_GE(named.size(), 2u);
    for (const char* code : kInGameEntries) named.push_back(code);
    named.push_back(kTitleEntry);
    for (const auto& [name, m] : menus)
        forEachList(*m, [&](const MenuActionList& list, bool) {
            for (const std::string& t : targets(list)) named.push_back(t);
        });
    for (const std::string& n : named) EXPECT_TRUE(menus.count(n)) << "no menu \"" << n << "\"";

    const std::set<std::string> title = closure({kTitleEntry}, {});
    std::vector<std::string> entries(std::begin(kInGameEntries), std::end(kInGameEntries));
    for (const std::string& t : triggerMenus()) entries.push_back(t);
    // With the title menus as the stop set, a link from the game back to the title does not pull
    // the title's menus in, so the two sets never overlap. An entry that the title also reaches
    // counts as a title menu only.
    const std::set<std::string> inGame = closure(entries, title);
    // These two show that the walk really followed switches from the splash screen and did not end
    // at its start.
    EXPECT_TRUE(title.count("main_menu"));
    EXPECT_TRUE(title.count("options_menu"));
    for (const auto& [name, m] : menus) {
        EXPECT_TRUE(title.count(name) || inGame.count(name)) << name << " is reached by nothing";
        // Gathered over all lists of the menu, so one button that leaves is enough, and a show or
        // hide list counts as well.
        bool unpauses = false, leaves = false;
        forEachList(*m, [&](const MenuActionList& list, bool) {
            for (const MenuActionRecord& a : list) {
                // AdvanceElement counts like Unpause: a dialog menu whose only action turns its
                // pages has a way out, and a title menu may contain neither.
                if (a.action == "Unpause" || a.action == "AdvanceElement") unpauses = true;
                if (kNewGames.count(a.action) || a.action == "QuitGame") leaves = true;
            }
            if (!targets(list).empty()) leaves = true;
        });
        if (title.count(name)) {
            EXPECT_FALSE(unpauses) << "title menu " << name << " unpauses";
        }
        // The empty menu is exempt because it is where Unpause leads: play is already going on,
        // and there is nothing to leave.
        if (inGame.count(name) && name != "empty_menu") {
            EXPECT_TRUE(unpauses || leaves) << "in-game menu " << name << " has no way out";
        }
    }
    EXPECT_TRUE(menus.at("empty_menu")->buttons.empty());
}

TEST_F(PackedMenus, EveryPictureSoundFontAndTextExists) {
    // Names are gathered first and looked up afterwards, so one used by many menus is checked and
    // reported once.
    std::set<std::string> pictures, animations, sounds, fonts, keys;
    auto sprite = [&](const MenuSpriteRecord& s) {
        if (s.image.empty()) return;
        // The animated flag decides how the name is read: an animation is named by its full
        // archive member, while a still picture is named without its ".png".
        if (s.layout.words[kLayoutSpriteAnimated]) animations.insert(s.image);
        else pictures.insert(s.image + ".png");
    };
    auto text = [&](const MenuTextRecord& t) {
        // A record with neither font nor key is an unused text. With a font but no key only the
        // font is checked; with a key but no font the empty font name is looked up and reported.
        if (t.fontName.empty() && t.textKey.empty()) return;
        fonts.insert(t.fontName);
        if (!t.textKey.empty()) keys.insert(t.textKey);
    };
    auto button = [&](const MenuButtonRecord& b) {
        sprite(b.picture);
        // A picture is drawn centred by its texture, whose sides are powers of two: a pictured
        // button's image is that texture exactly, so its body (the touch rectangle, drawn in
        // the image's middle) and the caption share one centre.
        const MenuSpriteRecord& p = b.picture;
        if (!p.image.empty() && !p.layout.words[kLayoutSpriteAnimated]) {
            const std::pair<u32, u32> size = pngSize(p.image + ".png");
            // A layout 200 wide, for example, needs a PNG 256 wide, the next power of two.
            EXPECT_EQ(nextPowerOfTwo(static_cast<u32>(p.layout.words[kLayoutSpriteWidth])), size.first) << p.image;
            EXPECT_EQ(nextPowerOfTwo(static_cast<u32>(p.layout.words[kLayoutSpriteHeight])), size.second) << p.image;
        }
        text(b.caption);
        if (!b.clickSound.empty()) sounds.insert(b.clickSound);
        for (const std::string* e : {&b.hoverInEffect, &b.hoverOutEffect, &b.idleEffect})
            if (!e->empty()) animations.insert(*e);
    };
    for (const auto& [name, m] : menus) {
        if (!m->backgroundImage.empty()) pictures.insert(m->backgroundImage + ".png");
        for (const auto& s : m->sprites) sprite(s);
        for (const auto& s : m->maps) sprite(s);
        for (const auto& t : m->texts) text(t);
        for (const auto& t : m->goldTexts) text(t);
        for (const auto& u : m->upgradeCosts) text(u.text);
        for (const auto& u : m->upgradeLevels) text(u.text);
        for (const auto& a : m->achievements) sprite(a.picture);
        for (const auto& h : m->highscores) text(h.text);
        for (const auto& b : m->buttons) button(b);
        for (const auto& t : m->timers) button(t.button);
        for (const auto& e : m->expansions) button(e.button);
        for (const auto& k : m->keyBinds) button(k.button);
        for (const auto& c : m->checkBoxes) button(c.button);
        for (const auto& p : m->profiles) button(p.button);
        for (const auto& s : m->splashes) button(s.button);
        for (const auto& s : m->sliders) {
            sprite(s.bar);
            sprite(s.knob);
            text(s.caption);
            // The bar's layout is as wide as its picture and 64 high, so a press's y + 32
            // lands on the picture.
            EXPECT_EQ(static_cast<u32>(s.bar.layout.words[kLayoutSpriteWidth]), pngSize(s.bar.image + ".png").first)
                << name;
            EXPECT_EQ(s.bar.layout.words[kLayoutSpriteHeight], 64) << name;
        }
        // Dialogs get no check for empty names: font, animation and both texts of each page are
        // required, so a blank one is looked up like any other.
        for (const auto& d : m->dialogs) {
            fonts.insert(d.fontName);
            animations.insert(d.animation);
            for (const auto& p : d.pages) {
                keys.insert(p.firstTextKey);
                keys.insert(p.secondTextKey);
            }
        }
        for (const auto& c : m->credits) {
            for (const auto& f : c.fonts) fonts.insert(f.fontName);
            for (const auto& l : c.lines) keys.insert(l.textKey);
        }
    }
    // The pictures the controls and the splash draw by their own names.
    for (const char* own : {"checkbox_active", "checkbox_deactive", "small_button_pre", "small_button_dep",
                            "large_button_pre", "large_button_dep"})
        pictures.insert(std::string("game/data/images/menus/") + own + ".png");
    for (int n = 1; n <= 3; ++n) pictures.insert("game/data/splash/" + std::to_string(n) + ".png");

    for (const std::string& p : pictures) EXPECT_TRUE(archiveHas(p)) << p;
    for (const std::string& a : animations) EXPECT_TRUE(archiveHas(a)) << a;
    for (const std::string& s : sounds) EXPECT_TRUE(archiveHas(s)) << s;
    for (const std::string& f : fonts) EXPECT_TRUE(archiveHas("game/data/images/font/" + f + ".font")) << "font " << f;
    // A loop over an empty set passes, so this makes sure that click sounds were found at all.
    EXPECT_FALSE(sounds.empty());
    LocalizationManager* texts = LocalizationManager::getInstance();
    // Each key must give a text in all six languages, 0 to 5. A null answer and an empty text both
    // fail.
    for (int language = 0; language < 6; ++language) {
        texts->loadLanguage(language);
        for (const std::string& k : keys) {
            const char* t = texts->getTextById(k.c_str());
            EXPECT_TRUE(t && *t) << "text " << k << " in language " << language;
        }
    }
}

TEST_F(PackedMenus, AchievementPagesShowEachAchievementOfTheScriptOnce) {
    const std::string script = archiveText("game/data/luascripts/achievements.lua");
    ASSERT_FALSE(script.empty());
    size_t declared = 0;
    // Counts an entry where the opening bracket and quote are followed by "= {" before the line
    // ends, as in ["Hunter"] = {. A mere use of the name on a line without "= {" is not counted.
    // On a last line without a newline `find` gives npos, which still compares as later.
    for (size_t at = script.find("[\""); at != std::string::npos; at = script.find("[\"", at + 1))
        if (script.find("\"]", at) != std::string::npos && script.find("= {", at) < script.find('\n', at)) ++declared;
    for (const char* prefix : {"achievement_menu", "ingame_achievement_menu"}) {
        // A multiset keeps repeats, so its size counts the rows shown; copying it into a set below
        // reveals a name shown twice.
        std::multiset<std::string> shown;
        for (int page = 1; page <= 7; ++page) {
            // The first page has no number: achievement_menu is followed by achievement_menu2 up
            // to achievement_menu7.
            const std::string name = page == 1 ? prefix : prefix + std::to_string(page);
            ASSERT_TRUE(menus.count(name)) << name;
            const MenuDescription& m = *menus.at(name);
            EXPECT_EQ(m.achievements.count(), 5u) << name;
            for (const auto& a : m.achievements) {
                shown.insert(a.achievementName);
                EXPECT_NE(script.find("[\"" + a.achievementName + "\"]"), std::string::npos) << a.achievementName;
            }
        }
        // Seven pages of five make 35. Since the names are distinct, each is found in the script,
        // and the script declares just as many, the pages and the script match one to one.
        EXPECT_EQ(shown.size(), 35u);
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size()) << "an achievement twice";
        EXPECT_EQ(shown.size(), declared);
    }
}

TEST_F(PackedMenus, DialogAndMapAnimationsHoldTheCompositionsTheirElementsPlay) {
    auto readAnim = [](const std::string& member) {
        FS::ReaderFile reader(member.c_str());
        AnimFile file;
        AnimFile::read(reader, file);
        return file;
    };
    std::set<std::string> dialogAnimations, mapAnimations;
    for (const auto& [name, m] : menus) {
        for (const auto& d : m->dialogs) {
            dialogAnimations.insert(d.animation);
            // The dialog turns its pages by a button over the whole screen.
            bool advances = false;
            // The button must carry this dialog's own id, as an AdvanceElement aimed at another
            // element would not turn its pages.
            for (const auto& b : m->buttons)
                for (const auto& a : b.actions)
                    if (a.action == "AdvanceElement" && a.intArg == d.id) advances = true;
            EXPECT_TRUE(advances) << name;
        }
        for (const auto& s : m->maps) mapAnimations.insert(s.image);
    }
    ASSERT_FALSE(dialogAnimations.empty());
    for (const std::string& member : dialogAnimations) {
        const AnimFile file = readAnim(member);
        // The highest index used below is pose 22 plus 2, that is 24, so 25 compositions are
        // needed before any is indexed.
        ASSERT_GE(file.compositions.count(), 25u) << member;
        EXPECT_GE(file.compositions[3].loop, 0);
        EXPECT_GE(file.compositions[4].loop, 0);
        // Each pose loops, and the two compositions after it are its one-time movements: pose 7
        // goes with 8 and 9. A `loop` of 0 or more marks a repeating composition, a negative one a
        // single run.
        for (int pose : {0, 7, 13, 16, 19, 22}) {
            EXPECT_GE(file.compositions[pose].loop, 0) << pose;
            // Entrances and exits play once, at a frame rate, so they end.
            for (int once : {pose + 1, pose + 2}) {
                EXPECT_LT(file.compositions[once].loop, 0) << once;
                EXPECT_GT(file.compositions[once].fps, 0) << once;
            }
        }
    }
    // One animation for each of the two maps that the HUD button opens.
    ASSERT_EQ(mapAnimations.size(), 2u);
    for (const std::string& member : mapAnimations) {
        const AnimFile file = readAnim(member);
        ASSERT_GE(file.compositions.count(), 1u);
        // One sign per level and the map behind them as the last layer.
        EXPECT_GE(file.compositions[0].layers.count(), 3u) << member;
    }
}

TEST_F(PackedMenus, EachShopSellsTheTwentyUpgradesOnceWithTheirPriceAndLevel) {
    for (const char* prefix : {"upgrade_menu_", "winter_upgrade_menu_"}) {
        std::multiset<u32> sold;
        for (int page = 1; page <= 3; ++page) {
            const std::string name = prefix + std::to_string(page);
            ASSERT_TRUE(menus.count(name)) << name;
            const MenuDescription& m = *menus.at(name);
            EXPECT_EQ(m.goldTexts.count(), 1u) << name;
            ASSERT_EQ(m.upgradeCosts.count(), m.upgradeLevels.count()) << name;
            std::set<u32> bought;
            for (const auto& b : m.buttons) {
                const MenuActionList& a = b.actions;
                // Buttons that sell nothing, such as page switches, are passed over. The count is
                // tested first because an empty list has no first action.
                if (a.count() == 0 || a[0].action != "SetUpgrade") continue;
                // Select, check the money, and buy only when it suffices.
                ASSERT_EQ(a.count(), 3u) << name;
                EXPECT_EQ(a[1].action, "CheckMoneyForUpgrade");
                EXPECT_EQ(a[2].action, "BuyUpgrade");
                // The condition is what protects the money: a conditional action is skipped when
                // the result before it is below 1, so a check that answers 0 stops the purchase.
                EXPECT_TRUE(a[2].conditional);
                bought.insert(static_cast<u32>(a[0].intArg));
            }
            for (u32 i = 0; i < m.upgradeCosts.count(); ++i) {
                // Prices and levels are parallel lists, so the same position must speak of the
                // same upgrade.
                EXPECT_EQ(m.upgradeCosts[i].upgradeIndex, m.upgradeLevels[i].upgradeIndex) << name;
                EXPECT_TRUE(bought.count(m.upgradeCosts[i].upgradeIndex)) << name;
                sold.insert(m.upgradeCosts[i].upgradeIndex);
            }
            // Every priced upgrade has a buy button by the check above; equal counts show that no
            // button sells an upgrade without a price.
            EXPECT_EQ(bought.size(), m.upgradeCosts.count()) << name;
        }
        EXPECT_EQ(sold.size(), 20u) << prefix;
        // Twenty rows over three pages, with each id from 0 to 19 exactly once, leave no room for
        // a repeat or a gap.
        for (u32 id = 0; id < 20; ++id) EXPECT_EQ(sold.count(id), 1u) << prefix << id;
    }
}

} // namespace
