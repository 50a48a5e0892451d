// The blood decals of a level in play over the packed demo, as the screen shows them: the 30
// slots are drawn every frame whether an enemy has laid them or not, and a slot not laid yet
// leaves no mark (it waits at the world origin, just beyond the far corner of every room).
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sprite.h"
#include "tests/flow/game/packed_game_fixture.h"

namespace {

class BloodDecalFrame : public PackedGameTest {
protected:
    // The frame as it reaches the screen: the decals are batched one frame late, so the
    // frame is drawn twice and the second read back.
    std::vector<testgl::Pixel> frame() {
        for (int i = 0; i < 2; ++i) {
            testgl::beginFrame();
            game->draw(sf::FloatRect(0, 0, 1024, 768));
        }
        return testgl::readRect(0, 0, testgl::kWidth, testgl::kHeight);
    }
    static int differing(const std::vector<testgl::Pixel>& a, const std::vector<testgl::Pixel>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b;
        return n;
    }
};

} // namespace

TEST_F(BloodDecalFrame, SlotsNoEnemyHasLaidDrawNothing) {
    for (int index : {10, 101}) {
        SCOPED_TRACE(index);
        if (index == 101) currentCampaign = 1;
        enterLevel(index);
        for (int i = 0; i < 30; ++i) pass(false);
        const std::vector<testgl::Pixel> drawn = frame();
        EXPECT_EQ(differing(drawn, frame()), 0) << "the frame is the same when drawn again";
        for (Sprite* decal : level()->bloodDecals) decal->visible_ = 0;
        EXPECT_EQ(differing(drawn, frame()), 0) << "pixels that only the unlaid decals made";
        for (Sprite* decal : level()->bloodDecals) decal->visible_ = 1;
    }
    currentCampaign = 0;
}
