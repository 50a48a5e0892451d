#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/assets/archive.h"
#include "engine/render/texture.h"
#include "flow/game/preload_images.h"

namespace {

// Images that come with the content which shows them: the pickups' help pictures and
// sparkles, the weapon effects' fire and ice textures and the characters' freeze sheet.
// Until those are in the archive the list may name them without their member.
const std::set<std::string> kDrawnWithTheirContent = {
    "game/data/images/items/item_elements",
    "game/data/images/items/item_help_acid",
    "game/data/images/items/item_help_boot",
    "game/data/images/items/item_help_coil",
    "game/data/images/items/item_help_electro",
    "game/data/images/items/item_help_grenade",
    "game/data/images/items/item_help_life",
    "game/data/images/items/item_help_machine",
    "game/data/images/items/item_help_mind",
    "game/data/images/items/item_help_money",
    "game/data/images/items/item_help_purple",
    "game/data/images/items/item_help_water",
    "game/data/images/items/item_sparkle001",
    "game/data/images/items/item_sparkle002",
    "game/data/images/items/item_sparkle003",
    "game/data/images/items/item_sparkle004",
    "game/data/images/items/item_sparkle005",
    "game/data/images/items/item_sparkle006",
    "game/data/images/items/item_sparkle007",
    "game/data/images/items/item_sparkle008",
    "game/data/images/items/item_sparkle009",
    "game/data/images/items/item_sparkle010",
    "game/data/images/items/sparkle_elements",
    "game/data/images/Characters/freeze_spritesheet.png",
};

} // namespace

TEST(PreloadImages, SixtyNineDistinctPathsThenTheEnd) {
    int walked = 0;
    while (*preloadImagePaths[walked]) ++walked;
    EXPECT_EQ(walked, kPreloadImageCount);
    EXPECT_EQ(walked, 69);
    std::set<std::string> keys;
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
        std::unique_ptr<u8[]> bytes(readArchiveFile(name + ".png", size));
        if (kDrawnWithTheirContent.count(preloadImagePaths[i])) continue;
        ASSERT_NE(bytes, nullptr) << name << ".png is not in data.bin";
        TextureRecord record;
        EXPECT_TRUE(record.decodePng(bytes.get(), size)) << name;
        EXPECT_GT(record.width, 0) << name;
        EXPECT_EQ(record.bitsPerPixel, 32) << name << " has an alpha channel";
    }
    closeArchive();
    freeSharedFileData();
    setArchivePath("data.bin");
}
