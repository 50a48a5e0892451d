/*
 * Pins down the byte layout ByteWriter produces, against hand-written bytes and by reading a
 * written buffer back through FS::ReaderBuffer. Numbers go out big-endian, except through u32le
 * and in the length word of a string record, so one buffer mixes both orders.
 */
#include "tools/formats/byte_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/reader.h"

namespace {

std::vector<u8> v(std::initializer_list<int> bytes) {
    std::vector<u8> out;
    for (int b : bytes) out.push_back(static_cast<u8>(b));
    return out;
}

TEST(ByteWriter, TypedValuesAreBigEndianAndRawBlocksAsStored) {
    ByteWriter w;
    w.u8(0x01);
    w.u16(0x0203);
    w.u32(0x04050607);
    w.s16(-2);
    w.f32(1.0f);
    w.u32le(0x0A0B0C0D);
    const u32 native = 0x11223344;
    // Copies the variable's memory as it lies, so the expected 44 33 22 11 holds on a
    // little-endian machine.
    w.raw(&native, 4);
    EXPECT_EQ(w.bytes(), v({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xFF, 0xFE, 0x3F, 0x80,
                            0x00, 0x00, 0x0D, 0x0C, 0x0B, 0x0A, 0x44, 0x33, 0x22, 0x11}));
}

TEST(ByteWriter, StringRecordsMatchTheHandWrittenBytes) {
    struct Case {
        std::string text;
        std::vector<u8> bytes;
    };
    const Case cases[] = {
        {"", v({1, 0, 0, 0, 0, 0, 0, 0})},
        {"abc", v({4, 0, 0, 0, 'a', 'b', 'c', 0})},
        {"abcd", v({5, 0, 0, 0, 'a', 'b', 'c', 'd', 0, 0, 0, 0})},
        {"ab", v({3, 0, 0, 0, 'a', 'b', 0, 0})},
    };
    for (const Case& c : cases) {
        ByteWriter w;
        w.alignedString(c.text);
        EXPECT_EQ(w.bytes(), c.bytes) << '"' << c.text << '"';
        // The size counts length word, text, terminator and padding: "abcd" needs 4 + 5 = 9 bytes,
        // rounded up to 12.
        EXPECT_EQ(alignedStringSize(c.text.size()), c.bytes.size());
    }
}

TEST(ByteWriter, PatchedCountsAndRoundTripThroughTheReader) {
    ByteWriter w;
    w.u32(0);
    w.alignedString("hello");
    w.s32(-5);
    w.f32(-2.5f);
    w.s8(-1);
    w.patchU32(0, 77);
    // The buffer is 25 bytes here, so four bytes from offset 22 would run one past the end.
    EXPECT_THROW(w.patchU32(w.size() - 3, 1), std::out_of_range);

    FS::ReaderBuffer r(w.bytes().data(), static_cast<u32>(w.size()), false);
    EXPECT_EQ(r.readU32(), 77u);
    std::string s;
    EXPECT_EQ(FS::readString(s, r), 12u);
    EXPECT_EQ(s, "hello");
    EXPECT_EQ(r.readS32(), -5);
    EXPECT_EQ(r.readFloat(), -2.5f);
    EXPECT_EQ(r.readS8(), -1);
    EXPECT_EQ(r.remaining(), 0u);
}

} // namespace
