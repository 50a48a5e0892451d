// The menu elements that show the player's state: what the gold, upgrade cost and level,
// achievement, high-score and map elements draw, read from the player, the game context in
// play (its index, its HUD's money counter, its upgrade table) and the save files. Fonts are
// swapped for recording ones, so each test sees the texts and where they go.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/localization_manager.h"
#include "engine/assets/reader.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/anim_cache.h"
#include "engine/render/anim_file.h"
#include "engine/render/raster_font.h"
#include "flow/game/context_manager.h"
#include "flow/hud/hud_money_counter.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_highscore_table.h"
#include "flow/menu/menu_map_element.h"
#include "flow/menu/menu_player_achivements.h"
#include "flow/menu/menu_player_data.h"
#include "flow/menu/menu_player_gold_text_element.h"
#include "flow/menu/menu_player_upgrade_cost.h"
#include "flow/menu/menu_player_upgrade_level.h"
#include "flow/menu/upgrade_table.h"
#include "save/save_data.h"
#include "tests/flow/game/test_contexts.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tests/world/player/player_fixture.h"
#include "tools/formats/anim_writer.h"
#include "tools/formats/text_writer.h"
#include "tools/formats/upgrades_writer.h"
#include "world/campaign_state.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

using namespace qor;

namespace {

// A font without glyphs that records every drawText call instead of drawing.
class RecordingFont : public RasterFont {
public:
    struct Drawn {
        std::string text;
        int x, y, width;
        u32 align;
        u32 state;
        float scale;
    };
    RecordingFont() : RasterFont(nullptr, 0, nullptr, 0, 0) {}
    void drawText(int x, int y, int width, const std::wstring& text, int, const int*, int, u32 state,
                  float scale) override {
        std::string narrow;
        for (wchar_t c : text)
            if (c != 0) narrow.push_back(static_cast<char>(c));
        drawn.push_back({narrow, x, y, width, getAlignFlags(), state, scale});
    }
    std::vector<Drawn> drawn;
};

// Puts a recording font in place of `slot` (deleting the old one) and returns it.
RecordingFont* record(RasterFont*& slot) {
    delete slot;
    auto* font = new RecordingFont();
    slot = font;
    return font;
}

// Counts the draws and updates of a picture.
struct CountingPicture : Drawable {
    void update() override { ++updates; }
    void draw() override { ++draws; }
    int updates = 0;
    int draws = 0;
};

MenuTextRecord textAt(s32 x, s32 y, s32 width) {
    MenuTextRecord r;
    r.textKey = "no_such_key";
    r.fontName = "no_such_font";
    r.layout.words[kLayoutTextX] = x;
    r.layout.words[kLayoutTextY] = y;
    r.layout.words[kLayoutTextWrapWidth] = width;
    r.layout.words[kLayoutVisible] = 0; // the player-data texts do not read it
    return r;
}

MenuUpgradeRecord upgradeAt(u32 index) {
    MenuUpgradeRecord r;
    r.upgradeIndex = index;
    r.text = textAt(300, 200, 90);
    return r;
}

// A map animation: composition 0 of `signs` sign layers and the map layer last, each with
// two keys of opacity 100 (the map's first key hidden, so its keys show it is left alone).
std::vector<u8> mapAnimation(int signs) {
    AnimFile f;
    f.compositions.allocate(1);
    AnimComposition& c = f.compositions[0];
    c.fps = 10;
    c.layers.allocate(static_cast<u32>(signs + 1));
    for (u32 l = 0; l < c.layers.count(); ++l) {
        c.layers[l].source = -1;
        c.layers[l].keys.allocate(2);
        for (u32 k = 0; k < 2; ++k) {
            c.layers[l].keys[k] = AnimKeyframe{};
            c.layers[l].keys[k].frame = static_cast<s16>(k * 9);
            c.layers[l].keys[k].opacity = 100.0f;
        }
    }
    c.layers[static_cast<u32>(signs)].keys[0].opacity = 0.0f;
    return writeAnimFile(f);
}

constexpr const char* kMapPath = "game/data/compress/xml_bin/test_map.bin";

class MenuPlayerData : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        const char* old = std::getenv("XDG_DATA_HOME");
        hadOld = old != nullptr;
        if (old) oldHome = old;
        setenv("XDG_DATA_HOME", saves.path().c_str(), 1);
        archive.add(playertest::animPath("mainchar_walk_upper_riflepose"), playertest::blankAnimation(16, 10));
        archive.addText("game/data/luascripts/achievements.lua", "function getAchievementInfo(n) end");
        archive.add(kMapPath, mapAnimation(4));
        archive.write();
        EntityRegistery::initGrid();
        EntityRegistery::ClearRegistry();
        SurvivalSaveDataC::destroyInstance();
        LocalizationManager::getInstance()->loadTexts(nullptr, 0);
        manager = std::make_unique<ContextManager>();
        contextManager = manager.get();
        currentCampaign = 0;
    }
    void TearDown() override {
        if (IsSkipped()) return;
        setCurrent(nullptr);
        manager.reset();
        contextManager = nullptr;
        thePlayer = nullptr;
        player.reset();
        SurvivalSaveDataC::destroyInstance();
        LocalizationManager::getInstance()->loadTexts(nullptr, 0);
        currentCampaign = 0;
        if (hadOld) setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }

    // A running context of `type` and `index` becomes the current one (null: none).
    testctx::TestContext* setCurrent(const char* name, int type = kContextTypeGame, int index = 10) {
        Context* old = manager->current;
        manager->current = nullptr;
        delete old;
        if (!name) return nullptr;
        auto* context = new testctx::TestContext(journal, name, type, index);
        context->state = kContextRunning;
        context->upgradeTable = shopTable;
        manager->current = context;
        return context;
    }

    PlayerCombatCharacterEntity& makePlayer() {
        player = std::make_unique<PlayerCombatCharacterEntity>(
            new playertest::ScriptedController(),
            new AESprite(playertest::animPath("mainchar_walk_upper_riflepose").c_str(), true, true), 0, 0, 0);
        thePlayer = player.get();
        return *player;
    }

    // A table with one record: upgrade 2 with `levels` levels costing 0, 100, 200, ...
    void useUpgradeTable(u32 levels) {
        AreaArray<UpgradeRecord> records;
        records.allocate(1);
        records[0].id = 2;
        records[0].levels.allocate(levels);
        for (u32 i = 0; i < levels; ++i) records[0].levels[i].cost = static_cast<s32>(i * 100);
        const std::vector<u8> bytes = writeUpgradeTable(records);
        FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
        ASSERT_TRUE(table.read(reader));
        shopTable = &table;
    }

    TempDir saves;
    bool hadOld = false;
    std::string oldHome;
    ArchiveFixture archive;
    testctx::Journal journal;
    std::unique_ptr<ContextManager> manager;
    std::unique_ptr<PlayerCombatCharacterEntity> player;
    UpgradeTable table;
    /// The table the next current context's shop prices from.
    const UpgradeTable* shopTable = nullptr;
    EntityMenu menu{"none.bin", MenuDescription{}, false};
};

} // namespace

