// The menu source kind: a "*.menu.lua" table compiles into the menu file the reader takes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/archive.h"
#include "engine/assets/localization_manager.h"
#include "engine/assets/reader.h"
#include "flow/menu/menu_description.h"
#include "tests/support/archive_fixture.h"
#include "tools/pack/source_kind.h"

namespace {

// Runs the source kind chosen for the name "screen.menu.lua" over the given Lua text and reads the
// one member it yields back with the game's own reader. Nothing is caught here, so an exception
// thrown while compiling reaches the calling test, which is how the refusal test sees it.
MenuDescription compile(const std::string& code) {
    TempDir dir;
    const dvpack::SourceKind* kind = dvpack::findSourceKind("screen.menu.lua");
    EXPECT_NE(kind, nullptr);
    dvpack::Source source{dir.writeFile("screen.menu.lua", code), dir.path(), "screen.bin"};
    std::vector<dvpack::Member> out;
    kind->compile(source, out);
    EXPECT_EQ(out.size(), 1u);
    // at(0) throws std::out_of_range on an empty list. That is a logic_error and not a
    // runtime_error, so a compile that yields nothing can't pass for a refusal.
    EXPECT_EQ(out.at(0).name, "screen.bin");
    FS::ReaderBuffer reader(out.at(0).bytes.data(), static_cast<u32>(out.at(0).bytes.size()), false);
    MenuDescription m;
    m.read(reader);
    // The menu must use up the member to its last byte; a field written but not read, or the
    // reverse, would shift this position.
    EXPECT_EQ(reader.tell(), reader.size());
    return m;
}

} // namespace

// One table that fills most kinds of record, so names, defaults and numbers are all checked after
// a full trip through the binary form.
TEST(MenuSource, CompilesBackgroundActionsSpritesTextsAndButtons) {
    const MenuDescription m = compile(R"(
        return {
          background = { image = "game/data/images/menus/back", fade = 20, duration = 100, z = 2 },
          onShow = { { "PlayStartMovie" }, { "EnableElement", int = 4, conditional = true } },
          sprites = { { id = 3, image = "logo", x = -100, y = 40, width = 200, height = 50,
                        horizontal = "centre", vertical = "bottom", visible = false } },
          texts = { { key = "game_title", font = "font_main_white", x = 10, y = -30, wrap = 400,
                      scale = 1.5, align = "centre", id = 9, horizontal = "right", vertical = 4 } },
          buttons = { { caption = { key = "menu_play" }, actions = { { "LoadMenu", string = "options_menu" } },
                        state = { id = 5 }, clickSound = "click", onPress = true } },
          profiles = { { button = { clickSound = "c" }, slot = 2 } },
        })");
    EXPECT_EQ(m.backgroundImage, "game/data/images/menus/back");
    EXPECT_EQ(m.backgroundFade, 20);
    EXPECT_EQ(m.backgroundDuration, 100);
    EXPECT_EQ(m.backgroundZ, 2);
    ASSERT_EQ(m.onShow.count(), 2u);
    EXPECT_EQ(m.onShow[0].action, "PlayStartMovie");
    // The action's name is the entry's first unnamed value, while its arguments are named fields:
    // int = 4 lands in intArg and conditional = true becomes 1.
    EXPECT_EQ(m.onShow[1].intArg, 4);
    EXPECT_EQ(m.onShow[1].conditional, 1);
    ASSERT_EQ(m.sprites.count(), 1u);
    const MenuSpriteRecord& s = m.sprites[0];
    EXPECT_EQ(s.id, 3u);
    EXPECT_EQ(s.layout.words[kLayoutSpriteX], -100);
    EXPECT_EQ(s.layout.words[kLayoutSpriteWidth], 200);
    // Anchor names turn into numbers in the layout words: "centre" across is 2 and "bottom" is 5.
    EXPECT_EQ(s.layout.words[kLayoutHorizontalAnchor], 2);
    EXPECT_EQ(s.layout.words[kLayoutVerticalAnchor], 5);
    EXPECT_EQ(s.layout.words[kLayoutVisible], 0);
    ASSERT_EQ(m.texts.count(), 1u);
    const MenuTextRecord& t = m.texts[0];
    EXPECT_EQ(t.layout.words[kLayoutTextX], 10);
    EXPECT_EQ(t.layout.words[kLayoutTextWrapWidth], 400);
    EXPECT_FLOAT_EQ(t.layout.scale(), 1.5f);
    // The text's align has its own numbering: "centre" gives 4 here but 2 as a horizontal anchor.
    EXPECT_EQ(t.layout.words[kLayoutTextAlign], 4);
    EXPECT_EQ(t.layout.words[kLayoutTextId], 9);
    EXPECT_EQ(t.layout.words[kLayoutHorizontalAnchor], 1);
    // An anchor may also be given as a plain number, which is stored unchanged.
    EXPECT_EQ(t.layout.words[kLayoutVerticalAnchor], 4);
    // The text names no visible field, so 1 is the default; the sprite above needs visible = false
    // to get 0.
    EXPECT_EQ(t.layout.words[kLayoutVisible], 1);
    ASSERT_EQ(m.buttons.count(), 1u);
    EXPECT_EQ(m.buttons[0].caption.textKey, "menu_play");
    EXPECT_EQ(m.buttons[0].actions[0].stringArg, "options_menu");
    EXPECT_EQ(m.buttons[0].state.id, 5);
    // The state table sets only id, and enabled still comes out as 1.
    EXPECT_EQ(m.buttons[0].state.enabled, 1);
    EXPECT_EQ(m.buttons[0].activateOnPress, 1u);
    ASSERT_EQ(m.profiles.count(), 1u);
    EXPECT_EQ(m.profiles[0].profileSlot, 2u);
    EXPECT_EQ(m.profiles[0].button.clickSound, "c");
}

