/*
 * Checks the byte readers on small hand-written arrays, and the file-backed reader on an archive
 * built for the test. Typed reads take big-endian values, while raw blocks, counts and string
 * lengths are taken as stored, low byte first. A refused read or seek throws a C string and leaves
 * the position where it was; thrown() catches that string so that a test can compare it and then
 * ask the reader where it stands. The tables of cases dwell on the end of the data and on the
 * 32-bit limit, where a wrapped sum would look valid.
 */
#include "engine/assets/reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "tests/support/archive_fixture.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Takes ints so that characters and values such as 0xFF can stand in one list without a narrowing
// error; each is cut to its low 8 bits.
std::vector<u8> v(std::initializer_list<int> bytes) {
    std::vector<u8> out;
    for (int b : bytes) out.push_back(static_cast<u8>(b));
    return out;
}

// The text a reader threw, or "" when it threw nothing.
template <typename F>
std::string thrown(F&& f) {
    // Only C strings are caught; an exception of another type leaves the helper and fails the
    // test. Returning std::string makes the comparisons look at the text, not at the pointer.
    try {
        f();
    } catch (const char* text) {
        return text;
    }
    return "";
}

TEST(Reader, TypedValuesAreBigEndianAndRawBlocksAsStored) {
    // The same four bytes, 00 00 01 02, come twice: big-endian they are 0x102 = 258, copied raw on
    // a little-endian machine they are 0x02010000 = 33619968. The typed reads after them take 4 +
    // 1 + 2 + 4 + 2 bytes, which ends exactly at byte 21.
    const std::vector<u8> bytes = v({0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x01, 0x02, 0x3F, 0x80, 0x00,
                                     0x00, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFD, 0xAB, 0xCD});
    FS::ReaderBuffer r(bytes.data(), static_cast<u32>(bytes.size()), false);
    EXPECT_EQ(r.readU32(), 258u);
    u32 raw = 0;
    r.read(&raw, 4);
    EXPECT_EQ(raw, 33619968u);
    EXPECT_EQ(r.readFloat(), 1.0f);
    EXPECT_EQ(r.readS8(), -1);
    EXPECT_EQ(r.readS16(), -2);
    EXPECT_EQ(r.readS32(), -3);
    EXPECT_EQ(r.readU16(), 0xABCD);
    EXPECT_EQ(r.tell(), r.size());
}

