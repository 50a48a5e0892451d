/*
 * Checks the byte layout, look-up rules and file handling of SaveBag. The format tests build
 * expected bytes by hand with put00, put32 and putText, then compare them with toBytes or feed
 * them to fromBytes, so a layout change fails even when the new code can still read its own
 * output. The damage tests start from a valid encoding, spoil one place, and require both a false
 * result and an empty bag. The file tests go through load, writeFile and SaveBagWriter, which
 * writes when it is destroyed.
 */
#include "save/save_bag.h"

#include "tests/save/save_folder_fixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const SaveBag& bag) {
    std::vector<u8> b = bag.toBytes();
    return Bytes(b.begin(), b.end());
}

SaveBag decoded(const Bytes& bytes, bool& ok) {
    SaveBag bag;
    ok = bag.fromBytes(bytes.data(), bytes.size());
    return bag;
}

// A bag with every map in use, values chosen to trip sign, order and NUL handling.
SaveBag fullBag() {
    // Keys 0 and 0xFFFFFFFF are the two ends of the unsigned range; a signed comparison would swap
    // their order in the output.
    SaveBag bag;
    bag.intMap[0] = -1;
    bag.intMap[0xFFFFFFFFu] = std::numeric_limits<s32>::min();
    bag.intMap[SaveBag::keyOf("music")] = 40;
    bag.intVectorMap[0] = {};
    bag.intVectorMap[7] = {1, -2, std::numeric_limits<s32>::max()};
    bag.intVectorMap[0xFFFFFFFFu] = {-100};
    bag.stringMap[3] = "";
    // The explicit length keeps the text after the NUL; built from the bare literal, the string
    // would be just "a".
    bag.stringMap[0xFFFFFFFFu] = std::string("a\0b", 3);
    bag.stringVectorMap[0] = {};
    bag.stringVectorMap[9] = {"", std::string("\0\0", 2), "Hunter"};
    return bag;
}

} // namespace

TEST(SaveBagKey, MatchesZlibCrc32) {
    EXPECT_EQ(SaveBag::keyOf(""), 0u);
    EXPECT_EQ(SaveBag::keyOf("music"), 0xCD52224Au);
    EXPECT_EQ(SaveBag::keyOf("sound"), 0xF88EC384u);
    EXPECT_EQ(SaveBag::keyOf("player_move_right"), 0x276DEE80u);
    // One name holds a NUL and a 0xFF byte, so keyOf has to go by the string's size and treat its
    // characters as unsigned.
    const std::string names[] = {
        "a", "profile", "savedTransitionId", "achievements", std::string("x\0y\xff", 4), std::string(300, 'q')};
    for (const std::string& name : names) {
        uLong z = crc32(0L, reinterpret_cast<const Bytef*>(name.data()), uInt(name.size()));
        // uLong can be wider than 32 bits, so it is narrowed before the comparison.
        EXPECT_EQ(SaveBag::keyOf(name), u32(z)) << name;
    }
}

// 35 header bytes plus four empty maps of 10 bytes each: two bytes of class information, a count
// word and an item version word.
TEST(SaveBagFormat, EmptyBagIsTheFixed75Bytes) {
    const Bytes expected = {
        0x16, 0,   0,   0,   's', 'e', 'r', 'i', 'a', 'l', 'i', 'z', 'a', 't', 'i',
        'o',  'n', ':', ':', 'a', 'r', 'c', 'h', 'i', 'v', 'e', 7,   4,   4,   4,
        8,    1,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0, // intMap
        0,    0,   0,   0,   0,   0,   0,   0,   0,   0,                          // intVectorMap
        0,    0,   0,   0,   0,   0,   0,   0,   0,   0,                          // stringMap
        0,    0,   0,   0,   0,   0,   0,   0,   0,   0,                          // stringVectorMap
    };
    ASSERT_EQ(expected.size(), 75u);
    EXPECT_EQ(bytesOf(SaveBag()), expected);
    bool ok = false;
    EXPECT_TRUE(decoded(expected, ok).empty());
    // A failed decode leaves an empty bag as well, so only this flag tells the two outcomes apart.
    EXPECT_TRUE(ok);
}

