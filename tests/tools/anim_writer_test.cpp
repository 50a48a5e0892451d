/*
 * Builds a small animation in memory, writes it to bytes and reads it back, then checks that the
 * validator names each kind of damage. Both tests start from the same rig, which must itself be
 * free of problems: the round trip confirms that, and the damage cases rely on it, since each
 * breaks a fresh copy in one way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/reader.h"
#include "engine/render/anim_file.h"
#include "tools/formats/anim_writer.h"

namespace {

// A key at the given frame and position, with scale and opacity at 100 and no rotation.
AnimKeyframe key(s16 frame, float x = 0, float y = 0) {
    AnimKeyframe k{};
    k.frame = frame;
    k.x = x;
    k.y = y;
    k.scaleX = k.scaleY = k.opacity = 100;
    return k;
}

// Two sources, a parent and a child keyed at the same frames.
AnimFile rig() {
    AnimFile f;
    f.header = 3;
    // Each array gets its size before its elements are indexed.
    f.sources.allocate(2);
    f.sources[0].name = "game/data/images/anim/a";
    f.sources[1].name = "bcdef";
    f.sources[1].value = 77;
    f.compositions.allocate(1);
    AnimComposition& c = f.compositions[0];
    c.loop = -1;
    c.fps = 12;
    c.width = 100;
    c.height = 50;
    c.layers.allocate(2);
    c.layers[0].name = "body";
    c.layers[0].source = 0;
    c.layers[0].width = 16;
    c.layers[0].height = 8;
    c.layers[0].keys.allocate(2);
    c.layers[0].keys[0] = key(0, 1, 2);
    // A last key at frame 9 makes the composition 10 frames long.
    c.layers[0].keys[1] = key(9, 3, 4);
    c.layers[1].name = "arm";
    c.layers[1].source = 1;
    // The parent's index must be lower than the child's own, here 0 under 1.
    c.layers[1].parent = 0;
    c.layers[1].additive = 1;
    c.layers[1].sourceX = -1;
    c.layers[1].keys.allocate(2);
    c.layers[1].keys[0] = key(0);
    c.layers[1].keys[1] = key(9, -5, 6);
    return f;
}

} // namespace

TEST(AnimWriter, RoundTripsThroughTheReader) {
    const AnimFile f = rig();
    const std::vector<u8> bytes = writeAnimFile(f);
    EXPECT_EQ(bytes.size() % 4, 0u);
    // A name of 5 characters: length 6, the bytes with their 0, 2 padding bytes.
    const size_t second = 8 + (4 + 24) + 4;
    EXPECT_EQ(bytes[second], 6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[second + 4]), 5), "bcdef");
    EXPECT_EQ(bytes[second + 9], 0);
    // After the length come 6 name bytes and 2 of padding, so the value starts 12 bytes in, low
    // byte first.
    EXPECT_EQ(bytes[second + 12], 77);

    FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
    AnimFile back;
    AnimFile::read(reader, back);
    // The reader must end exactly at the last byte, so writer and reader agree on the size of
    // every record.
    EXPECT_EQ(reader.tell(), bytes.size());
    EXPECT_EQ(back.header, 3u);
    ASSERT_EQ(back.sources.count(), 2u);
    EXPECT_EQ(back.sources[1].name, "bcdef");
    EXPECT_EQ(back.sources[1].value, 77u);
    const AnimComposition& c = back.compositions[0];
    EXPECT_EQ(c.loop, -1);
    EXPECT_EQ(c.fps, 12);
    EXPECT_EQ(c.width, 100);
    EXPECT_EQ(c.frameCount(), 10);
    ASSERT_EQ(c.layers.count(), 2u);
    EXPECT_EQ(c.layers[1].name, "arm");
    EXPECT_EQ(c.layers[1].parent, 0);
    EXPECT_EQ(c.layers[1].additive, 1);
    EXPECT_EQ(c.layers[1].sourceX, -1);
    EXPECT_FLOAT_EQ(c.layers[1].keys[1].x, -5);
    EXPECT_FLOAT_EQ(c.layers[0].keys[1].y, 4);
    EXPECT_EQ(animFileProblem(back), "");
}

TEST(AnimWriter, ProblemsThePlayerWouldMeet) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*breakIt)(AnimFile&);
        const char* expected;
    };
    // With two sources the valid indices are 0 and 1, and -1 means none, so both 2 and -2 are
    // refused.
    const Case cases[] = {
        {"no composition", [](AnimFile& f) { f.compositions.allocate(0); }, "no composition"},
        {"zero fps", [](AnimFile& f) { f.compositions[0].fps = 0; }, "frames per second"},
        {"layer 0 without keys", [](AnimFile& f) { f.compositions[0].layers[0].keys.allocate(0); },
         "first layer has no key"},
        {"drawing layer without keys", [](AnimFile& f) { f.compositions[0].layers[1].keys.allocate(0); },
         "needs a key"},
        {"source out of range", [](AnimFile& f) { f.compositions[0].layers[1].source = 2; }, "out of range"},
        {"source below -1", [](AnimFile& f) { f.compositions[0].layers[1].source = -2; }, "out of range"},
        {"own parent", [](AnimFile& f) { f.compositions[0].layers[1].parent = 1; }, "before its child"},
        {"parent after child", [](AnimFile& f) { f.compositions[0].layers[0].parent = 1; }, "before its child"},
        {"parent with fewer keys",
         [](AnimFile& f) {
             // The child keeps two keys. The remaining parent key is filled in again so that the
             // count is the only thing wrong.
             f.compositions[0].layers[0].keys.allocate(1);
             f.compositions[0].layers[0].keys[0] = key(0);
         },
         "fewer keys"},
        {"keys out of order", [](AnimFile& f) { f.compositions[0].layers[1].keys[1].frame = 0; }, "ascending"},
        {"key before frame 0", [](AnimFile& f) { f.compositions[0].layers[1].keys[0].frame = -1; }, "before frame 0"},
        {"empty image name", [](AnimFile& f) { f.sources[0].name.clear(); }, "no image name"},
    };
    for (const Case& c : cases) {
        // A new rig for each case keeps one case's damage out of the next.
        AnimFile f = rig();
        c.breakIt(f);
        EXPECT_NE(animFileProblem(f).find(c.expected), std::string::npos) << c.what << ": " << animFileProblem(f);
    }
}
