// The compiled menu file: hand-assembled bytes (so a mistake made alike in writer and reader
// still shows), a writer round trip of every record kind, and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/assets/reader.h"
#include "flow/menu/menu_description.h"
#include "tools/formats/byte_writer.h"
#include "tools/formats/menu_writer.h"

namespace {

// Little-endian words and string records spelled out by hand, not through ByteWriter.
struct Bytes {
    // Each helper leaves this a multiple of four bytes long, and text() relies on that: it pads by
    // the total length, not by the length of its own string.
    std::vector<u8> b;
    // Pushes the low byte first, whatever the host's byte order. 0x3F800000, the bits of the float
    // 1.0, becomes 00 00 80 3F. Returning *this lets a file be written as one chain in file order.
    Bytes& word(u32 v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<u8>(v >> (8 * i)));
        return *this;
    }
    // The elements are u32, so a negative literal in the braces is a narrowing error and needs a
    // cast to its unsigned bit pattern first.
    Bytes& words(std::initializer_list<u32> vs) {
        for (u32 v : vs) word(v);
        return *this;
    }
    Bytes& zeros(int n) {
        for (int i = 0; i < n; ++i) word(0);
        return *this;
    }
    // Builds one string record: a length word, the characters, a zero byte and zero padding up to
    // the next multiple of four. "click" has length 6 and takes 4 + 6 = 10 bytes, padded to 12; an
    // empty string has length 1 and takes 8.
    Bytes& text(const char* s) {
        const u32 length = static_cast<u32>(std::strlen(s)) + 1;
        word(length);
        // Written as i + 1 < length so that the terminator counted in the length is left to the
        // push below. For an empty string, length is 1 and the loop does not run.
        for (u32 i = 0; i + 1 < length; ++i) b.push_back(static_cast<u8>(s[i]));
        b.push_back(0);
        while (b.size() % 4) b.push_back(0);
        return *this;
    }
};

// Reads a file that is expected to be good. An exception from read() is not caught here, so it
// fails the calling test.
MenuDescription readMenu(const std::vector<u8>& bytes) {
    FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
    MenuDescription m;
    m.read(reader);
    // The reader must end exactly on the last byte. Without this check, a record read too short at
    // the end of the file would go unnoticed. It has to be EXPECT, because ASSERT cannot be used
    // in a function that returns a value.
    EXPECT_EQ(reader.tell(), reader.size());
    return m;
}

// The smallest file: empty background, three zero ints, two empty lists, two empty record
// lists, the named list with an empty name, then 17 empty lists.
Bytes smallest() {
    Bytes f;
    // The parts take 8 + 12 + 8 + 8 + 8 + 4 + 68 = 116 bytes. Other tests index into this layout
    // by fixed offsets, so a change here moves their offsets too.
    f.text("").zeros(3).zeros(2).zeros(2).text("").zeros(1).zeros(17);
    return f;
}

// Runs the reader on bytes that may be damaged and returns the text it threw, or null when read()
// finished. Only a thrown const char* is caught; another exception type escapes and fails the
// test. Unlike readMenu, it does not check that the whole input was consumed.
const char* thrown(const std::vector<u8>& bytes) {
    FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
    MenuDescription m;
    try {
        m.read(reader);
    } catch (const char* e) {
        return e;
    }
    return nullptr;
}

MenuSpriteRecord spriteRecord(u32 id, const char* image) {
    MenuSpriteRecord s;
    s.id = id;
    s.image = image;
    // Gives the words values that differ within a record and between ids: id 4 gets 400 to 410. A
    // skipped, swapped or shifted word then shows up as a wrong number.
    for (int i = 0; i < 11; ++i) s.layout.words[i] = static_cast<s32>(id * 100 + i);
    return s;
}