TEST(SaveBagFormat, ClassInformationOncePerTypePerFile) {
    SaveBag bag;
    // Entries go in out of key order here, while the expected bytes below list them ascending.
    bag.intMap[5] = -2;
    bag.intMap[1] = 300;
    bag.intVectorMap[0x20] = {1, 2};
    bag.intVectorMap[0x10] = {};
    bag.stringMap[2] = "ok";
    bag.stringVectorMap[0xB0] = {"Vandal"};
    bag.stringVectorMap[0xA0] = {"Hunter", ""};

    Bytes e = bagHeader();
    // intMap: entries in ascending key order, the pair's class information once
    put00(e);
    put32(e, 2);
    put32(e, 0);
    put00(e);
    put32(e, 1);
    put32(e, 300);
    put32(e, 5);
    // -2 as a 32-bit two's complement word.
    put32(e, 0xFFFFFFFE);
    // intVectorMap: pair class, then the int vector's class before the first vector only
    put00(e);
    put32(e, 2);
    put32(e, 0);
    put00(e);
    put32(e, 0x10);
    // The vector's class information comes with key 0x10 even though that vector is empty, so the
    // entry for 0x20 goes straight from key to count. Unlike a string vector, an int vector has no
    // item version after its count.
    put00(e);
    put32(e, 0);
    put32(e, 0x20);
    put32(e, 2);
    put32(e, 1);
    put32(e, 2);
    // stringMap
    put00(e);
    put32(e, 1);
    put32(e, 0);
    put00(e);
    put32(e, 2);
    putText(e, "ok");
    // stringVectorMap: each vector has its own item version; class information once
    put00(e);
    put32(e, 2);
    put32(e, 0);
    put00(e);
    put32(e, 0xA0);
    put00(e);
    put32(e, 2);
    put32(e, 0);
    putText(e, "Hunter");
    putText(e, "");
    put32(e, 0xB0);
    put32(e, 1);
    put32(e, 0);
    putText(e, "Vandal");

    EXPECT_EQ(bytesOf(bag), e);
    bool ok = false;
    SaveBag back = decoded(e, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(back.sameContents(bag));
}

TEST(SaveBagFormat, IntOnlyBagSize) {
    for (int n : {1, 2, 12}) {
        SaveBag bag;
        for (int i = 0; i < n; ++i) bag.intMap[u32(i * 77)] = i;
        // Header, then 12 bytes for a map in use (an empty map's 10 plus the pair's class
        // information), 8 per entry, and three empty maps. For n = 2 that is 35 + 12 + 16 + 30 =
        // 93.
        EXPECT_EQ(bag.toBytes().size(), size_t(35 + 12 + 8 * n + 30)) << n;
    }
}

TEST(SaveBagFormat, RoundTripOfAllFourMaps) {
    SaveBag bag = fullBag();
    bool ok = false;
    SaveBag back = decoded(bytesOf(bag), ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(back.sameContents(bag));
    EXPECT_EQ(back.stringMap.at(0xFFFFFFFFu), std::string("a\0b", 3));
    EXPECT_EQ(back.intMap.at(0xFFFFFFFFu), std::numeric_limits<s32>::min());
}

TEST(SaveBagFormat, TrailingBytesAreIgnored) {
    Bytes b = bytesOf(fullBag());
    b.insert(b.end(), {1, 2, 3, 0xFF, 0xFF, 0xFF, 0xFF});
    bool ok = false;
    EXPECT_TRUE(decoded(b, ok).sameContents(fullBag()));
    EXPECT_TRUE(ok);
}

// The stored count is 2 but both entries have key 4: decoding succeeds, keeps 10, drops 20 and
// ends with a single entry.
TEST(SaveBagFormat, RepeatedKeyKeepsItsFirstValue) {
    Bytes e = bagHeader();
    put00(e);
    put32(e, 2);
    put32(e, 0);
    put00(e);
    put32(e, 4);
    put32(e, 10);
    put32(e, 4);
    put32(e, 20);
    for (int i = 0; i < 3; ++i) putEmptyMap(e);
    bool ok = false;
    SaveBag bag = decoded(e, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(bag.intMap, (std::map<u32, s32>{{4, 10}}));
}

TEST(SaveBagFormat, RejectsForeignAndDamagedFiles) {
    const Bytes good = bytesOf(fullBag());
    struct Case {
        const char* what;
        size_t offset;
        unsigned char value;
    };
    // The length word is at 0, the 22 signature characters start at 4, the library version is at
    // 26, the type sizes at 27 to 30 and the byte-order word at 31 to 34. The first map begins at
    // 35; its pair's class information follows 2 + 4 + 4 bytes later, at 45.
    const Case cases[] = {
        {"signature length", 0, 21},   {"signature character", 4, 'S'}, {"library version 8", 26, 8},
        {"size of int", 27, 8},        {"size of long", 28, 8},         {"size of float", 29, 8},
        {"size of double", 30, 4},     {"byte-order word", 31, 0},      {"byte-order word high", 34, 1},
        {"map class tracking", 35, 1}, {"map class version", 36, 1},    {"pair class info", 45, 1},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        b[c.offset] = c.value;
        // Starting from a full bag makes the empty() check prove that a failed decode clears old
        // contents.
        SaveBag bag = fullBag();
        EXPECT_FALSE(bag.fromBytes(b.data(), b.size())) << c.what;
        EXPECT_TRUE(bag.empty()) << c.what;
    }
    // Older library versions share the layout.
    Bytes older = good;
    older[26] = 6;
    bool ok = false;
    EXPECT_TRUE(decoded(older, ok).sameContents(fullBag()));
    EXPECT_TRUE(ok);
}

TEST(SaveBagFormat, TruncationAtEveryOffsetFails) {
    const Bytes good = bytesOf(fullBag());
    // Runs from no bytes at all up to one byte short of the whole.
    for (size_t n = 0; n < good.size(); ++n) {
        SaveBag bag = fullBag();
        EXPECT_FALSE(bag.fromBytes(good.data(), n)) << n;
        EXPECT_TRUE(bag.empty()) << n;
    }
}

TEST(SaveBagFormat, HugeCountsFailWithoutAllocating) {
    // A count word of 0xFFFFFFFF at each place the decoder reads a count or a length.
    SaveBag bag;
    bag.intMap[1] = 1;
    bag.intVectorMap[2] = {3};
    bag.stringMap[4] = "s";
    bag.stringVectorMap[5] = {"t"};
    const Bytes good = bytesOf(bag);
    // The offsets below hold only for this exact layout. The first count is at 35 + 2 = 37; count,
    // item version, pair class, key and value take 4 + 4 + 2 + 4 + 4 bytes, so the next map starts
    // at 55 and its count is at 57.
    ASSERT_EQ(good.size(), 133u);
    // The four map counts, the int vector's count, the string's length, the string
    // vector's count and its string's length.
    for (size_t at : {37, 57, 73, 83, 97, 104, 120, 128}) {
        // Words are little-endian, so a count of 1 has its 1 in the first byte; this shows the
        // offset really hits a count.
        ASSERT_EQ(good[at], 1) << at;
        Bytes b = good;
        b[at] = b[at + 1] = b[at + 2] = b[at + 3] = 0xFF;
        SaveBag out = bag;
        EXPECT_FALSE(out.fromBytes(b.data(), b.size())) << at;
        EXPECT_TRUE(out.empty()) << at;
    }
}

TEST(SaveBagLookup, TypedVectorsAndMissingKeys) {
    SaveBag bag;
    bag.intVectorMap[SaveBag::keyOf("achievements")] = {1, 2};
    bag.stringVectorMap[SaveBag::keyOf("highscores")] = {"x"};
    bag.intMap[SaveBag::keyOf("version")] = 2;
    bag.stringMap[SaveBag::keyOf("levelEntrancePoint")] = "player_start_01";

    // A key is visible only to look-ups of the type it was stored as; for another type, find gives
    // null and get an empty vector.
    EXPECT_EQ(bag.findStringVector("achievements"), nullptr);
    EXPECT_TRUE(bag.getStringVector("achievements").empty());
    EXPECT_EQ(bag.findIntVector("highscores"), nullptr);
    EXPECT_TRUE(bag.getIntVector("highscores").empty());
    ASSERT_NE(bag.findIntVector("achievements"), nullptr);
    EXPECT_EQ(bag.getIntVector("achievements"), (std::vector<s32>{1, 2}));
    EXPECT_EQ(bag.getStringVector("highscores"), (std::vector<std::string>{"x"}));
    EXPECT_EQ(bag.getInt("version"), 2);
    EXPECT_EQ(bag.getInt("missing"), 0);
    EXPECT_EQ(bag.getString("levelEntrancePoint"), "player_start_01");
    EXPECT_EQ(bag.getString("missing"), "");
    EXPECT_EQ(bag.intMap.size(), 1u); // look-ups insert nothing
}

TEST(SaveBagLookup, AssignmentCopiesEveryMap) {
    SaveBag a = fullBag();
    SaveBag b;
    // An entry that the source lacks, so an assignment that merged the maps would fail.
    b.intMap[99] = 1;
    b = a;
    EXPECT_TRUE(b.sameContents(a));
    // Self-assignment must not clear the maps before copying them.
    b = b;
    EXPECT_TRUE(b.sameContents(a));
}

class SaveBagFileTest : public SaveFolderTest {};

TEST_F(SaveBagFileTest, MissingFilePrintsIosFail) {
    testing::internal::CaptureStdout();
    SaveBag::LoadResult r = SaveBag::load(folder_ / "nothing.bin");
    // The match is exact: no line break follows the message.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "IOS Fail");
    EXPECT_TRUE(r.loadFailed);
    EXPECT_TRUE(r.bag.empty());
}

TEST_F(SaveBagFileTest, WriterWritesOnceWhenDestroyed) {
    const auto path = folder_ / "bag.bin";
    {
        SaveBagWriter writer(path);
        // The cast picks SaveBag's own assignment, so only the bag part of the writer is replaced.
        static_cast<SaveBag&>(writer) = fullBag();
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(readBytes(path), bytesOf(fullBag()));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "bag.bin.tmp"));
    SaveBag::LoadResult r = SaveBag::load(path);
    EXPECT_FALSE(r.loadFailed);
    EXPECT_TRUE(r.bag.sameContents(fullBag()));
}

TEST_F(SaveBagFileTest, DamagedFileLoadsEmpty) {
    const auto path = folder_ / "bag.bin";
    Bytes b = bytesOf(fullBag());
    // Losing just the last byte is enough to make the load fail.
    b.resize(b.size() - 1);
    writeBytes(path, b);
    SaveBag::LoadResult r = SaveBag::load(path);
    EXPECT_TRUE(r.loadFailed);
    EXPECT_TRUE(r.bag.empty());
    // A folder in place of the file reads as a failed load too.
    std::filesystem::create_directory(folder_ / "dir.bin");
    EXPECT_TRUE(SaveBag::load(folder_ / "dir.bin").loadFailed);
}

TEST_F(SaveBagFileTest, FailedWriteKeepsTheOldFile) {
    const auto path = folder_ / "keep.bin";
    SaveBag old;
    old.intMap[1] = 1;
    ASSERT_TRUE(old.writeFile(path));
    const Bytes before = readBytes(path);

    // The temporary file cannot be made: the old file stays as it was.
    std::filesystem::create_directory(folder_ / "keep.bin.tmp");
    {
        // A destructor returns no result, so the failed write can be judged only by the old file's
        // bytes.
        SaveBagWriter writer(path);
        writer.intMap[2] = 2;
    }
    EXPECT_EQ(readBytes(path), before);
    // Frees the temporary name again; the last write to this path would fail otherwise.
    std::filesystem::remove(folder_ / "keep.bin.tmp");

    // The rename fails (a folder stands at the path): nothing is left behind.
    const auto blocked = folder_ / "blocked.bin";
    std::filesystem::create_directory(blocked);
    EXPECT_FALSE(fullBag().writeFile(blocked));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "blocked.bin.tmp"));

    // A good write replaces the file whole.
    EXPECT_TRUE(fullBag().writeFile(path));
    EXPECT_EQ(readBytes(path), bytesOf(fullBag()));
}