TEST(Reader, ReadsAndSeeksPastTheEndThrowAndStayPut) {
    const std::vector<u8> bytes = v({1, 2, 3, 4, 5});
    FS::ReaderBuffer r(bytes.data(), 5, true);
    // Three bytes are left from here, so a read of 4 is refused whole, and the read of 3 after it
    // still starts at byte 2.
    r.seek(2);
    u8 out[4] = {};
    EXPECT_EQ(thrown([&] { r.read(out, 4); }), FS::kDataDoesNotExist);
    EXPECT_EQ(r.tell(), 2u);
    r.read(out, 3);
    EXPECT_EQ(out[2], 5);
    EXPECT_EQ(r.tell(), 5u);
    EXPECT_EQ(thrown([&] { r.read(out, 1); }), FS::kDataDoesNotExist);

    // Each operation runs from a position with too few bytes left for it, such as readU32 at 2 of
    // 5, or seeks beyond the end. The lambdas capture nothing, so they convert to plain function
    // pointers.
    struct Case {
        u32 at;
        const char* what;
        void (*op)(FS::Reader&);
    };
    const Case cases[] = {
        {5, "readU8", [](FS::Reader& x) { x.readU8(); }},
        {4, "readU16", [](FS::Reader& x) { x.readU16(); }},
        {2, "readU32", [](FS::Reader& x) { x.readU32(); }},
        {3, "readS32", [](FS::Reader& x) { x.readS32(); }},
        {4, "readFloat", [](FS::Reader& x) { x.readFloat(); }},
        {0, "seek past the end", [](FS::Reader& x) { x.seek(6); }},
        {0, "seek far past the end", [](FS::Reader& x) { x.seek(0xFFFFFFFFu); }},
    };
    for (const Case& c : cases) {
        // Sets the position anew, so that a case doesn't depend on the one before and the tell()
        // check has a known value to compare.
        r.seek(c.at);
        EXPECT_EQ(thrown([&] { c.op(r); }), FS::kDataDoesNotExist) << c.what;
        EXPECT_EQ(r.tell(), c.at) << c.what;
    }
    r.seek(5); // the end itself is a valid position
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(Reader, EmptyReaderThrowsOnFirstRead) {
    FS::ReaderBuffer r;
    EXPECT_EQ(r.size(), 0u);
    EXPECT_EQ(thrown([&] { r.readU8(); }), FS::kDataDoesNotExist);
}

TEST(ReadString, RecordsFromHandAssembledBytes) {
    struct Case {
        std::vector<u8> bytes;
        std::string text;
        u32 taken;
    };
    // A record is a little-endian length that counts the terminating 0, then the text, then
    // padding to a multiple of 4. Length 5 gives 4 + 5 = 9 bytes, padded to 12. The length counts
    // bytes, not characters: the two-byte letter has length 3. The 0xEE lies after its record and
    // must not be taken.
    const Case cases[] = {
        {v({1, 0, 0, 0, 0, 0, 0, 0}), "", 8},
        {v({4, 0, 0, 0, 'a', 'b', 'c', 0}), "abc", 8},
        {v({5, 0, 0, 0, 'a', 'b', 'c', 'd', 0, 0, 0, 0}), "abcd", 12},
        {v({2, 0, 0, 0, 'x', 0, 0, 0, 0xEE}), "x", 8},
        {v({3, 0, 0, 0, 0xC3, 0xA9, 0, 0}), "\xC3\xA9", 8},
    };
    for (const Case& c : cases) {
        FS::ReaderBuffer r(c.bytes.data(), static_cast<u32>(c.bytes.size()), false);
        // Starts with other text to show that the result replaces the string and isn't appended to
        // it.
        std::string out = "old";
        EXPECT_EQ(FS::readString(out, r), c.taken) << c.text;
        EXPECT_EQ(out, c.text);
        EXPECT_EQ(r.tell(), c.taken);
    }
}

TEST(ReadString, BadRecordsThrowBeforeAllocating) {
    struct Case {
        const char* what;
        std::vector<u8> bytes;
        const char* error;
    };
    // Length 0 leaves no room even for the terminator, so it is invalid data, not missing data.
    // The two huge lengths would wrap in 32-bit sums: 0xFFFFFFFD + 4 is 1, which would seem to fit
    // in the 8 bytes here.
    const Case cases[] = {
        {"length 0", v({0, 0, 0, 0, 0, 0, 0, 0}), FS::kInvalidData},
        {"short length field", v({1, 0, 0}), FS::kDataDoesNotExist},
        {"text cut short", v({8, 0, 0, 0, 'a', 'b', 'c'}), FS::kDataDoesNotExist},
        {"terminator missing", v({4, 0, 0, 0, 'a', 'b', 'c'}), FS::kDataDoesNotExist},
        {"length 0xFFFFFFFF", v({0xFF, 0xFF, 0xFF, 0xFF, 'a', 0, 0, 0}), FS::kDataDoesNotExist},
        {"length 0xFFFFFFFD", v({0xFD, 0xFF, 0xFF, 0xFF, 'a', 0, 0, 0}), FS::kDataDoesNotExist},
    };
    for (const Case& c : cases) {
        FS::ReaderBuffer r(c.bytes.data(), static_cast<u32>(c.bytes.size()), false);
        // The string must come through a failed read unchanged, so a caller never sees half a
        // record.
        std::string out = "kept";
        EXPECT_EQ(thrown([&] { FS::readString(out, r); }), c.error) << c.what;
        EXPECT_EQ(out, "kept") << c.what;
    }
}

TEST(ReadString, LastRecordOfTheDataMayLackItsPadding) {
    // A member ending right after a terminator: the padding past the end is absent, and the
    // record takes only the bytes that are there.
    struct Case {
        std::vector<u8> bytes;
        std::string text;
        u32 taken;
    };
    // With length 5 the terminator ends at byte 9, and a full record would take 12. Data that
    // stops at 9 or 10 gives a count of 9 or 10, and the reader stands at its end.
    const Case cases[] = {
        {v({5, 0, 0, 0, 'a', 'b', 'c', 'd', 0}), "abcd", 9},
        {v({5, 0, 0, 0, 'a', 'b', 'c', 'd', 0, 0}), "abcd", 10},
        {v({2, 0, 0, 0, 'x', 0}), "x", 6},
        {v({1, 0, 0, 0, 0}), "", 5},
    };
    for (const Case& c : cases) {
        FS::ReaderBuffer r(c.bytes.data(), static_cast<u32>(c.bytes.size()), false);
        std::string out;
        EXPECT_EQ(FS::readString(out, r), c.taken) << c.text;
        EXPECT_EQ(out, c.text);
        EXPECT_EQ(r.tell(), r.size());
    }

    // The same record in the middle of the data still needs its padding to reach what follows.
    const std::vector<u8> bytes = v({2, 0, 0, 0, 'x', 0, 0, 0, 0, 0, 0, 9});
    FS::ReaderBuffer r(bytes.data(), static_cast<u32>(bytes.size()), false);
    std::string out;
    EXPECT_EQ(FS::readString(out, r), 8u);
    // The record ends at byte 6 and its padding at 8, where 00 00 00 09 reads raw as 0x09000000.
    // Without the skip the read would start at 6 and give 0.
    EXPECT_EQ(FS::readRawU32(r), 0x09000000u);
}

TEST(ReadString, SequenceOfRecordsStaysAligned) {
    // The three records take 8, 8 and 12 bytes, 28 in all; the empty one still fills 8. The number
    // behind them is big-endian and comes out as 42 only if no padding was missed.
    const std::vector<u8> bytes = v({3, 0, 0, 0, 'h', 'i', 0,   0,   1,   0, 0, 0, 0,    0,    0,    0,
                                     6, 0, 0, 0, 'w', 'o', 'r', 'l', 'd', 0, 0, 0, 0x00, 0x00, 0x00, 0x2A});
    FS::ReaderBuffer r(bytes.data(), static_cast<u32>(bytes.size()), false);
    std::string a, b, c;
    EXPECT_EQ(FS::readString(a, r) + FS::readString(b, r) + FS::readString(c, r), 28u);
    EXPECT_EQ(a, "hi");
    EXPECT_EQ(b, "");
    EXPECT_EQ(c, "world");
    EXPECT_EQ(r.readU32(), 42u);
}

TEST(ReaderToolkit, ByteOrders) {
    // The byte 0x84 has its top bit set, so the signed loads have to turn out negative. The last
    // four bytes are 1.0f stored low byte first.
    const std::vector<u8> b = v({0x01, 0x02, 0x03, 0x84, 0x00, 0x00, 0x80, 0x3F});
    EXPECT_EQ(FS::loadU16LE(b.data()), 0x0201);
    EXPECT_EQ(FS::loadU16BE(b.data()), 0x0102);
    EXPECT_EQ(FS::loadU32LE(b.data()), 0x84030201u);
    EXPECT_EQ(FS::loadU32BE(b.data()), 0x01020384u);
    EXPECT_EQ(FS::loadS16LE(b.data() + 2), static_cast<s16>(0x8403));
    EXPECT_EQ(FS::loadS32LE(b.data()), static_cast<s32>(0x84030201u));
    EXPECT_EQ(FS::loadF32LE(b.data() + 4), 1.0f);

    FS::ReaderBuffer r(b.data(), static_cast<u32>(b.size()), false);
    EXPECT_EQ(FS::readRawS32(r), static_cast<s32>(0x84030201u));
    EXPECT_EQ(FS::readRawF32(r), 1.0f);
    // The two raw reads have used up the 8 bytes.
    EXPECT_EQ(thrown([&] { FS::readRawU32(r); }), FS::kDataDoesNotExist);
}

TEST(ReaderToolkit, AlignToFour) {
    EXPECT_EQ(FS::alignedTo4(0), 0u);
    EXPECT_EQ(FS::alignedTo4(1), 4u);
    EXPECT_EQ(FS::alignedTo4(4), 4u);
    EXPECT_EQ(FS::alignedTo4(7), 8u);
    // The result has to be wider than 32 bits: rounded up in a u32, 0xFFFFFFFD would become 0 and
    // pass any check against a size.
    EXPECT_EQ(FS::alignedTo4(0xFFFFFFFDu), 0x100000000u);

    struct Case {
        u32 size;
        u32 at;
        u32 after;         // where the reader stands afterwards
        const char* error; // "" when it moves
    };
    const Case cases[] = {
        {8, 0, 0, ""},
        {8, 1, 4, ""},
        {8, 3, 4, ""},
        {8, 4, 4, ""},
        {8, 5, 8, ""},
        {8, 8, 8, ""},
        // The next multiple of 4 past the end: refused, and the reader stays.
        {6, 5, 5, FS::kDataDoesNotExist},
        {7, 7, 7, FS::kDataDoesNotExist},
    };
    // One block of 8 bytes serves the whole table; the size given to the reader decides where its
    // data ends.
    const std::vector<u8> bytes(8, 0);
    for (const Case& c : cases) {
        FS::ReaderBuffer r(bytes.data(), c.size, false);
        r.seek(c.at);
        EXPECT_EQ(thrown([&] { FS::alignTo4(r); }), c.error) << c.size << " " << c.at;
        EXPECT_EQ(r.tell(), c.after) << c.size << " " << c.at;
    }
}

TEST(ReaderToolkit, CountGuard) {
    struct Case {
        u64 count, recordSize, left;
        bool fits;
    };
    // Records of size 0 fit in any number, even with nothing left. In the last case the product
    // wrapped to 64 bits would be 2^64 - 2, just below the bytes left, and would pass.
    const Case cases[] = {
        {0, 12, 0, true},
        {3, 4, 12, true},
        {4, 4, 12, false},
        {5, 0, 0, true},
        // Products past 32 and 64 bits are refused, never wrapped into a small number.
        {0x40000000u, 4, 0xFFFFFFFFu, false},
        {0x100000001u, 0x100000000u, 0xFFFFFFFFu, false},
        {0xFFFFFFFFFFFFFFFFu, 2, 0xFFFFFFFFFFFFFFFFu, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FS::countFits(c.count, c.recordSize, c.left), c.fits) << c.count << " x " << c.recordSize;

    // readCount reads the count raw (little-endian) and measures it against what follows it.
    const std::vector<u8> bytes = v({2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    // After the count 8 bytes remain: two records of 4 fit, two of 5 need 10 and don't. checkCount
    // is then called at position 0, where 12 bytes remain and 13 are asked for.
    FS::ReaderBuffer r(bytes.data(), static_cast<u32>(bytes.size()), false);
    EXPECT_EQ(FS::readCount(r, 4), 2u);
    r.seek(0);
    EXPECT_EQ(thrown([&] { FS::readCount(r, 5); }), FS::kDataDoesNotExist);
    r.seek(0);
    EXPECT_EQ(thrown([&] { FS::checkCount(r, 13, 1); }), FS::kDataDoesNotExist);
}

TEST(ReaderFile, CopiesTheMemberAndReportsAMissingOne) {
    ArchiveFixture archive;
    archive.addText("game/data/script.lua", "return 1");
    archive.write();

    // The member was added without the leading "./", and is found all the same.
    FS::ReaderFile file("./game/data/script.lua");
    ASSERT_EQ(file.size(), 8u);
    // Its own copy, with a terminating 0, and independent of the shared buffer.
    ASSERT_NE(getFileData("game/data/script.lua"), nullptr);
    // The getFileData call just before has put the same member into the shared buffer, so the two
    // pointers can be compared while both hold its bytes.
    EXPECT_NE(file.bytes(), sharedFileData->data);
    EXPECT_STREQ(reinterpret_cast<const char*>(file.bytes()), "return 1");
    u8 first[6];
    file.read(first, 6);
    EXPECT_EQ(std::memcmp(first, "return", 6), 0);

    // Capturing has to start before the constructor, because that is where the messages are
    // printed. Construction itself doesn't throw; the empty reader throws at its first read.
    CaptureStdout();
    FS::ReaderFile missing("./game/none.bin");
    EXPECT_EQ(GetCapturedStdout(), "Can't open file: game/none.bin\nfile doesn't exist: 'game/none.bin'\n");
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_EQ(missing.bytes(), nullptr);
    EXPECT_EQ(thrown([&] { missing.readU32(); }), FS::kDataDoesNotExist);
}

} // namespace