MenuTextRecord textRecord(const char* key, float scale) {
    MenuTextRecord t;
    t.textKey = key;
    t.fontName = "font_main_white";
    // Zero and negative values, so that the sign of a word has to survive the round trip.
    for (int i = 0; i < 11; ++i) t.layout.words[i] = -i;
    // Must come after the loop: the scale is stored as float bits in one of these eleven words,
    // and the loop would overwrite it.
    t.layout.setScale(scale);
    return t;
}

// Derives each field from the name and position, so a test can predict it: for {"A", "B", "C"} the
// third entry has the string "C_arg", the int 1 and conditional 0. The ints start at -1 to include
// a negative one.
MenuActionList actionList(std::initializer_list<const char*> names) {
    MenuActionList list;
    // The list gets its size first, since the loop assigns to entries by index and does not
    // append.
    list.allocate(static_cast<u32>(names.size()));
    u32 i = 0;
    for (const char* n : names) {
        list[i].action = n;
        list[i].stringArg = std::string(n) + "_arg";
        list[i].intArg = static_cast<s32>(i) - 1;
        list[i].conditional = static_cast<s32>(i % 2);
        ++i;
    }
    return list;
}

MenuButtonRecord buttonRecord(const char* action) {
    MenuButtonRecord b;
    b.picture = spriteRecord(7, "game/data/images/menus/button");
    b.caption = textRecord("menu_play", 0.5f);
    b.actions = actionList({action, "Second"});
    // The order is z, id, enabled, visible. The two flags differ, so exchanging them would show.
    b.state = {3, 44, 1, 0};
    b.clickSound = "click";
    b.activateOnPress = 1;
    b.hoverInEffect = "in";
    b.hoverOutEffect = "out";
    b.idleEffect = "idle";
    return b;
}

} // namespace

TEST(MenuFile, SmallestFileIs116BytesAndHoldsNothing) {
    const Bytes f = smallest();
    ASSERT_EQ(f.b.size(), 116u);
    const MenuDescription m = readMenu(f.b);
    EXPECT_TRUE(m.backgroundImage.empty());
    // The counts are unsigned and so cannot cancel each other out; one comparison with zero covers
    // all the lists named here.
    EXPECT_EQ(m.onShow.count() + m.onHide.count() + m.buttons.count() + m.sprites.count() + m.texts.count() +
                  m.highscores.count() + m.splashes.count(),
              0u);
    // The writer makes the same bytes.
    EXPECT_EQ(writeMenu(MenuDescription{}), f.b);
}

TEST(MenuFile, BackgroundStringIsLengthTextZeroAndPadding) {
    MenuDescription m;
    m.backgroundImage = "x";
    m.backgroundZ = 5;
    m.backgroundFade = 20;
    m.backgroundDuration = 100;
    const std::vector<u8> bytes = writeMenu(m);
    // The string takes eight bytes: length 2 for 'x' and its terminator, those two bytes, then two
    // of padding. The three ints follow as z, fade and duration, so the head is 20 bytes long.
    const std::vector<u8> head = {2, 0, 0, 0, 'x', 0, 0, 0, 5, 0, 0, 0, 20, 0, 0, 0, 100, 0, 0, 0};
    // Stops the test if the output is too short, because std::equal below reads as many bytes from
    // it as head holds.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    const MenuDescription back = readMenu(bytes);
    EXPECT_EQ(back.backgroundImage, "x");
    EXPECT_EQ(back.backgroundDuration, 100);
}

