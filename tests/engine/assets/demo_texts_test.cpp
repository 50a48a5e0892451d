// The demo archive's texts and fonts: every language loads, the texts the game reads by index
// are there, and every character of every text has a glyph in every font.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/assets/archive.h"
#include "engine/assets/localization_manager.h"
#include "engine/render/raster_font.h"

namespace {

class DemoTexts : public ::testing::Test {
protected:
    void SetUp() override { setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin"); }
    void TearDown() override {
        closeArchive();
        freeSharedFileData();
        setArchivePath("data.bin");
    }
};

std::unique_ptr<RasterFont> loadFontTables(const std::string& name) {
    u32 alphabetSize = 0;
    u32 fontSize = 0;
    std::unique_ptr<u8[]> alphabet(readArchiveFile("game/data/images/font/" + name + ".alphabet", alphabetSize));
    std::unique_ptr<u8[]> font(readArchiveFile("game/data/images/font/" + name + ".font", fontSize));
    if (!alphabet || !font) return nullptr;
    return std::make_unique<RasterFont>(alphabet.get(), alphabetSize, font.get(), fontSize, 512);
}

} // namespace

TEST_F(DemoTexts, EveryLanguageHasTheTextsTheGameReads) {
    const int indices[] = {54, 60, 88, 118, 148, 349, 382, 383, 388, 389, 390, 391, 396, 397, 398, 430, 438, 439, 440};
    const char* ids[] = {"menu_play", "menu_options", "menu_quit", "credits_end", "level_cleared"};
    std::set<wchar_t> used;
    for (int language = 0; language < 6; ++language) {
        LocalizationManager store;
        store.loadLanguage(language);
        ASSERT_GT(store.getTextCount(), 440) << languageCode(language);
        for (int index : indices) {
            ASSERT_NE(store.getText(index), nullptr);
            EXPECT_STRNE(store.getText(index), "") << languageCode(language) << " " << index;
        }
        for (const char* id : ids) EXPECT_NE(store.getTextById(id), nullptr) << id;
        for (int i = 0; i < store.getTextCount(); ++i) {
            for (wchar_t c : utf8ToWide(store.getText(i))) used.insert(c);
        }
    }
    LocalizationManager store;
    store.loadLanguage(5);
    EXPECT_STREQ(store.getTextById("menu_play"), "\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4");

    for (const char* name : {"font_main_white", "font_small_red", "font_number_yellow"}) {
        std::unique_ptr<RasterFont> font = loadFontTables(name);
        ASSERT_NE(font, nullptr) << name;
        for (wchar_t c : used) EXPECT_GE(font->findGlyph(c), 0) << name << " lacks U+" << std::hex << int(c);
    }
}
