/*
 * Builds a small animation file as raw bytes and checks that AnimFile::read turns it into the
 * expected sources, compositions, layers and keys. handFile is the common input: one test reads it
 * whole, others cut it short or overwrite a length or count at a fixed byte offset and compare the
 * thrown message, which readError hands back as a string. Those offsets depend on handFile's exact
 * layout, so changing a name or field there moves them. The last test exercises AreaArray on its
 * own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/reader.h"
#include "engine/core/area_array.h"
#include "engine/render/anim_file.h"

namespace {

// Hand-assembled little-endian bytes, written field by field without the format's writer, so
// a mistake shared by writer and reader still shows here.
struct Bytes {
    std::vector<u8> b;
    Bytes& u32le(u32 v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<u8>(v >> (8 * i)));
        return *this;
    }
    Bytes& s16le(s16 v) {
        b.push_back(static_cast<u8>(v & 0xFF));
        // The cast to u16 comes before the shift so that a negative value gives its plain high
        // byte: -1 becomes 0xFFFF and is stored as FF FF.
        b.push_back(static_cast<u8>((static_cast<u16>(v) >> 8) & 0xFF));
        return *this;
    }
    Bytes& f32(float f) {
        u32 v;
        std::memcpy(&v, &f, 4);
        return u32le(v);
    }
    Bytes& raw(std::initializer_list<u8> bytes) {
        b.insert(b.end(), bytes);
        return *this;
    }
};

// One file: header 7; sources "hello" (value 9) and "ab"; one composition (loop -1, 12 fps,
// 64 x 32) with a parent layer "root" (no source, two keys at frames 0 and 4) and a child
// "arm" (source 1, parent 0, additive, source x -1, one key).
std::vector<u8> handFile() {
    Bytes f;
    f.u32le(7).u32le(2);
    // "hello": length 6 with the 0, then 2 padding bytes.
    f.u32le(6).raw({'h', 'e', 'l', 'l', 'o', 0, 0, 0}).u32le(9);
    // The stored length counts the terminating 0 but not the padding: "ab" has length 3 and one
    // more byte to reach a multiple of 4.
    f.u32le(3).raw({'a', 'b', 0, 0}).u32le(0);
    f.u32le(1);
    // In order: unused0, loop, fps, width, height and a sixth value that no test checks, then the
    // layer count as 32 bits.
    f.s16le(5).s16le(-1).s16le(12).s16le(64).s16le(32).s16le(6).u32le(2);
    // layer "root"
    f.u32le(5).raw({'r', 'o', 'o', 't', 0, 0, 0, 0});
    // After the 32-bit unused0 come source, parent, additive, sourceX, sourceY, width, height and
    // one unchecked 16-bit value.
    f.u32le(0xAABBCCDD).s16le(-1).s16le(-1).s16le(0).s16le(3).s16le(4).s16le(10).s16le(20).s16le(0);
    f.u32le(2);
    // A key takes 40 bytes: the frame and a second 16-bit value, then nine floats for x, y, z,
    // scaleX, scaleY, rotation, opacity, anchorX and anchorY.
    f.s16le(0).s16le(0).f32(1).f32(2).f32(3).f32(100).f32(100).f32(0).f32(100).f32(5).f32(6);
    f.s16le(4).s16le(0).f32(10).f32(20).f32(0).f32(50).f32(200).f32(90).f32(25).f32(7).f32(8);
    // layer "arm"
    f.u32le(4).raw({'a', 'r', 'm', 0});
    f.u32le(0).s16le(1).s16le(0).s16le(1).s16le(-1).s16le(2).s16le(8).s16le(9).s16le(0);
    f.u32le(1);
    f.s16le(2).s16le(0).f32(-1).f32(-2).f32(0.5f).f32(100).f32(100).f32(-45).f32(75).f32(11).f32(12);
    return f.b;
}

void readAll(const std::vector<u8>& bytes, AnimFile& file) {
    FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
    AnimFile::read(reader, file);
    // The reader must stop exactly at the end, so a field skipped or read twice fails here even if
    // the checked values happen to match.
    EXPECT_EQ(reader.tell(), bytes.size());
}

// Returns the message thrown as a C string, or an empty string when the read succeeds. An
// exception of another type is not caught and fails the test.
std::string readError(const std::vector<u8>& bytes) {
    FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
    AnimFile file;
    try {
        AnimFile::read(reader, file);
    } catch (const char* e) {
        return e;
    }
    return "";
}

} // namespace

TEST(AnimFile, ReadsHandAssembledFile) {
    AnimFile file;
    readAll(handFile(), file);
    EXPECT_EQ(file.header, 7u);
    ASSERT_EQ(file.sources.count(), 2u);
    EXPECT_EQ(file.sources[0].name, "hello");
    EXPECT_EQ(file.sources[0].value, 9u);
    EXPECT_EQ(file.sources[1].name, "ab");
    ASSERT_EQ(file.compositions.count(), 1u);

    const AnimComposition& c = file.compositions[0];
    EXPECT_EQ(c.unused0, 5);
    EXPECT_EQ(c.loop, -1);
    EXPECT_EQ(c.fps, 12);
    EXPECT_EQ(c.width, 64);
    EXPECT_EQ(c.height, 32);
    // Highest key frame plus one: root's last key is at frame 4, so there are 5 frames. The
    // unchecked 6 in the composition is not the source of this number.
    EXPECT_EQ(c.frameCount(), 5);
    ASSERT_EQ(c.layers.count(), 2u);

    const AnimLayer& root = c.layers[0];
    EXPECT_EQ(root.name, "root");
    EXPECT_EQ(root.unused0, 0xAABBCCDDu);
    EXPECT_EQ(root.source, -1);
    EXPECT_EQ(root.parent, -1);
    EXPECT_EQ(root.sourceX, 3);
    EXPECT_EQ(root.sourceY, 4);
    EXPECT_EQ(root.width, 10);
    EXPECT_EQ(root.height, 20);
    ASSERT_EQ(root.keys.count(), 2u);
    EXPECT_EQ(root.keys[1].frame, 4);
    EXPECT_FLOAT_EQ(root.keys[1].x, 10);
    EXPECT_FLOAT_EQ(root.keys[1].scaleX, 50);
    EXPECT_FLOAT_EQ(root.keys[1].scaleY, 200);
    EXPECT_FLOAT_EQ(root.keys[1].rotation, 90);
    EXPECT_FLOAT_EQ(root.keys[1].opacity, 25);
    EXPECT_FLOAT_EQ(root.keys[1].anchorY, 8);

    const AnimLayer& arm = c.layers[1];
    EXPECT_EQ(arm.name, "arm");
    EXPECT_EQ(arm.source, 1);
    EXPECT_EQ(arm.parent, 0);
    EXPECT_EQ(arm.additive, 1);
    EXPECT_EQ(arm.sourceX, -1);
    ASSERT_EQ(arm.keys.count(), 1u);
    EXPECT_EQ(arm.keys[0].frame, 2);
    EXPECT_FLOAT_EQ(arm.keys[0].z, 0.5f);
    EXPECT_FLOAT_EQ(arm.keys[0].rotation, -45);
    EXPECT_FLOAT_EQ(arm.keys[0].anchorX, 11);

    file.clear();
    EXPECT_EQ(file.sources.count(), 0u);
    EXPECT_EQ(file.compositions.count(), 0u);
}

TEST(AnimFile, OneKeyAtFrameZeroIsOneFrame) {
    Bytes f;
    f.u32le(0).u32le(1).u32le(2).raw({'x', 0, 0, 0}).u32le(0).u32le(1);
    f.s16le(0).s16le(0).s16le(10).s16le(8).s16le(8).s16le(0).u32le(1);
    f.u32le(2).raw({'l', 0, 0, 0}).u32le(0).s16le(0).s16le(-1).s16le(0).s16le(0).s16le(0).s16le(8).s16le(8).s16le(0);
    f.u32le(1).s16le(0).s16le(0);
    for (int i = 0; i < 9; ++i) f.f32(0);
    AnimFile file;
    readAll(f.b, file);
    // The only key is at frame 0, so the count is 0 + 1, not 0.
    EXPECT_EQ(file.compositions[0].frameCount(), 1);
}

TEST(AnimFile, EveryTruncationFailsCleanly) {
    const std::vector<u8> whole = handFile();
    // The whole file is 244 bytes, so the cuts run from 0 to 243 and fall inside every field as
    // well as between fields.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        const std::vector<u8> part(whole.begin(), whole.begin() + static_cast<long>(cut));
        EXPECT_EQ(readError(part), FS::kDataDoesNotExist) << "cut at " << cut;
    }
    EXPECT_EQ(readError(whole), "");
}

TEST(AnimFile, ZeroLengthNameIsInvalidData) {
    std::vector<u8> bytes = handFile();
    // The first source's length field sits at offset 8.
    std::memset(bytes.data() + 8, 0, 4);
    // A length includes the terminating 0, so even an empty name would need length 1; 0 gets a
    // different error from data that runs out.
    EXPECT_EQ(readError(bytes), FS::kInvalidData);
}

TEST(AnimFile, HugeCountsFailBeforeAllocating) {
    // Each count in turn set to 0xFFFFFFFF must fail on the size check, not in the allocator.
    struct Case {
        const char* what;
        size_t offset;
    };
    // Offsets follow from handFile: 4 skips the header; 36 adds the source count and two source
    // records of 16 and 12 bytes; 52 adds the composition count and six 16-bit values; 88 adds the
    // layer count and root's 32 bytes before its key count.
    const Case cases[] = {
        {"sources", 4},
        {"compositions", 36},
        {"layers", 52},
        {"keys", 88},
    };
    for (const Case& c : cases) {
        std::vector<u8> bytes = handFile();
        std::memset(bytes.data() + c.offset, 0xFF, 4);
        EXPECT_EQ(readError(bytes), FS::kDataDoesNotExist) << c.what;
    }
    // A key count of 0x06666667 makes count × 40 wrap to 24 in 32 bits: still refused.
    std::vector<u8> bytes = handFile();
    const u32 wraps = 0x06666667u;
    // Copies the value in the host's byte order, which matches the file's only on a little-endian
    // machine.
    std::memcpy(bytes.data() + 88, &wraps, 4);
    EXPECT_EQ(readError(bytes), FS::kDataDoesNotExist);
}

TEST(AreaArray, AllocateReplacesAndCopiesAreDeep) {
    AreaArray<AreaArray<int>> outer;
    outer.allocate(2);
    outer[0].allocate(3);
    outer[0][2] = 42;
    AreaArray<AreaArray<int>> copy = outer;
    // Writing through the copy must leave the original at 42, which shows that the inner arrays
    // were duplicated too.
    copy[0][2] = 7;
    EXPECT_EQ(outer[0][2], 42);
    ASSERT_EQ(copy[0].count(), 3u);
    EXPECT_NE(copy[0].data(), outer[0].data());

    copy = outer;
    EXPECT_EQ(copy[0][2], 42);
    AreaArray<AreaArray<int>> moved = std::move(copy);
    EXPECT_EQ(moved[0][2], 42);
    // Moving leaves the source array empty, and this test relies on that state being readable.
    EXPECT_EQ(copy.count(), 0u);

    outer.allocate(1);
    EXPECT_EQ(outer.count(), 1u);
    // The new element 0 is a fresh, empty array; the three ints held by the old one are not
    // carried over.
    EXPECT_EQ(outer[0].count(), 0u);
    // With one element, index 1 is just past the end and -1 just before the start; at() answers
    // both with null.
    EXPECT_EQ(outer.at(1), nullptr);
    EXPECT_EQ(outer.at(-1), nullptr);
    outer.allocate(0);
    EXPECT_TRUE(outer.empty());
    EXPECT_EQ(outer.data(), nullptr);
}