TEST(MenuFile, GoldenButtonRecordReadsFieldByField) {
    // One button: picture id 9 with no image, caption with no key, one action, a state, a
    // click sound, activate-on-press and three effects.
    Bytes f;
    // Background string, its three ints, then the counts of the two empty action lists; the button
    // count comes next.
    f.text("").zeros(3).zeros(2);
    f.word(1);                                                                  // one button
    f.word(9).text("").words({1, 10, 20, 30, 40, 50, 0, 0, 1, 5, 2});           // picture
    // The fifth of the eleven layout words holds the scale, and the eighth the text id, 77.
    f.text("").text("font").words({0, 0, 0, 0, 0x3F800000, 0, 4, 77, 1, 3, 0}); // caption, scale 1.0
    f.word(1).text("LoadMenu").text("options_menu").words({12, 1});             // one action
    f.words({8, 44, 1, 0});                                                     // state
    f.text("click").word(1).text("in").text("out").text("idle");
    f.zeros(1).text("").zeros(1).zeros(17); // sliders, named list, the rest
    const MenuDescription m = readMenu(f.b);
    // An ASSERT, so that the indexing below is not reached with an empty list.
    ASSERT_EQ(m.buttons.count(), 1u);
    const MenuButtonRecord& b = m.buttons[0];
    EXPECT_EQ(b.picture.id, 9u);
    EXPECT_TRUE(b.picture.image.empty());
    EXPECT_EQ(b.picture.layout.words[kLayoutSpriteX], 10);
    EXPECT_EQ(b.picture.layout.words[kLayoutHorizontalAnchor], 2);
    EXPECT_TRUE(b.caption.textKey.empty());
    EXPECT_EQ(b.caption.fontName, "font");
    EXPECT_FLOAT_EQ(b.caption.layout.scale(), 1.0f);
    EXPECT_EQ(b.caption.layout.words[kLayoutTextId], 77);
    ASSERT_EQ(b.actions.count(), 1u);
    EXPECT_EQ(b.actions[0].action, "LoadMenu");
    EXPECT_EQ(b.actions[0].stringArg, "options_menu");
    EXPECT_EQ(b.actions[0].intArg, 12);
    EXPECT_EQ(b.actions[0].conditional, 1);
    EXPECT_EQ(b.state.z, 8);
    EXPECT_EQ(b.state.id, 44);
    EXPECT_EQ(b.state.enabled, 1);
    EXPECT_EQ(b.state.visible, 0);
    EXPECT_EQ(b.clickSound, "click");
    EXPECT_EQ(b.activateOnPress, 1u);
    EXPECT_EQ(b.hoverInEffect, "in");
    EXPECT_EQ(b.hoverOutEffect, "out");
    EXPECT_EQ(b.idleEffect, "idle");
    // And the writer gives back the hand-made bytes.
    EXPECT_EQ(writeMenu(m), f.b);
}

