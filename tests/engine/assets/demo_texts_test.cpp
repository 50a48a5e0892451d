// The demo archive's texts and fonts: every language loads, the texts the game reads by index
// are there, every text the game shows by index (its own, the pickups', the achievements' and
// each context's loading text, as the packed scripts give them) is in all six languages, and
// every character of every text has a glyph in every font.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "engine/assets/localization_manager.h"
#include "engine/render/raster_font.h"
#include "flow/game/context_container.h"
#include "flow/game/game_context.h"
#include "flow/hud/hud_weapon.h"
#include "flow/menu/menu_credits_element.h"
#include "flow/menu/menu_player_upgrade_cost.h"
#include "script/ilua_dv_context.h"
#include "tests/support/achievement_names.h"
#include "world/objects/pickup_id.h"
#include "world/player/player_progress.h"

namespace {

// The archive path and the shared buffer are global to the test program, so TearDown closes the
// archive, frees the buffer and puts the default path back for the tests that run next.
class DemoTexts : public ::testing::Test {
protected:
    void SetUp() override { setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin"); }
    void TearDown() override {
        closeArchive();
        freeSharedFileData();
        setArchivePath("data.bin");
    }
};

// Gives null when either table is missing. Both buffers are freed on return, so the font must not
// depend on them after its constructor.
std::unique_ptr<RasterFont> loadFontTables(const std::string& name) {
    u32 alphabetSize = 0;
    u32 fontSize = 0;
    std::unique_ptr<u8[]> alphabet(readArchiveFile("game/data/images/font/" + name + ".alphabet", alphabetSize));
    std::unique_ptr<u8[]> font(readArchiveFile("game/data/images/font/" + name + ".font", fontSize));
    if (!alphabet || !font) return nullptr;
    return std::make_unique<RasterFont>(alphabet.get(), alphabetSize, font.get(), fontSize, 512);
}

// A missing member and an empty one both give an empty string; the caller notices through the
// number of names it finds.
std::string archiveText(const std::string& member) {
    u32 size = 0;
    std::unique_ptr<u8[]> bytes(readArchiveFile(member, size));
    return bytes ? std::string(reinterpret_cast<const char*>(bytes.get()), size) : std::string();
}

} // namespace

TEST_F(DemoTexts, EveryTextShownByIndexIsInAllSixLanguages) {
    // index -> what shows it
    std::map<int, std::string> shown = {{qor::kLevelClearedText, "level cleared"},
                                        {qor::kCreditsClosingText, "credits' end"},
                                        {qor::kUpgradeSoldOutText, "sold-out upgrade"}};
    for (int w = 0; w < kHudWeaponCount; ++w) shown[weaponNameText(w)] = "weapon " + std::to_string(w);
    // Ids without a pickup give null, and a helpText of 0 means that the pickup shows no text.
    for (int id = -1; id <= 18; ++id)
        if (const PickupInfo* p = pickupInfo(id); p && p->helpText) shown[p->helpText] = "pickup " + std::to_string(id);
    const std::vector<std::string> achievements =
        declaredAchievementNames(archiveText("game/data/luascripts/achievements.lua"));
    ASSERT_GE(achievements.size(), 30u);
    for (const std::string& name : achievements) {
        const int id = achievementTextId(name);
        EXPECT_GT(id, 0) << "achievement \"" << name << "\" has no text";
        // When two things show the same text the later label wins. The label only serves the
        // failure message; the index is still checked.
        if (id > 0) shown[id] = "achievement " + name;
    }
    iLua_DV_Context contexts;
    contexts.open();
    ASSERT_EQ(contexts.loadFile(contexts.state(), "game/data/luascripts/contexts.lua"), 0);
    int answered = 0;
    // The script's indices are not known here, so a whole range is probed and those it does not
    // answer are skipped.
    for (int index = 1; index <= 200; ++index) {
        // A new container for each index keeps values of an earlier context from being taken for
        // this one's.
        ContextContainer container;
        if (!contexts.setupTransition(index, container)) continue;
        ++answered;
        // Here only a negative id means no text, so 0 counts as a real index, unlike for pickups
        // and achievements.
        if (container.transitionTextID >= 0) shown[container.transitionTextID] = "loading " + std::to_string(index);
    }
    // Without this, a script that answered nothing would let the loading texts pass unchecked.
    EXPECT_GE(answered, 4);

    for (int language = 0; language < 6; ++language) {
        LocalizationManager store;
        store.loadLanguage(language);
        for (const auto& [index, what] : shown) {
            const char* text = store.getText(index);
            EXPECT_TRUE(text && *text) << languageCode(language) << ": text " << index << " (" << what << ")";
        }
    }
}

TEST_F(DemoTexts, EveryLanguageHasTheTextsTheGameReads) {
    const int indices[] = {54, 60, 88, 118, 148, 349, 382, 383, 388, 389, 390, 391, 396, 397, 398, 430, 438, 439, 440};
    const char* ids[] = {"menu_play", "menu_options", "menu_quit", "credits_end", "level_cleared"};
    std::set<wchar_t> used;
    for (int language = 0; language < 6; ++language) {
        LocalizationManager store;
        store.loadLanguage(language);
        // 440 is the highest index in the list, so at least 441 texts are needed. Stopping here
        // keeps a short file from failing again at each index.
        ASSERT_GT(store.getTextCount(), 440) << languageCode(language);
        for (int index : indices) {
            ASSERT_NE(store.getText(index), nullptr);
            EXPECT_STRNE(store.getText(index), "") << languageCode(language) << " " << index;
        }
        for (const char* id : ids) EXPECT_NE(store.getTextById(id), nullptr) << id;
        // Goes over every text, not just the listed indices, and pools the characters of all six
        // languages for the font check below.
        for (int i = 0; i < store.getTextCount(); ++i) {
            for (wchar_t c : utf8ToWide(store.getText(i))) used.insert(c);
        }
    }
    LocalizationManager store;
    store.loadLanguage(5);
    // Compares raw UTF-8 bytes, so a text from another language or in another encoding fails even
    // though the id is found.
    EXPECT_STREQ(store.getTextById("menu_play"), "\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4");

    for (const char* name : {"font_main_white", "font_small_red", "font_number_yellow"}) {
        std::unique_ptr<RasterFont> font = loadFontTables(name);
        ASSERT_NE(font, nullptr) << name;
        // A negative result means that the font has no such glyph. Each font must cover the pooled
        // set, so a character used by one language alone is required in all three.
        for (wchar_t c : used) EXPECT_GE(font->findGlyph(c), 0) << name << " lacks U+" << std::hex << int(c);
    }
}
