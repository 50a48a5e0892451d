/*
 * Loads the preload list from the built data.bin with GL and follows the reference counts of the
 * shared texture records. Two lists stand for two contexts alive at once: they must point at the
 * same records, and dropping both brings a count to 0 without freeing the record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "engine/render/texture.h"
#include "flow/game/preload_images.h"
#include "tests/support/gl_window.h"

namespace {

class PreloadImagesGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin");
        // Starts without unreferenced records from earlier tests.
        purgeUnreferencedTextures();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        purgeUnreferencedTextures();
        closeArchive();
        freeSharedFileData();
        setArchivePath("data.bin");
    }
};

} // namespace

TEST_F(PreloadImagesGl, EachContextHoldsSixtyNineHandlesOnSharedRecords) {
    std::vector<TexturePtr> first = preloadImages();
    ASSERT_EQ(first.size(), 69u);
    for (const TexturePtr& t : first) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->state, 0) << t->name << " is uploaded";
        EXPECT_EQ(t->refcount, 1) << t->name;
    }
    // A second context while the first lives: the same records, held twice.
    std::vector<TexturePtr> second = preloadImages();
    ASSERT_EQ(second.size(), 69u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].get(), first[i].get());
        EXPECT_EQ(first[i]->refcount, 2);
    }
    // ".png" or not, one record.
    TexturePtr plain = getTexture("game/data/images/particles/particle15");
    // This third handle is on record 59, so it does not disturb the counts of record 0 checked
    // below.
    EXPECT_EQ(plain.get(), first[59].get()) << first[59]->name;

    // A raw pointer adds no reference, so the counts can still be read after both lists are
    // cleared.
    TextureRecord* record = first[0].get();
    first.clear();
    EXPECT_EQ(record->refcount, 1);
    second.clear();
    EXPECT_EQ(record->refcount, 0);
    EXPECT_EQ(record->state, 0) << "kept until the next purge";
}
