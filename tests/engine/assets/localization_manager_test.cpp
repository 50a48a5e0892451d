#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/localization_manager.h"
#include "tools/formats/text_writer.h"

TEST(LocalizationManager, LanguageCodes) {
    const std::pair<int, const char*> cases[] = {{0, "en"}, {1, "fr"}, {2, "de"}, {3, "it"},  {4, "es"},
                                                 {5, "ja"}, {6, "en"}, {7, "en"}, {-1, "en"}, {-100, "en"}};
    for (const auto& [index, code] : cases) EXPECT_STREQ(languageCode(index), code) << index;
    EXPECT_EQ(textFilePath(2), "game/data/text/de.utf8");
}

TEST(LocalizationManager, Djb2OverSignedBytes) {
    EXPECT_EQ(djb2Hash(""), 5381u);
    EXPECT_EQ(djb2Hash("a"), 5381u * 33 + 97);
    // A byte above 0x7F counts as negative: 0xE9 is -23.
    EXPECT_EQ(djb2Hash("\xE9"), 5381u * 33 - 23);
}

TEST(LocalizationManager, TextRecordsFromAHandAssembledFile) {
    // T = 2, records of lengths 3 ("ab") and 5 ("wxyz").
    const std::vector<u8> file = {0, 2, 0, 3, 'a', 'b', 0, 0, 5, 'w', 'x', 'y', 'z', 0};
    EXPECT_EQ(writeTextFile({"ab", "wxyz"}), file);
    LocalizationManager store;
    store.loadTexts(file.data(), static_cast<u32>(file.size()));
    ASSERT_EQ(store.getTextCount(), 2);
    EXPECT_STREQ(store.getText(0), "ab");
    EXPECT_STREQ(store.getText(1), "wxyz");
    EXPECT_EQ(store.getText(2), nullptr);
    EXPECT_EQ(store.getText(-1), nullptr);
}

TEST(LocalizationManager, DamagedTextFiles) {
    LocalizationManager store;
    struct Case {
        std::vector<u8> bytes;
        int count;
        const char* last;
    };
    const Case cases[] = {
        {{}, 0, nullptr},
        {{0}, 0, nullptr},
        {{0, 0}, 0, nullptr},
        // Cut inside the second record: only the first is kept.
        {{0, 2, 0, 3, 'a', 'b', 0, 0, 5, 'w', 'x'}, 1, "ab"},
        // Cut inside the second record's length.
        {{0, 2, 0, 3, 'a', 'b', 0, 0}, 1, "ab"},
        // A count far above the records present.
        {{0xFF, 0xFF, 0, 2, 'q', 0}, 1, "q"},
        // A last record without its terminating 0 still ends inside the store.
        {{0, 1, 0, 2, 'h', 'i'}, 1, "hi"},
    };
    for (const Case& c : cases) {
        store.loadTexts(c.bytes.data(), static_cast<u32>(c.bytes.size()));
        EXPECT_EQ(store.getTextCount(), c.count);
        if (c.last) {
            EXPECT_STREQ(store.getText(c.count - 1), c.last);
        }
        EXPECT_EQ(store.getText(c.count), nullptr);
    }
}

TEST(LocalizationManager, IdTableSearch) {
    std::vector<TextId> ids;
    for (int i = 0; i < 9; ++i) ids.push_back({"id_" + std::to_string(i), static_cast<u16>(i * 2)});
    const std::vector<u8> table = writeTextIdTable(ids);
    const u32 size = static_cast<u32>(table.size());
    ASSERT_EQ(size, 4u + 9 * 6);
    // Sorted by hash: the first, the middle and the last entry are all found.
    for (const TextId& t : ids) EXPECT_EQ(findTextIndex(table.data(), size, djb2Hash(t.id.c_str())), t.index) << t.id;
    EXPECT_EQ(findTextIndex(table.data(), size, djb2Hash("absent")), -1);
    // Keys below the first hash and above the last: the search ends at both sides.
    EXPECT_EQ(findTextIndex(table.data(), size, 0), -1);
    EXPECT_EQ(findTextIndex(table.data(), size, 0xFFFFFFFFu), -1);

    // A hand-assembled table of one entry: hash of "a", index 7.
    const u32 h = djb2Hash("a");
    const std::vector<u8> one = {1, 0, 0, 0, u8(h), u8(h >> 8), u8(h >> 16), u8(h >> 24), 7, 0};
    EXPECT_EQ(writeTextIdTable({{"a", 7}}), one);
    EXPECT_EQ(findTextIndex(one.data(), static_cast<u32>(one.size()), h), 7);
    EXPECT_EQ(findTextIndex(one.data(), static_cast<u32>(one.size()), h - 1), -1);

    // Empty, cut short, and a count far beyond the bytes.
    const std::vector<u8> empty = {0, 0, 0, 0};
    EXPECT_EQ(findTextIndex(empty.data(), 4, h), -1);
    EXPECT_EQ(findTextIndex(one.data(), static_cast<u32>(one.size()) - 1, h), -1);
    EXPECT_EQ(findTextIndex(one.data(), 2, h), -1);
    const std::vector<u8> huge = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    EXPECT_EQ(findTextIndex(huge.data(), static_cast<u32>(huge.size()), h), -1);
}