// Each table is wrong in a single place, so a table that compiles points at the one check that is
// lacking.
TEST(MenuSource, RefusesTyposAndBadValues) {
    const char* bad[] = {
        "return { sprite = {} }",                                     // unknown top-level field
        "return { sprites = { { imag = 'x' } } }",                    // unknown record field
        "return { texts = { { vertical = 'middle' } } }",             // unknown anchor name
        "return { onShow = { { 'A', 'B' } } }",                       // two names in one action
        "return { credits = { { lines = { { 'x', font = 1 } } } } }", // font index past the list
        "return { profiles = { { slot = 4 } } }",                     // slot outside 1 to 3
    };
    for (const char* code : bad) EXPECT_THROW(compile(code), std::runtime_error) << code;
}

// Reads the real packed menus, not a fixture, and follows the names inside them to the pictures,
// fonts and texts they need.
TEST(DemoMenus, SplashAndMainMenuReadWholeFromTheBuiltArchive) {
    // The path has to be set before loadLanguage, which takes its texts from the archive.
    setArchivePath((std::filesystem::path(DRAVOLIN_BINARY_DIR) / "data.bin").string());
    LocalizationManager::getInstance()->loadLanguage(0);
    for (const char* name : {"splash_screen", "main_menu"}) {
        FS::ReaderFile reader((std::string("game/data/compress/xml_bin/") + name + ".bin").c_str());
        MenuDescription m;
        ASSERT_NO_THROW(m.read(reader)) << name;
        // A read that doesn't throw may still stop short, so the end position is checked as well.
        EXPECT_EQ(reader.tell(), reader.size()) << name;
        EXPECT_FALSE(m.backgroundImage.empty()) << name;
        EXPECT_GT(m.sprites.count(), 0u) << name;
        EXPECT_GT(m.texts.count(), 0u) << name;
        // Every picture and font the menu names is in the archive.
        EXPECT_NE(getFileData((m.backgroundImage + ".png").c_str()), nullptr) << m.backgroundImage;
        // Menus store picture names without an extension; ".png" is added for the lookup.
        for (const MenuSpriteRecord& s : m.sprites)
            EXPECT_NE(getFileData((s.image + ".png").c_str()), nullptr) << s.image;
        for (const MenuTextRecord& t : m.texts) {
            EXPECT_NE(getFileData(("game/data/images/font/" + t.fontName + ".font").c_str()), nullptr) << t.fontName;
            EXPECT_NE(LocalizationManager::getInstance()->getTextById(t.textKey.c_str()), nullptr) << t.textKey;
        }
    }
    // The language manager and the archive outlive a single test, so both are dropped and the
    // default path is put back for the tests that follow.
    LocalizationManager::deleteInstance();
    closeArchive();
    setArchivePath("data.bin");
}