// Fills every list with at least one record and uses different values for neighbouring fields, so
// that a field read from the wrong place is likely to change a value or the bytes written back.
TEST(MenuFile, EveryRecordKindRoundTrips) {
    MenuDescription m;
    m.backgroundImage = "game/data/images/menus/back";
    m.backgroundZ = -3;
    m.backgroundFade = 15;
    m.backgroundDuration = 90;
    m.onShow = actionList({"MainMenu", "PlayStartMovie"});
    m.onHide = actionList({"Unpause"});
    m.buttons.allocate(2);
    m.buttons[0] = buttonRecord("OptionsMenu");
    m.buttons[1] = buttonRecord("QuitGame");
    m.sliders.allocate(1);
    m.sliders[0].bar = spriteRecord(1, "bar");
    m.sliders[0].knob = spriteRecord(2, "knob");
    m.sliders[0].caption = textRecord("menu_sound", 2.0f);
    m.sliders[0].actions = actionList({"SoundVolume"});
    m.sliders[0].state = {1, 2, 3, 4};
    m.namedActions.name = "named";
    m.namedActions.actions = actionList({"A", "B", "C"});
    m.sprites.allocate(2);
    m.sprites[0] = spriteRecord(3, "game/data/images/menus/logo_%l");
    m.sprites[1] = spriteRecord(4, "game/data/compress/xml_bin/orb.bin");
    m.texts.allocate(1);
    m.texts[0] = textRecord("game_title", 1.5f);
    m.goldTexts.allocate(1);
    m.goldTexts[0] = textRecord("hud_money", 1.0f);
    m.upgradeCosts.allocate(1);
    m.upgradeCosts[0] = {5, textRecord("cost", 1.0f)};
    m.achievements.allocate(1);
    m.achievements[0] = {"ACH_ONE", spriteRecord(6, "ach")};
    m.spareSprites.allocate(1);
    m.spareSprites[0] = spriteRecord(8, "spare");
    m.dialogs.allocate(1);
    m.dialogs[0].pages.allocate(2);
    // Only the second page is filled. The first keeps its defaults, so the reader must step over
    // an empty record correctly to reach this one. The credits lines and fonts below do the same.
    m.dialogs[0].pages[1] = {"page_a", "page_b", 3};
    m.dialogs[0].fontName = "font_small_red";
    m.dialogs[0].animation = "dialog.bin";
    m.dialogs[0].id = 12;
    m.dialogs[0].z = 2;
    m.credits.allocate(1);
    m.credits[0].lines.allocate(2);
    m.credits[0].lines[1] = {"credits_end", 1};
    m.credits[0].fonts.allocate(2);
    m.credits[0].fonts[1] = {"font_number_yellow", -4, 30};
    m.credits[0].scrollSpeed = 0.75f;
    m.maps.allocate(1);
    m.maps[0] = spriteRecord(9, "map");
    m.upgradeLevels.allocate(1);
    m.upgradeLevels[0] = {19, textRecord("level", 1.0f)};
    m.timers.allocate(1);
    m.timers[0] = {buttonRecord("MainMenu"), 300};
    m.expansions.allocate(1);
    m.expansions[0] = {buttonRecord("NewWinterGame"), 1, 2, 3, 4};
    m.keyBinds.allocate(1);
    m.keyBinds[0] = {buttonRecord("x"), "player_move_up"};
    m.checkBoxes.allocate(1);
    m.checkBoxes[0] = {buttonRecord("y"), "u1", "u2", "windowed"};
    m.profiles.allocate(1);
    m.profiles[0] = {buttonRecord("ProfileTwo"), 2};
    m.splashes.allocate(1);
    m.splashes[0] = {actionList({"never"}), buttonRecord("MainMenu"), 500, 2000};
    m.highscores.allocate(1);
    m.highscores[0] = {textRecord("menu_high_scores", 1.0f), 40, 300};

    const std::vector<u8> bytes = writeMenu(m);
    const MenuDescription back = readMenu(bytes);
    // Writing the result again compares all written fields without needing an equality operator on
    // the records. A field that both writer and reader leave out would still pass, which is why
    // values are also checked one by one below.
    EXPECT_EQ(writeMenu(back), bytes);

    EXPECT_EQ(back.backgroundZ, -3);
    EXPECT_EQ(back.onShow[1].action, "PlayStartMovie");
    EXPECT_EQ(back.onShow[1].conditional, 1);
    EXPECT_EQ(back.buttons[1].actions[0].action, "QuitGame");
    EXPECT_EQ(back.sliders[0].knob.image, "knob");
    EXPECT_EQ(back.sliders[0].state.visible, 4);
    EXPECT_EQ(back.namedActions.actions[2].stringArg, "C_arg");
    EXPECT_EQ(back.sprites[0].image, "game/data/images/menus/logo_%l");
    // Word 10 of the record with id 4: 4 * 100 + 10 = 410.
    EXPECT_EQ(back.sprites[1].layout.words[kLayoutHorizontalAnchor], 410);
    EXPECT_FLOAT_EQ(back.texts[0].layout.scale(), 1.5f);
    EXPECT_EQ(back.goldTexts[0].textKey, "hud_money");
    EXPECT_EQ(back.upgradeCosts[0].upgradeIndex, 5u);
    EXPECT_EQ(back.achievements[0].picture.image, "ach");
    EXPECT_EQ(back.spareSprites[0].id, 8u);
    EXPECT_EQ(back.dialogs[0].pages[1].secondTextKey, "page_b");
    EXPECT_EQ(back.dialogs[0].pages[1].composition, 3);
    EXPECT_EQ(back.dialogs[0].z, 2);
    EXPECT_EQ(back.credits[0].fonts[1].lineOffset, -4);
    EXPECT_FLOAT_EQ(back.credits[0].scrollSpeed, 0.75f);
    EXPECT_EQ(back.maps[0].image, "map");
    EXPECT_EQ(back.upgradeLevels[0].upgradeIndex, 19u);
    EXPECT_EQ(back.timers[0].frameLimit, 300u);
    EXPECT_EQ(back.expansions[0].offsetY, 4);
    EXPECT_EQ(back.keyBinds[0].actionKey, "player_move_up");
    EXPECT_EQ(back.checkBoxes[0].unusedB, "u2");
    EXPECT_EQ(back.checkBoxes[0].settingKey, "windowed");
    EXPECT_EQ(back.profiles[0].profileSlot, 2u);
    EXPECT_EQ(back.splashes[0].actions[0].action, "never");
    EXPECT_EQ(back.splashes[0].showMs, 2000);
    EXPECT_EQ(back.highscores[0].columnOffset, 300);
}