TEST_F(MenuPlayerData, GoldShowsTheMoneyCounterInAGameContextOnly) {
    MenuPlayerGoldTextElement gold(&menu, textAt(40, 50, 120));
    RecordingFont* font = record(gold.font);
    // No current context, then a title menu: nothing.
    gold.draw();
    setCurrent("title", kContextTypeMenu, 0);
    gold.draw();
    EXPECT_TRUE(font->drawn.empty());
    // A level without a money counter shows -1; with one, the number it shows (not its target).
    testctx::TestContext* level = setCurrent("level10");
    gold.draw();
    level->gameHud.moneyCounter = std::make_unique<hudMoneyCounter>(static_cast<RasterFont*>(nullptr), 0, 0);
    level->gameHud.moneyCounter->shown = 250;
    level->gameHud.moneyCounter->target = 900;
    gold.draw();
    ASSERT_EQ(font->drawn.size(), 2u);
    EXPECT_EQ(font->drawn[0].text, "-1");
    EXPECT_EQ(font->drawn[1].text, "250");
    EXPECT_EQ(gold.text, "250");
    EXPECT_EQ(font->drawn[1].x, 40);
    EXPECT_EQ(font->drawn[1].y, 50);
    EXPECT_EQ(font->drawn[1].width, 120);
    EXPECT_EQ(font->drawn[1].state, 7u);
    EXPECT_EQ(font->drawn[1].scale, 1.0f);
}

