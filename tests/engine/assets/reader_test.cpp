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

std::vector<u8> v(std::initializer_list<int> bytes) {
    std::vector<u8> out;
    for (int b : bytes) out.push_back(static_cast<u8>(b));
    return out;
}

// The text a reader threw, or "" when it threw nothing.
template <typename F>
std::string thrown(F&& f) {
    try {
        f();
    } catch (const char* text) {
        return text;
    }
    return "";
}

TEST(Reader, TypedValuesAreBigEndianAndRawBlocksAsStored) {
    const std::vector<u8> bytes = v({0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x01, 0x02, 0x3F, 0x80, 0x00, 0x00, 0xFF,
                                     0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFD, 0xAB, 0xCD});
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
    r.seek(2);
    u8 out[4] = {};
    EXPECT_EQ(thrown([&] { r.read(out, 4); }), FS::kDataDoesNotExist);
    EXPECT_EQ(r.tell(), 2u);
    r.read(out, 3);
    EXPECT_EQ(out[2], 5);
    EXPECT_EQ(r.tell(), 5u);
    EXPECT_EQ(thrown([&] { r.read(out, 1); }), FS::kDataDoesNotExist);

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
    const Case cases[] = {
        {v({1, 0, 0, 0, 0, 0, 0, 0}), "", 8},
        {v({4, 0, 0, 0, 'a', 'b', 'c', 0}), "abc", 8},
        {v({5, 0, 0, 0, 'a', 'b', 'c', 'd', 0, 0, 0, 0}), "abcd", 12},
        {v({2, 0, 0, 0, 'x', 0, 0, 0, 0xEE}), "x", 8},
        {v({3, 0, 0, 0, 0xC3, 0xA9, 0, 0}), "\xC3\xA9", 8},
    };
    for (const Case& c : cases) {
        FS::ReaderBuffer r(c.bytes.data(), static_cast<u32>(c.bytes.size()), false);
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
    const Case cases[] = {
        {"length 0", v({0, 0, 0, 0, 0, 0, 0, 0}), FS::kInvalidData},
        {"short length field", v({1, 0, 0}), FS::kDataDoesNotExist},
        {"text cut short", v({8, 0, 0, 0, 'a', 'b', 'c'}), FS::kDataDoesNotExist},
        {"terminator missing", v({4, 0, 0, 0, 'a', 'b', 'c'}), FS::kDataDoesNotExist},
        {"padding missing", v({5, 0, 0, 0, 'a', 'b', 'c', 'd', 0}), FS::kDataDoesNotExist},
        {"length 0xFFFFFFFF", v({0xFF, 0xFF, 0xFF, 0xFF, 'a', 0, 0, 0}), FS::kDataDoesNotExist},
        {"length 0xFFFFFFFD", v({0xFD, 0xFF, 0xFF, 0xFF, 'a', 0, 0, 0}), FS::kDataDoesNotExist},
    };
    for (const Case& c : cases) {
        FS::ReaderBuffer r(c.bytes.data(), static_cast<u32>(c.bytes.size()), false);
        std::string out = "kept";
        EXPECT_EQ(thrown([&] { FS::readString(out, r); }), c.error) << c.what;
        EXPECT_EQ(out, "kept") << c.what;
    }
}

TEST(ReadString, SequenceOfRecordsStaysAligned) {
    const std::vector<u8> bytes = v({3, 0, 0, 0, 'h', 'i', 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 'w', 'o', 'r',
                                     'l', 'd', 0, 0, 0, 0x00, 0x00, 0x00, 0x2A});
    FS::ReaderBuffer r(bytes.data(), static_cast<u32>(bytes.size()), false);
    std::string a, b, c;
    EXPECT_EQ(FS::readString(a, r) + FS::readString(b, r) + FS::readString(c, r), 28u);
    EXPECT_EQ(a, "hi");
    EXPECT_EQ(b, "");
    EXPECT_EQ(c, "world");
    EXPECT_EQ(r.readU32(), 42u);
}

TEST(ReaderFile, CopiesTheMemberAndReportsAMissingOne) {
    ArchiveFixture archive;
    archive.addText("game/data/script.lua", "return 1");
    archive.write();

    FS::ReaderFile file("./game/data/script.lua");
    ASSERT_EQ(file.size(), 8u);
    // Its own copy, with a terminating 0, and independent of the shared buffer.
    ASSERT_NE(getFileData("game/data/script.lua"), nullptr);
    EXPECT_NE(file.bytes(), sharedFileData->data);
    EXPECT_STREQ(reinterpret_cast<const char*>(file.bytes()), "return 1");
    u8 first[6];
    file.read(first, 6);
    EXPECT_EQ(std::memcmp(first, "return", 6), 0);

    CaptureStdout();
    FS::ReaderFile missing("./game/none.bin");
    EXPECT_EQ(GetCapturedStdout(), "Can't open file: game/none.bin\nfile doesn't exist: 'game/none.bin'\n");
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_EQ(missing.bytes(), nullptr);
    EXPECT_EQ(thrown([&] { missing.readU32(); }), FS::kDataDoesNotExist);
}

} // namespace