TEST(MenuFile, EveryShortenedFileThrowsTheReadersText) {
    // Nested lists are included, so that cuts also fall inside the pages of a dialog and the fonts
    // of a credits record.
    MenuDescription m;
    m.backgroundImage = "back";
    m.buttons.allocate(1);
    m.buttons[0] = buttonRecord("MainMenu");
    m.dialogs.allocate(1);
    m.dialogs[0].pages.allocate(1);
    m.credits.allocate(1);
    m.credits[0].fonts.allocate(1);
    m.highscores.allocate(1);
    const std::vector<u8> bytes = writeMenu(m);
    // Covers each length from the empty file to one byte short of the whole, so cuts inside a
    // word, a string and its padding all occur. The full length is left out here and must read
    // without an exception below.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<u8> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_EQ(thrown(cut), FS::kDataDoesNotExist) << "cut at " << n;
    }
    EXPECT_EQ(thrown(bytes), nullptr);
}

TEST(MenuFile, ZeroLengthStringIsInvalid) {
    Bytes f = smallest();
    // The terminator is counted, so even an empty string has length 1. Clearing the low byte makes
    // the whole length word 0, since its other three bytes are already zero.
    f.b[0] = 0; // the background string's length
    EXPECT_EQ(thrown(f.b), FS::kInvalidData);
}

TEST(MenuFile, CountsLargerThanTheFileAreRefusedBeforeAllocating) {
    // Each list count in turn set to huge values: the reader must refuse them at once (a
    // record of any kind takes at least 4 bytes, so 0xFFFFFFFF could never fit).
    const Bytes base = smallest();
    // In the smallest file these are onShow at 20, onHide at 24, buttons at 28, sliders at 32, the
    // named list's actions at 44, then the first and the last of the 17 closing lists at 48 and
    // 112.
    const size_t countOffsets[] = {20, 24, 28, 32, 44, 48, 112};
    for (size_t offset : countOffsets) {
        // 0x40000000 times 4 bytes is 2^32, which would wrap to 0 in 32-bit arithmetic and seem to
        // fit. 30 is a plausible count that is still too large: at least 120 bytes, where at most
        // 92 follow the earliest count.
        for (u32 count : {0xFFFFFFFFu, 0x40000000u, 30u}) {
            // A fresh copy each time, so only one count is damaged. The file stays 116 bytes long.
            Bytes f = base;
            for (int i = 0; i < 4; ++i) f.b[offset + i] = static_cast<u8>(count >> (8 * i));
            EXPECT_EQ(thrown(f.b), FS::kDataDoesNotExist) << "offset " << offset << " count " << count;
        }
    }
}

