// The packed game's first screen: the splash menu's pictures are decoded ahead from the
// game's start, and every one of them is loaded by the menu's build at the second update,
// nothing decoded for nothing; the menu still comes on at the fourth update.
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/render/texture_decode_ahead.h"
#include "flow/game/context_manager.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_context.h"
#include "tests/flow/game/packed_game_fixture.h"

namespace {

bool uploaded(const char* name) {
    const u32 h = hashTextureName(name);
    for (size_t i = 0; i < textureTableSize(); ++i)
        if (textureRecordAt(i).nameHash == h && textureRecordAt(i).state == 0) return true;
    return false;
}

using Splash = PackedGameTest;

} // namespace

TEST_F(Splash, PicturesDecodedAheadAreTheOnesItsBuildLoads) {
    pass(false); // the manager and its first switch
    ASSERT_NE(contextManager, nullptr);
    EXPECT_TRUE(contextManager->switching);
    // The background, the crest, the font and the three splash pictures of the demo.
    EXPECT_EQ(decodedAheadCount(), 6u);
    pass(false); // the splash menu's build
    EXPECT_EQ(decodedAheadCount(), 0u);
    for (const char* name :
         {"game/data/images/menus/splash_background", "game/data/images/menus/splash_crest",
          "game/data/images/font/font_main_white", "game/data/splash/1", "game/data/splash/2", "game/data/splash/3"})
        EXPECT_TRUE(uploaded(name)) << name;
    pass(false);
    EXPECT_TRUE(contextManager->switching);
    pass(false);
    EXPECT_FALSE(contextManager->switching);
    auto* menus = dynamic_cast<qor::MenuContext*>(contextManager->current);
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(menus->currentMenuName, "splash_screen");
    EXPECT_NE(menus->xmlMenu_, nullptr);
}