TEST(LocalizationManager, DuplicateHashesAreRefused) {
    EXPECT_THROW(writeTextIdTable({{"same", 0}, {"same", 1}}), std::runtime_error);
    // Different ids of one djb2 hash: "Ez" and "FY" (E*33 + z = F*33 + Y).
    ASSERT_EQ(djb2Hash("Ez"), djb2Hash("FY"));
    EXPECT_THROW(writeTextIdTable({{"Ez", 0}, {"FY", 1}}), std::runtime_error);
}

#include "tests/support/archive_fixture.h"

namespace {

// An archive with English, German and an id table over the English ids.
void writeTextArchive(ArchiveFixture& archive) {
    archive.add("game/data/text/en.utf8", writeTextFile({"Play", "Options", "Quit"}));
    archive.add("game/data/text/de.utf8", writeTextFile({"Spielen", "Optionen", "Beenden"}));
    archive.add("game/data/text/master_text_ids.bin",
                writeTextIdTable({{"menu_play", 0}, {"menu_options", 1}, {"menu_quit", 2}, {"menu_gone", 9}}));
    archive.write();
}

} // namespace

TEST(LocalizationManager, LoadsLanguagesFromTheArchive) {
    ArchiveFixture archive;
    writeTextArchive(archive);
    LocalizationManager store;
    EXPECT_EQ(store.getLanguage(), -1);
    EXPECT_EQ(store.getTextById("menu_play"), nullptr);

    store.loadLanguage(2);
    EXPECT_EQ(store.getLanguage(), 2);
    EXPECT_STREQ(store.getText(0), "Spielen");
    EXPECT_STREQ(store.getTextById("menu_quit"), "Beenden");
    EXPECT_STREQ(store.getTextById("menu_options"), "Optionen");
    EXPECT_EQ(store.getTextById("menu_absent"), nullptr);
    // The id's index lies beyond the texts.
    EXPECT_EQ(store.getTextById("menu_gone"), nullptr);

    // -1 reloads the current language.
    store.loadLanguage(-1);
    EXPECT_EQ(store.getLanguage(), 2);
    EXPECT_STREQ(store.getText(2), "Beenden");

    // Language 9 reads English; a missing file leaves no texts.
    store.loadLanguage(9);
    EXPECT_STREQ(store.getText(0), "Play");
    store.loadLanguage(1);
    EXPECT_EQ(store.getTextCount(), 0);
    EXPECT_EQ(store.getText(0), nullptr);
    EXPECT_EQ(store.getTextById("menu_play"), nullptr);
}

TEST(LocalizationManager, DamagedOrMissingIdTable) {
    ArchiveFixture archive;
    archive.add("game/data/text/en.utf8", writeTextFile({"Play"}));
    std::vector<u8> cut = writeTextIdTable({{"menu_play", 0}, {"menu_quit", 1}});
    cut.resize(cut.size() - 1);
    archive.add("game/data/text/master_text_ids.bin", cut);
    archive.write();
    LocalizationManager store;
    store.loadLanguage(0);
    EXPECT_EQ(store.getTextById("menu_play"), nullptr);

    ArchiveFixture without;
    without.add("game/data/text/en.utf8", writeTextFile({"Play"}));
    without.write();
    store.loadLanguage(0);
    EXPECT_STREQ(store.getText(0), "Play");
    EXPECT_EQ(store.getTextById("menu_play"), nullptr);
}

TEST(LocalizationManager, OneInstance) {
    LocalizationManager* a = LocalizationManager::getInstance();
    EXPECT_EQ(LocalizationManager::getInstance(), a);
    LocalizationManager::deleteInstance();
    LocalizationManager* b = LocalizationManager::getInstance();
    EXPECT_NE(b, nullptr);
    LocalizationManager::deleteInstance();
}