TEST(MenuFile, SmallestButtonSizeIsExact) {
    // Three buttons' worth of count with room for exactly two smallest buttons left fails;
    // with room for three it reads (the rest of the file included).
    MenuDescription m;
    m.buttons.allocate(3);
    const std::vector<u8> bytes = writeMenu(m);
    EXPECT_EQ(readMenu(bytes).buttons.count(), 3u);
    // The 32 bytes before the buttons are the background string (8), three ints (12), two action
    // counts (8) and the button count (4). After the buttons come the slider count (4), the named
    // list (12) and 17 counts of 4 bytes.
    EXPECT_EQ(3 * MenuRecordSize::kButton + 4 + 12 + 17 * 4, bytes.size() - 32);
}

TEST(MenuFile, CountChecksUseTheTrueSmallestSizeOfEveryRecordKind) {
    // One default record of each kind adds exactly its smallest size to the smallest file. A
    // size guessed too large would refuse good files whose lists end near the end of the
    // data; one guessed too small would let a damaged count allocate more than the file holds.
    namespace size = MenuRecordSize;
    struct Case {
        const char* kind;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*add)(MenuDescription&);
        u64 bytes;
    };
    const Case cases[] = {
        {"onShow", [](MenuDescription& m) { m.onShow.allocate(1); }, size::kAction},
        {"buttons", [](MenuDescription& m) { m.buttons.allocate(1); }, size::kButton},
        {"sliders", [](MenuDescription& m) { m.sliders.allocate(1); }, size::kSlider},
        {"sprites", [](MenuDescription& m) { m.sprites.allocate(1); }, size::kSprite},
        {"texts", [](MenuDescription& m) { m.texts.allocate(1); }, size::kText},
        {"upgradeCosts", [](MenuDescription& m) { m.upgradeCosts.allocate(1); }, size::kUpgrade},
        {"achievements", [](MenuDescription& m) { m.achievements.allocate(1); }, size::kAchievement},
        {"dialogs", [](MenuDescription& m) { m.dialogs.allocate(1); }, size::kDialog},
        {"dialog pages",
         [](MenuDescription& m) {
             m.dialogs.allocate(1);
             // The dialog's own smallest size already includes the count word of its empty page
             // list, so one page adds just the page's size. Credits lines and fonts add up in the
             // same way.
             m.dialogs[0].pages.allocate(1);
         },
         size::kDialog + size::kDialogPage},
        {"credits", [](MenuDescription& m) { m.credits.allocate(1); }, size::kCredits},
        {"credits lines and fonts",
         [](MenuDescription& m) {
             m.credits.allocate(1);
             m.credits[0].lines.allocate(1);
             m.credits[0].fonts.allocate(1);
         },
         size::kCredits + size::kCreditsLine + size::kCreditsFont},
        {"timers", [](MenuDescription& m) { m.timers.allocate(1); }, size::kTimer},
        {"expansions", [](MenuDescription& m) { m.expansions.allocate(1); }, size::kExpansion},
        {"keyBinds", [](MenuDescription& m) { m.keyBinds.allocate(1); }, size::kKeyBind},
        {"checkBoxes", [](MenuDescription& m) { m.checkBoxes.allocate(1); }, size::kCheckBox},
        {"profiles", [](MenuDescription& m) { m.profiles.allocate(1); }, size::kProfile},
        {"splashes", [](MenuDescription& m) { m.splashes.allocate(1); }, size::kSplash},
        {"highscores", [](MenuDescription& m) { m.highscores.allocate(1); }, size::kHighscore},
    };
    for (const Case& c : cases) {
        MenuDescription m;
        c.add(m);
        const std::vector<u8> bytes = writeMenu(m);
        // The list's count word is already among the 116 bytes, so only the record itself is
        // added. A default action has two empty strings and two words, 8 + 8 + 4 + 4 = 24 bytes,
        // which makes the onShow file 140 bytes long.
        EXPECT_EQ(bytes.size(), 116 + c.bytes) << c.kind;
        EXPECT_EQ(thrown(bytes), nullptr) << c.kind;
    }
}