TEST_F(MenuPlayerData, CostShowsThePriceOrText148ShiftedLeft) {
    useUpgradeTable(3); // levels costing 0, 100, 200
    PlayerCombatCharacterEntity& p = makePlayer();
    MenuPlayerUpgradeCost cost(&menu, upgradeAt(2));
    ASSERT_NE(cost.costFont, nullptr);
    EXPECT_EQ(cost.costFont->getAlignFlags(), static_cast<u32>(kAlignCentre));
    RecordingFont* own = record(cost.font);
    RecordingFont* red = record(cost.costFont);
    // Outside a game context nothing is drawn.
    cost.draw();
    EXPECT_TRUE(own->drawn.empty());
    setCurrent("level10");
    p.upgradeLevels[2] = 1;
    cost.draw();
    ASSERT_EQ(own->drawn.size(), 1u);
    EXPECT_EQ(own->drawn[0].text, "100");
    EXPECT_EQ(own->drawn[0].x, 300);
    EXPECT_EQ(own->drawn[0].y, 200);
    EXPECT_EQ(own->drawn[0].width, 90);
    // Bought out: text 148 in red, 20 pixels left, two thirds of the width. A text store
    // without that text leaves the text as it was.
    p.upgradeLevels[2] = 3;
    cost.text = "as it was";
    cost.draw();
    std::vector<std::string> texts(149, "t");
    texts[148] = "SOLD OUT";
    const std::vector<u8> store = writeTextFile(texts);
    LocalizationManager::getInstance()->loadTexts(store.data(), static_cast<u32>(store.size()));
    cost.draw();
    ASSERT_EQ(red->drawn.size(), 2u);
    EXPECT_EQ(red->drawn[0].text, "as it was");
    EXPECT_EQ(red->drawn[1].text, "SOLD OUT");
    EXPECT_EQ(red->drawn[1].x, 280);
    EXPECT_EQ(red->drawn[1].y, 200);
    EXPECT_EQ(red->drawn[1].width, 60);
    // No table in the game context: no price either.
    static_cast<testctx::TestContext*>(manager->current)->upgradeTable = nullptr;
    p.upgradeLevels[2] = 0;
    cost.draw();
    EXPECT_EQ(red->drawn.size(), 3u);
    EXPECT_EQ(own->drawn.size(), 1u);
}

