/*
 * Checks the entity file reader and writer against bytes laid out by hand, cut-off files and a
 * false record count, then checks that the registry refuses to start without the file. The reader
 * reports failure by throwing a text, which readTable turns into a return value that the tests can
 * compare.
 */
#include <gtest/gtest.h>

#include "engine/assets/reader.h"
#include "tests/support/archive_fixture.h"
#include "tests/world/registry_fixture.h"
#include "tools/formats/entity_file_writer.h"
#include "world/entity/entity_file_table.h"

namespace {

// An empty result means the table was read; otherwise it is the thrown text.
std::string readTable(const std::vector<u8>& bytes, EntityFileTable& table) {
    FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
    try {
        readEntityFileTable(reader, table);
    } catch (const char* text) {
        return text;
    }
    return "";
}

} // namespace

TEST(EntityFile, HandAssembledBytesAndWriterAgree) {
    // The length counts the closing zero but not the padding to four bytes, so "tag" has length 4
    // and the empty name has length 1.
    const std::vector<u8> bytes = {
        2, 0, 0, 0,                               // two records
        8, 0, 0, 0, 4, 0, 0, 0, 't', 'a', 'g', 0, // id 8, "tag"
        1, 0, 0, 0, 1, 0, 0, 0, 0,   0,   0,   0, // id 1, ""
    };
    EntityFileTable table;
    ASSERT_EQ(readTable(bytes, table), "");
    ASSERT_EQ(table.count(), 2u);
    EXPECT_EQ(table[0].id, 8u);
    EXPECT_EQ(table[0].name, "tag");
    EXPECT_EQ(table[1].name, "");
    EXPECT_EQ(writeEntityFile(table), bytes);
}

TEST(EntityFile, LastNameMayEndTheFileWithoutPadding) {
    const std::vector<u8> bytes = {
        1, 0, 0, 0,                     // one record
        7, 0, 0, 0, 2, 0, 0, 0, 'x', 0, // id 7, "x", the file ends before its padding
    };
    EntityFileTable table;
    ASSERT_EQ(readTable(bytes, table), "");
    ASSERT_EQ(table.count(), 1u);
    EXPECT_EQ(table[0].id, 7u);
    EXPECT_EQ(table[0].name, "x");
}

TEST(EntityFile, ShortOrOvercountedFilesThrow) {
    EntityFileTable table;
    table.allocate(3);
    // With its closing zero this name fills eight bytes and needs no padding. Every shorter prefix
    // therefore lacks real data and must throw.
    table[2].name = "trigger";
    const std::vector<u8> bytes = writeEntityFile(table);
    for (size_t n = 0; n < bytes.size(); ++n) {
        EntityFileTable back;
        EXPECT_EQ(readTable(std::vector<u8>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)), back),
                  FS::kDataDoesNotExist)
            << n;
    }
    EntityFileTable back;
    // The count claims 2147483647 records and nothing follows it.
    EXPECT_EQ(readTable({0xFF, 0xFF, 0xFF, 0x7F}, back), FS::kDataDoesNotExist);
}

TEST_F(RegistryTest, InitNeedsTheEntityFile) {
    ArchiveFixture archive;
    archive.add(kEntityFilePath, writeEntityFile(EntityFileTable{}));
    archive.write();
    EXPECT_NO_THROW(EntityRegistery::init());
    EXPECT_NE(EntityRegistery::cell(9999), nullptr);

    ArchiveFixture empty;
    empty.add("game/other.bin", std::vector<u8>{1});
    empty.write();
    try {
        EntityRegistery::init();
        FAIL() << "init went on without its file";
    } catch (const char* text) {
        EXPECT_STREQ(text, FS::kDataDoesNotExist);
    }
}
