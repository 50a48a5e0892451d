/*
 * Acquires and releases animation files by path through the cache and checks the slot numbers,
 * user counts and parsed contents that result. A fixture first writes two good files and a damaged
 * one into an archive; their differing frame rates show which file a slot holds. The main test is
 * one continuous sequence, so each expected slot depends on the releases before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/anim_cache.h"
#include "tests/support/archive_fixture.h"
#include "tools/formats/anim_writer.h"

namespace {

// Builds the smallest file used here, one source and one composition with one layer and one key,
// so that fps alone tells two files apart.
std::vector<u8> oneLayerFile(s16 fps) {
    AnimFile f;
    f.sources.allocate(1);
    f.sources[0].name = "img";
    f.compositions.allocate(1);
    f.compositions[0].fps = fps;
    f.compositions[0].layers.allocate(1);
    f.compositions[0].layers[0].keys.allocate(1);
    return writeAnimFile(f);
}

class AnimCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        archive.add("anim/a.bin", oneLayerFile(10));
        archive.add("anim/b.bin", oneLayerFile(20));
        // Three bytes cannot fill even the four-byte header, so parsing fails although the archive
        // member exists.
        archive.add("anim/broken.bin", {1, 2, 3});
        archive.write();
    }
    ArchiveFixture archive;
    AnimCache cache;
};

} // namespace

TEST_F(AnimCacheTest, UsersShareOneEntryAndFreedSlotsAreReused) {
    const int a1 = cache.acquire("anim/a.bin");
    const int a2 = cache.acquire("anim/a.bin");
    ASSERT_GE(a1, 0);
    EXPECT_EQ(a1, a2);
    ASSERT_NE(cache.entry(a1), nullptr);
    EXPECT_EQ(cache.entry(a1)->refcount, 2u);
    EXPECT_EQ(cache.file(a1)->compositions[0].fps, 10);

    const int b = cache.acquire("anim/b.bin");
    EXPECT_NE(b, a1);
    EXPECT_EQ(cache.file(b)->compositions[0].fps, 20);

    // A release naming another path leaves the entry alone.
    cache.release(a1, "anim/b.bin");
    EXPECT_EQ(cache.entry(a1)->refcount, 2u);

    cache.release(a1, "anim/a.bin");
    EXPECT_EQ(cache.entry(a1)->refcount, 1u);
    cache.release(a2, "anim/a.bin");
    EXPECT_EQ(cache.entry(a1), nullptr);
    // Freeing slot 0 does not shrink the table: b must keep index 1.
    EXPECT_EQ(cache.slotCount(), 2);

    // A third user of another path takes the freed slot.
    const int c = cache.acquire("anim/A.bin");
    EXPECT_EQ(c, a1);
    // Paths compare case-sensitively: the archive finds the same member, the cache keeps a
    // second entry for the other spelling.
    const int lower = cache.acquire("anim/a.bin");
    // Slots 0 and 1 are both in use here, so the second spelling is appended as slot 2.
    EXPECT_EQ(lower, 2);
    EXPECT_EQ(cache.entry(c)->refcount, 1u);

    // After a full release the next user reads the file again into the freed slot.
    cache.release(lower, "anim/a.bin");
    cache.release(b, "anim/b.bin");
    EXPECT_EQ(cache.entry(b), nullptr);
    archive.add("anim/b.bin", oneLayerFile(40));
    archive.write();
    // Slots 1 and 2 are free now and the later one is chosen. A rate of 40 instead of 20 proves
    // that nothing of the earlier load was kept.
    const int again = cache.acquire("anim/b.bin");
    EXPECT_EQ(again, lower) << "the last free slot of the scan is taken";
    EXPECT_EQ(cache.file(again)->compositions[0].fps, 40);
    cache.release(again, "anim/b.bin");
    cache.release(c, "anim/A.bin");
    EXPECT_EQ(cache.slotCount(), 3);
}

TEST_F(AnimCacheTest, MissingOrDamagedFileLeavesNoEntry) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(cache.acquire("anim/missing.bin"), -1);
    EXPECT_EQ(cache.acquire("anim/broken.bin"), -1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("file doesn't exist: 'anim/missing.bin'"), std::string::npos) << out;
    EXPECT_NE(out.find("Can't read animation 'anim/broken.bin': Data does not exist"), std::string::npos) << out;
    EXPECT_EQ(cache.slotCount(), 0);
    EXPECT_EQ(cache.entry(-1), nullptr);
    // A caller whose acquire failed may still pass its -1 to release.
    cache.release(-1, "anim/missing.bin");
}