TEST(MenuUpgradeLevelText, NumeralsUpToTenDigitsBeyondNothingWhenMaxed) {
    const struct {
        bool maxed;
        int level;
        const char* shown;
    } cases[] = {
        {false, 0, ""},    {false, 1, "I"},   {false, 4, "IV"},  {false, 9, "IX"}, {false, 10, "X"},
        {false, 11, "11"}, {false, 64, "64"}, {false, -3, "-3"}, {true, 4, ""},    {true, 99, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(upgradeLevelText(c.maxed, c.level), c.shown) << c.level;
}

TEST_F(MenuPlayerData, LevelShowsTheBoughtLevelAndNothingWhenMaxed) {
    useUpgradeTable(12); // levels 0 to 11 can be bought
    PlayerCombatCharacterEntity& p = makePlayer();
    MenuPlayerUpgradeLevel level(&menu, upgradeAt(2));
    RecordingFont* font = record(level.font);
    level.draw();
    EXPECT_TRUE(font->drawn.empty()); // not in a game context
    setCurrent("level10");
    // A save may hold levels the numerals do not cover; at 12 the upgrade is bought out, and
    // a negative level counts as bought out too (levels compare as unsigned).
    const struct {
        int bought;
        const char* shown;
    } cases[] = {{0, ""}, {1, "I"}, {7, "VII"}, {10, "X"}, {11, "11"}, {12, ""}, {-2, ""}};
    for (const auto& c : cases) {
        p.upgradeLevels[2] = c.bought;
        font->drawn.clear();
        level.draw();
        ASSERT_EQ(font->drawn.size(), 1u);
        EXPECT_EQ(font->drawn[0].text, c.shown) << c.bought;
        EXPECT_EQ(font->drawn[0].x, 300);
        EXPECT_EQ(font->drawn[0].width, 90);
    }
    // Id 20 is no upgrade: it counts as maxed and shows nothing.
    MenuPlayerUpgradeLevel beyond(&menu, upgradeAt(20));
    RecordingFont* beyondFont = record(beyond.font);
    beyond.draw();
    ASSERT_EQ(beyondFont->drawn.size(), 1u);
    EXPECT_EQ(beyondFont->drawn[0].text, "");
}

TEST_F(MenuPlayerData, AnAchievementPictureShowsOnlyOnceUnlocked) {
    MenuAchievementRecord r;
    r.achievementName = "Hunter";
    MenuPlayerAchivements shown(&menu, r);
    auto* picture = new CountingPicture();
    shown.picture = picture;
    shown.draw(); // no player
    PlayerCombatCharacterEntity& p = makePlayer();
    shown.draw(); // not unlocked
    EXPECT_EQ(picture->draws, 0);
    auto info = std::make_unique<AchievementInfo>();
    info->name = "Hunter";
    p.unlockedAchievements.push_back(std::move(info));
    shown.draw();
    EXPECT_EQ(picture->draws, 1);
    EXPECT_EQ(picture->updates, 0); // a still picture
}

namespace {

void saveScores(std::vector<s32> scores) {
    SurvivalSaveDataC* save = SurvivalSaveDataC::getInstance();
    save->scores = std::move(scores);
    save->save();
    SurvivalSaveDataC::destroyInstance();
}

MenuHighscoreRecord tableRecord() {
    MenuHighscoreRecord r;
    r.text = textAt(100, 300, 240);
    r.rowSpacing = 40;
    r.columnOffset = 200;
    return r;
}

} // namespace

TEST_F(MenuPlayerData, TheScoreTableStopsAtTheFirstZeroAndNeedsAFile) {
    {
        MenuHighscoreTable none(&menu, tableRecord());
        RecordingFont* font = record(none.tableFont);
        none.draw();
        EXPECT_TRUE(font->drawn.empty());
    }
    saveScores({900, 500, 0, 0, 0});
    MenuHighscoreTable scores(&menu, tableRecord());
    RecordingFont* font = record(scores.tableFont);
    scores.draw();
    ASSERT_EQ(font->drawn.size(), 4u);
    const struct {
        const char* text;
        int x, y, width;
        u32 align;
    } rows[] = {{"Diziv", 100, 300, 160, kAlignLeft},
                {"900\n", 300, 300, 240, kAlignRight},
                {"Vorar", 100, 340, 160, kAlignLeft},
                {"500\n", 300, 340, 240, kAlignRight}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(font->drawn[i].text, rows[i].text) << i;
        EXPECT_EQ(font->drawn[i].x, rows[i].x) << i;
        EXPECT_EQ(font->drawn[i].y, rows[i].y) << i;
        EXPECT_EQ(font->drawn[i].width, rows[i].width) << i;
        EXPECT_EQ(font->drawn[i].align, rows[i].align) << i;
    }
}

TEST_F(MenuPlayerData, TablesShareAndFreeTheScoresSafely) {
    saveScores({700, 600, 500, 400, 300});
    MenuDescription two;
    two.highscores.allocate(2);
    two.highscores[0] = tableRecord();
    two.highscores[1] = tableRecord();
    // Two tables in one menu take the same instance; the second deletion finds it gone.
    for (int shown = 0; shown < 2; ++shown) {
        auto page = std::make_unique<EntityMenu>("highscores.bin", two, false);
        ASSERT_EQ(page->elements.size(), 2u);
        auto* a = dynamic_cast<MenuHighscoreTable*>(page->elements[0]);
        auto* b = dynamic_cast<MenuHighscoreTable*>(page->elements[1]);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->saveData, b->saveData);
        EXPECT_FALSE(a->saveData->isNew_);
        EXPECT_EQ(a->saveData->scores[4], 300);
        page->draw();
        page.reset();
    }
}

namespace {

// What a sign's keys hold after a draw: hidden, pulsing, or fully shown.
enum Sign { H, P, F };

struct MapCase {
    int campaign;
    int progress; // -1: no player
    int index;
    Sign signs[4]; // levels 0 to 3
};

} // namespace

TEST_F(MenuPlayerData, TheMapShowsTheLevelsReachedAndPulsesTheCurrentOne) {
    const MapCase cases[] = {
        {0, 10, 10, {P, H, H, H}}, // a new profile in its first level
        {0, 12, 11, {F, P, F, H}}, // level 1 in play, two levels reached
        {0, -1, 10, {P, H, H, H}}, // no player: level 0 only
        {0, 13, 1, {F, F, F, F}},  // on a title menu nothing pulses
        {1, 102, 101, {P, F, H, H}},
    };
    MenuSpriteRecord r;
    r.image = kMapPath;
    r.layout.words[kLayoutSpriteAnimated] = 1;
    r.layout.words[kLayoutVisible] = 1;
    for (const MapCase& c : cases) {
        currentCampaign = c.campaign;
        thePlayer = nullptr;
        if (c.progress >= 0) makePlayer().progress = c.progress;
        setCurrent("level", c.index >= 10 ? kContextTypeGame : kContextTypeMenu, c.index);
        // Each case on a fresh cache entry: the map edits the shared file in place.
        MenuMapElement map(&menu, r);
        auto* animation = dynamic_cast<AESprite*>(map.picture);
        ASSERT_NE(animation, nullptr);
        ASSERT_EQ(animCache.entry(animation->cacheIndex_)->refcount, 1u);
        EXPECT_EQ(animation->position_.z, -0.3f);
        EXPECT_EQ(animation->forceLoop_, 1);
        EXPECT_EQ(animation->playing_, 1);
        map.draw();
        const AnimComposition& comp = animCache.file(animation->cacheIndex_)->compositions[0];
        const float pulse = 50.0f + 50.0f * std::sin(0.1f);
        for (int level = 0; level < 4; ++level) {
            const float expected = c.signs[level] == H ? 0.0f : c.signs[level] == P ? pulse : 100.0f;
            for (u32 k = 0; k < 2; ++k)
                EXPECT_FLOAT_EQ(comp.layers[static_cast<u32>(3 - level)].keys[k].opacity, expected)
                    << "progress " << c.progress << " index " << c.index << " level " << level;
        }
        // The map layer is left alone.
        EXPECT_EQ(comp.layers[4].keys[0].opacity, 0.0f);
        EXPECT_EQ(comp.layers[4].keys[1].opacity, 100.0f);
    }
}

TEST(MenuMapSigns, AHiddenSignStaysHiddenWhileTheFileIsShared) {
    const std::vector<u8> bytes = mapAnimation(2);
    FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
    AnimFile file;
    AnimFile::read(reader, file);
    markMapSigns(file, 0, 0, 0.0f); // level 1 hidden, level 0 pulsing at 50
    EXPECT_EQ(file.compositions[0].layers[0].keys[0].opacity, 0.0f);
    EXPECT_FLOAT_EQ(file.compositions[0].layers[1].keys[0].opacity, 50.0f);
    markMapSigns(file, 1, 0, 0.0f);
    EXPECT_EQ(file.compositions[0].layers[0].keys[0].opacity, 0.0f);
    AnimFile empty;
    markMapSigns(empty, 3, 0, 1.0f); // no composition: nothing to mark
}

TEST(MenuMapSigns, TheCurrentLevelsSignPulsesOnWhereTheSineReachesMinusOne) {
    const std::vector<u8> bytes = mapAnimation(2);
    FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
    AnimFile file;
    AnimFile::read(reader, file);
    const float& sign = file.compositions[0].layers[1].keys[0].opacity; // level 0, in play
    // sin(timer / 10) is -1.0f exactly at these timers.
    for (float timer : {5325.0f, 12425.0f, 19525.0f}) {
        markMapSigns(file, 0, 0, timer);
        EXPECT_GT(sign, 0.0f) << timer;
        markMapSigns(file, 0, 0, timer + 1.0f);
        EXPECT_FLOAT_EQ(sign, 50.0f + 50.0f * std::sin((timer + 1.0f) / 10.0f)) << timer;
    }
}
