/*
 * Checks the preload path list without GL: its length and distinct names, then that each image can
 * be read from the built data.bin and decoded with 32 bits per pixel. Both tests walk the list up
 * to the empty string that ends it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/assets/archive.h"
#include "engine/render/texture.h"
#include "flow/game/preload_images.h"

TEST(PreloadImages, SixtyNineDistinctPathsThenTheEnd) {
    int walked = 0;
    while (*preloadImagePaths[walked]) ++walked;
    EXPECT_EQ(walked, kPreloadImageCount);
    EXPECT_EQ(walked, 69);
    std::set<std::string> keys;
    // The names are compared after cutTextureName, so two spellings of one image would leave the
    // set smaller than 69.
    for (int i = 0; i < walked; ++i) keys.insert(cutTextureName(preloadImagePaths[i]));
    EXPECT_EQ(keys.size(), 69u) << "no two entries name the same image";
    EXPECT_STREQ(preloadImagePaths[0], "game/data/images/achievements/achievement_assassin");
    EXPECT_STREQ(preloadImagePaths[68], "game/data/images/menus/menu_popup");
}

TEST(PreloadImages, EveryImageIsADecodablePngOfTheDemoArchive) {
    setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin");
    for (int i = 0; *preloadImagePaths[i]; ++i) {
        const std::string name = cutTextureName(preloadImagePaths[i]);
        u32 size = 0;
        // The cut name has no extension, so it is added back to find the archive member.
        std::unique_ptr<u8[]> bytes(readArchiveFile(name + ".png", size));
        ASSERT_NE(bytes, nullptr) << name << ".png is not in data.bin";
        TextureRecord record;
        EXPECT_TRUE(record.decodePng(bytes.get(), size)) << name;
        EXPECT_GT(record.width, 0) << name;
        EXPECT_EQ(record.bitsPerPixel, 32) << name << " has an alpha channel";
    }
    closeArchive();
    freeSharedFileData();
    // Puts the default path back for tests that run later in the same process.
    setArchivePath("data.bin");
}
