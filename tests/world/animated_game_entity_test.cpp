/*
 * Checks how an animated entity drives its sprite: when a change of animation restarts playback,
 * what a carried frame depends on, and which speeds are accepted. Each fixture test builds its
 * entity from a small animation that set-up writes into an archive, sets the sprite's playback
 * fields directly and reads them back after the call. The last test makes the same calls on an
 * entity without a sprite.
 */
#include <gtest/gtest.h>

#include "engine/render/ae_sprite.h"
#include "engine/render/anim_cache.h"
#include "tests/support/archive_fixture.h"
#include "tools/formats/anim_writer.h"
#include "world/entity/animated_game_entity.h"

namespace {

// Three compositions of 10 frames without images, so no texture (and no GL) is needed.
std::vector<u8> threeCompositions() {
    AnimFile f;
    f.compositions.allocate(3);
    for (u32 i = 0; i < 3; ++i) {
        AnimComposition& c = f.compositions[i];
        c.fps = 10;
        c.loop = -1;
        c.layers.allocate(1);
        c.layers[0].source = -1;
        c.layers[0].keys.allocate(2);
        c.layers[0].keys[0].frame = 0;
        // Keys at 0 and 9 span the 10 frames, so frame 6, used by the tests below, lies inside.
        c.layers[0].keys[1].frame = 9;
    }
    return writeAnimFile(f);
}

class AnimatedEntity : public ::testing::Test {
protected:
    void SetUp() override {
        archive.add("anim/walker.bin", threeCompositions());
        archive.write();
    }
    AnimatedGameEntity make() {
        return AnimatedGameEntity(100, new AESprite("anim/walker.bin", true, true), 0, 0, 0, 0);
    }
    ArchiveFixture archive;
};

} // namespace

TEST_F(AnimatedEntity, SameAnimationOnlyChangesTheLoopFlag) {
    AnimatedGameEntity e = make();
    AESprite* a = e.animation();
    ASSERT_NE(a, nullptr);
    // Moves to composition 1 first, so the second call asks for the composition already in force.
    e.setAnimation(1, false, false, false);
    a->frame_ = 6;
    e.setAnimation(1, false, false, true);
    EXPECT_EQ(a->frame_, 6.0f); // not restarted
    EXPECT_EQ(a->forceLoop_, 1);
    EXPECT_EQ(a->playing_, 1);
}

TEST_F(AnimatedEntity, CarryKeepsTheFrameOnlyWhilePlaying) {
    struct Case {
        bool playing, carry, keepFrame;
        float expectedFrame;
    } cases[] = {
        {true, true, true, 6},
        {true, true, false, 0},
        {true, false, true, 0},
        {false, true, true, 0},
    };
    for (const Case& c : cases) {
        AnimatedGameEntity e = make();
        AESprite* a = e.animation();
        a->selectComposition(0);
        a->setFrame(6);
        // The fraction shows that a carried frame is cut to a whole one: 6.7 becomes 6.
        a->frame_ = 6.7f;
        a->playing_ = c.playing;
        // Set in every row, so the check for 0 below proves that the change of animation clears
        // it.
        a->paused_ = 1;
        e.setAnimation(2, c.carry, c.keepFrame, false);
        EXPECT_EQ(a->compositionIndex_, 2);
        EXPECT_EQ(a->frame_, c.expectedFrame) << c.playing << c.carry << c.keepFrame;
        EXPECT_EQ(a->playing_, 1);
        EXPECT_EQ(a->paused_, 0);
        EXPECT_EQ(a->forceLoop_, 0);
    }
}

TEST_F(AnimatedEntity, ZeroSpeedIsIgnored) {
    AnimatedGameEntity e = make();
    e.setAnimationSpeed(2.5f);
    e.setAnimationSpeed(0);
    EXPECT_EQ(e.animation()->speed_, 2.5f);
    e.setAnimationSpeed(-1);
    EXPECT_EQ(e.animation()->speed_, -1.0f);
}

TEST(AnimatedEntityWithoutSprite, DoesNothing) {
    AnimatedGameEntity e(10, nullptr, 0, 0, 0, 0);
    e.setAnimation(3, true, true, true);
    e.setAnimationSpeed(2);
    e.update();
    EXPECT_EQ(e.animation(), nullptr);
}
