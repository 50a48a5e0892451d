#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <SFML/OpenGL.hpp>

#include "engine/core/timing.h"
#include "engine/platform/clock.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/anim_cache.h"
#include "engine/render/iso_view.h"
#include "engine/render/sprite_batch.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tools/formats/anim_writer.h"
#include "tools/formats/png_writer.h"

namespace {

// Scale and opacity are percentages, so 100 leaves a layer at its own size and fully opaque.
// Rotation and anchor stay 0 from the value-initialisation.
AnimKeyframe key(s16 frame, float x = 0, float y = 0) {
    AnimKeyframe k{};
    k.frame = frame;
    k.x = x;
    k.y = y;
    k.scaleX = k.scaleY = k.opacity = 100;
    return k;
}

// Returns the first layer for the one-layer case. Calling it on a composition that already has
// layers allocates them afresh, so callers fill in source, size and keys again and take new
// references.
AnimLayer& addLayers(AnimComposition& c, u32 n) {
    c.layers.allocate(n);
    for (u32 i = 0; i < n; ++i) c.layers[i].name = "layer" + std::to_string(i);
    return c.layers[0];
}

// One source; composition 0 loops, composition 1 plays once; both 10 frames at 10 fps, one
// 16 x 8 layer keyed at frames 0 and 9; composition 0 is 64 x 32.
AnimFile timedFile() {
    AnimFile f;
    f.sources.allocate(2);
    f.sources[0].name = "anim/red";
    f.sources[1].name = "anim/red";
    f.compositions.allocate(2);
    for (u32 i = 0; i < 2; ++i) {
        AnimComposition& c = f.compositions[i];
        // A loop value of 0 means repeat and -1 means play once.
        c.loop = i == 0 ? 0 : -1;
        c.fps = 10;
        c.width = 64;
        c.height = 32;
        AnimLayer& l = addLayers(c, 1);
        l.source = 0;
        l.width = 16;
        l.height = 8;
        l.keys.allocate(2);
        l.keys[0] = key(0, 10, 20);
        l.keys[1] = key(9, 30, 20);
    }
    return f;
}

struct Corner {
    float x, y;
};

class AESpriteGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp does not leave this function by itself, so the rest of the
        // setup has to be avoided here.
        if (IsSkipped()) return;
        std::vector<u8> rgba;
        for (int i = 0; i < 64 * 32; ++i) rgba.insert(rgba.end(), {255, 0, 0, 255});
        archive.add("anim/red.png", encodeRgbaPng(64, 32, rgba));
        // With an identity view, the batch's vertices can be compared directly with positions
        // worked out by hand.
        mat4Identity(isoViewMatrix);
        platform::setClock(&clock);
        batch = std::make_unique<SpriteBatch>();
        spriteBatch = batch.get();
    }
    void TearDown() override {
        // The clock and batch are members of the fixture, so the global pointers to them are
        // cleared before it is destroyed. Sprites are locals of the test bodies and are gone by
        // now, which leaves their textures unreferenced for the purge.
        platform::setClock(nullptr);
        spriteBatch = nullptr;
        purgeUnreferencedTextures();
    }

    void addFile(const std::string& name, const AnimFile& f) { archive.add(name, writeAnimFile(f)); }

    // Files added so far are written out before the sprite is constructed, because the constructor
    // loads by name. The zero draw offset keeps expected corners relative to the sprite's position
    // alone.
    std::unique_ptr<AESprite> make(const std::string& name, bool batched = true) {
        archive.write();
        auto s = std::make_unique<AESprite>(name.c_str(), batched, false);
        s->setDrawOffset({0, 0, 0});
        return s;
    }

    // The four corners of the last quad in the batch.
    void expectLastQuad(const Corner (&corners)[4], float tolerance = 1e-4f) {
        // The count is unsigned, so with fewer than four vertices the subtraction below would wrap
        // round.
        ASSERT_GE(spriteBatch->vertexCount(), 4u);
        const TexturedVertex* v = spriteBatch->vertices() + spriteBatch->vertexCount() - 4;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(v[i].x, corners[i].x, tolerance) << "vertex " << i;
            EXPECT_NEAR(v[i].y, corners[i].y, tolerance) << "vertex " << i;
        }
    }

    ArchiveFixture archive;
    platform::ManualClock clock{5000};
    std::unique_ptr<SpriteBatch> batch;
};

} // namespace

TEST_F(AESpriteGl, FrameClockStepsOnceAfterTheFrameInterval) {
    addFile("a.bin", timedFile());
    auto s = make("a.bin");
    struct Case {
        float speed;
        u32 elapsed;
        bool steps;
    };
    // At 10 fps a frame lasts 100 ms, and speed 2 halves that to 50 ms. The wait must be strictly
    // longer: 100 ms at speed 1 does not step, 101 ms does.
    const Case cases[] = {
        {1, 50, false}, {1, 51, false}, {1, 100, false}, {1, 101, true},
        {2, 50, false}, {2, 51, true},  {2, 100, true},  {2, 101, true},
    };
    for (const Case& c : cases) {
        s->selectComposition(0);
        s->playing_ = 1;
        s->speed_ = c.speed;
        // Restarts the wait at the present time, so that elapsed alone decides whether this case
        // steps.
        s->lastTickMs_ = getSystemTimeMs();
        clock.advanceMs(c.elapsed);
        s->update();
        EXPECT_EQ(s->frame_, c.steps ? 1.0f : 0.0f) << "speed " << c.speed << " elapsed " << c.elapsed;
        // However long the wait, one update steps one frame.
        clock.advanceMs(100000);
        s->update();
        EXPECT_EQ(s->frame_, c.steps ? 2.0f : 1.0f);
    }
    // Paused, or neither playing nor forced to loop: the clock stands.
    s->paused_ = 1;
    clock.advanceMs(1000);
    s->update();
    EXPECT_EQ(s->frame_, 2.0f);
    s->paused_ = 0;
    s->playing_ = 0;
    s->update();
    EXPECT_EQ(s->frame_, 2.0f);
    // A zero in either of the last two arguments gives false, however large the first one is.
    EXPECT_FALSE(frameIntervalPassed(5000, 0, 1));
    EXPECT_FALSE(frameIntervalPassed(5000, 10, 0));
}

TEST_F(AESpriteGl, PlayOnceEndsForwardsAndBackwardsAndForceLoopWraps) {
    addFile("a.bin", timedFile());
    auto s = make("a.bin");
    EXPECT_EQ(s->getCompositionCount(), 2);
    // 64 is the width of composition 0; its height would be 32.
    EXPECT_EQ(s->getCompositionHeaderValue(), 64);

    s->selectComposition(1);
    EXPECT_EQ(s->frameCount_, 10);
    s->playing_ = 1;
    // From frame 9, the last of 10, one step runs off the end: the frame returns to 0 and playing_
    // is cleared.
    s->setFrame(9);
    clock.advanceMs(200);
    s->update();
    EXPECT_EQ(s->frame_, 0.0f);
    EXPECT_EQ(s->playing_, 0);

    // The direction has to be set before selectComposition, which picks the starting frame from
    // it.
    s->step_ = -1;
    s->selectComposition(1);
    EXPECT_EQ(s->frame_, 9.0f) << "running backwards starts on the last frame";
    // Cursor 1 is the key at frame 9; setFrame(0) below must bring it back to the key at frame 0.
    EXPECT_EQ(s->keyCursors_[0], 1);
    s->playing_ = 1;
    s->setFrame(0);
    EXPECT_EQ(s->keyCursors_[0], 0);
    clock.advanceMs(200);
    s->update();
    EXPECT_EQ(s->frame_, 9.0f);
    EXPECT_EQ(s->playing_, 0);

    // Forced to loop, it runs without playing_ and wraps, playing again.
    s->step_ = 1;
    s->selectComposition(1);
    s->forceLoop_ = 1;
    s->setFrame(9);
    clock.advanceMs(200);
    s->update();
    EXPECT_EQ(s->frame_, 0.0f);
    EXPECT_EQ(s->playing_, 1);

    // A looping composition wraps on its own.
    s->forceLoop_ = 0;
    s->selectComposition(0);
    s->playing_ = 1;
    s->setFrame(9);
    clock.advanceMs(200);
    s->update();
    EXPECT_EQ(s->frame_, 0.0f);
    EXPECT_EQ(s->playing_, 1);

    // Out of range: refused, the state kept.
    s->setFrame(4);
    // Two compositions exist, so index 2 is the first one past the end.
    s->selectComposition(2);
    s->selectComposition(-1);
    EXPECT_EQ(s->compositionIndex_, 0);
    EXPECT_EQ(s->frame_, 4.0f);
    EXPECT_EQ(s->playing_, 1);
}

TEST_F(AESpriteGl, PlayStartsACompositionAndStopPauseAndPlayOnHoldIt) {
    addFile("a.bin", timedFile());
    auto s = make("a.bin");
    s->setFrame(4);
    s->pause();
    s->play(1, true);
    EXPECT_EQ(s->compositionIndex_, 1);
    EXPECT_EQ(s->frame_, 0.0f) << "a play starts the composition from its first frame";
    EXPECT_EQ(s->playing_, 1);
    EXPECT_EQ(s->paused_, 0);
    EXPECT_EQ(s->forceLoop_, 1);

    // Paused: still playing, the clock holds; play() runs on from the same frame.
    clock.advanceMs(200);
    s->update();
    EXPECT_EQ(s->frame_, 1.0f);
    s->pause();
    clock.advanceMs(200);
    s->update();
    EXPECT_EQ(s->frame_, 1.0f);
    EXPECT_EQ(s->playing_, 1);
    s->play();
    clock.advanceMs(200);
    s->update();
    EXPECT_EQ(s->frame_, 2.0f);

    // Stopped and no longer forced to loop: the clock holds.
    s->stop();
    s->setLooping(false);
    clock.advanceMs(200);
    s->update();
    EXPECT_EQ(s->frame_, 2.0f);
    EXPECT_EQ(s->playing_, 0);

    // An index outside the file selects nothing: the current composition runs on where it is.
    s->play(2);
    EXPECT_EQ(s->compositionIndex_, 1);
    EXPECT_EQ(s->frame_, 2.0f);
    EXPECT_EQ(s->playing_, 1);
    EXPECT_EQ(s->forceLoop_, 0);
}

TEST_F(AESpriteGl, OneLayerQuadCorners) {
    addFile("a.bin", timedFile());
    auto s = make("a.bin");
    s->playing_ = 1;
    s->render();
    // Key at (10, 20), anchor 0: the 16 x 8 rectangle's top-left at (10, 20) in the 64 x 32
    // composition, whose centre sits on the origin.
    expectLastQuad({{-22, 12}, {-6, 12}, {-6, 4}, {-22, 4}});
    // The corners above run bottom-left, bottom-right, top-right, top-left with y growing
    // downwards. The composition's centre is (32, 16), so x starts at 10 - 32 = -22 and y runs
    // from 20 - 16 = 4 to 12.
    EXPECT_EQ(spriteBatch->vertices()[0].z, 0.0f);
    EXPECT_FLOAT_EQ(spriteBatch->vertices()[1].u, 16.0f / 64);
    EXPECT_FLOAT_EQ(spriteBatch->vertices()[1].v, 8.0f / 32);

    // Moved to frame 9's key, and the origin at (100, 200, 5).
    s->setPosition({100, 200, 5});
    s->setFrame(9);
    s->render();
    // The key is now (30, 20): x starts at 100 + 30 - 32 = 98 and y at 200 + 20 - 16 = 204.
    expectLastQuad({{98, 212}, {114, 212}, {114, 204}, {98, 204}});
    EXPECT_EQ(spriteBatch->vertices()[spriteBatch->vertexCount() - 1].z, 5.0f);
}

TEST_F(AESpriteGl, ChildUnderAParentTurnedNinetyDegrees) {
    AnimFile f = timedFile();
    AnimComposition& c = f.compositions[0];
    addLayers(c, 2);
    AnimLayer& parent = c.layers[0];
    parent.source = -1;
    parent.width = 20;
    parent.height = 10;
    parent.keys.allocate(1);
    parent.keys[0] = key(0, 50, 40);
    parent.keys[0].rotation = 90;
    parent.keys[0].anchorX = 10;
    parent.keys[0].anchorY = 5;
    AnimLayer& child = c.layers[1];
    child.source = 0;
    child.parent = 0;
    child.width = 16;
    child.height = 8;
    child.keys.allocate(1);
    child.keys[0] = key(0);
    child.keys[0].anchorX = 8;
    child.keys[0].anchorY = 4;
    addFile("rig.bin", f);
    auto s = make("rig.bin");
    s->playing_ = 1;
    s->render();
    // The child's centre sits at its parent's centre; the parent's anchor (its centre) at
    // (50, 40); the turn makes the child's width run down the screen.
    EXPECT_EQ(spriteBatch->vertexCount(), 4u) << "the pure parent draws nothing";
    // The child's key (0, 0) is the parent's top-left, (-10, -5) from its anchor. Turned by 90
    // degrees that is (5, -10), so the child's centre lands at (55, 30), or (23, 14) after taking
    // off the composition's centre (32, 16). Its width then spans y 14 ± 8 and its height x 23 ±
    // 4.
    expectLastQuad({{19, 6}, {19, 22}, {27, 22}, {27, 6}});
}

TEST_F(AESpriteGl, SourceXMinusOneTakesTheKeysAnchor) {
    AnimFile f = timedFile();
    AnimLayer& l = f.compositions[0].layers[0];
    l.sourceX = -1;
    l.sourceY = -1;
    l.keys.allocate(1);
    l.keys[0] = key(0, 5, 6);
    l.keys[0].anchorX = 32;
    // The fraction is cut off when the anchor becomes a source position, so 16.7 selects row 16.
    l.keys[0].anchorY = 16.7f;
    addFile("a.bin", f);
    auto s = make("a.bin");
    s->playing_ = 1;
    s->render();
    // Rectangle (32, 16) to (48, 24) of the image, its top-left at the key position.
    expectLastQuad({{-27, -2}, {-11, -2}, {-11, -10}, {-27, -10}});
    const Sprite* S = s->layerSprite(0);
    // The rectangle is stored as top, bottom, right, left. The anchor chooses the image part here
    // and no longer shifts the quad, whose left edge is 5 - 32 = -27.
    EXPECT_EQ(S->sourceRect_[0], 16.0f);
    EXPECT_EQ(S->sourceRect_[1], 24.0f);
    EXPECT_EQ(S->sourceRect_[2], 48.0f);
    EXPECT_EQ(S->sourceRect_[3], 32.0f);
}

TEST_F(AESpriteGl, OpacityTintAndAdditiveLayers) {
    AnimFile f = timedFile();
    AnimComposition& c = f.compositions[0];
    addLayers(c, 2);
    for (u32 i = 0; i < 2; ++i) {
        c.layers[i].source = 0;
        c.layers[i].width = 16;
        c.layers[i].height = 8;
        c.layers[i].keys.allocate(1);
        c.layers[i].keys[0] = key(0);
    }
    c.layers[1].parent = 0;
    c.layers[1].additive = 1;
    // Set on the parent alone; the child keeps 100 % and is halved through the chain.
    c.layers[0].keys[0].opacity = 50;
    addFile("a.bin", f);
    auto s = make("a.bin");
    s->playing_ = 1;
    s->tint_[0] = 10;
    s->tint_[1] = 300; // held at 255
    s->tint_[2] = 30.9f;
    s->opacity_ = 0.4f;
    s->render();
    ASSERT_EQ(spriteBatch->vertexCount(), 8u);
    const TexturedVertex* v = spriteBatch->vertices();
    // Drawn last to first: the additive child (50 % through its parent) first, then the parent.
    EXPECT_EQ(v[0].alpha, 51); // 0.4 × 0.5 × 255
    EXPECT_EQ(v[4].alpha, 51);
    EXPECT_EQ(v[0].red, 10);
    EXPECT_EQ(v[0].green, 255);
    // Tints lose their fraction, so 30.9 becomes 30.
    EXPECT_EQ(v[0].blue, 30);
    EXPECT_EQ(v[4].z, -1.0f) << "each layer drawn lies one unit further back";
    // A render that draws uses opacity_ up and puts it back to 1, so an owner who wants a fade
    // sets it before each render.
    EXPECT_EQ(s->opacity_, 1.0f);
    // The child went to an additive bucket, the parent to a plain one; the sprite's own
    // state is clear again afterwards.
    EXPECT_EQ(spriteBatch->bucket(spriteBatch->orderAt(0)).state, 8u);
    // State 8 is the additive bit. The order is that of drawing, so the child's bucket comes
    // first.
    EXPECT_EQ(spriteBatch->bucket(spriteBatch->orderAt(1)).state, 0u);
    EXPECT_EQ(s->layerSprite(0)->batchState_, 0u);
    EXPECT_EQ(s->layerSprite(0)->additive_, 0);

    // opacityScale_ applies once per level of the chain.
    s->opacityScale_ = 0.5f;
    s->render();
    // The first render filled vertices 0 to 7, so 8 is the child's first vertex now. The scale
    // counts once for the child and once for its parent, and 31.9 is cut to 31.
    EXPECT_EQ(v[8].alpha, 31); // 0.5 × 0.5 × 0.5 × 255 = 31.9
    s->opacityScale_ = 1;

    // An additive bit given by the owner survives the additive layer's draw.
    s->setBatchState(8 | 2);
    s->render();
    EXPECT_EQ(s->layerSprite(0)->batchState_, 10u);

    // A parent at opacity 0 hides its child too.
    s->editLayer(0, 0)->keys[0].opacity = 0;
    const u32 before = spriteBatch->vertexCount();
    s->render();
    EXPECT_EQ(spriteBatch->vertexCount(), before);
    // Not playing, or not visible: nothing, and opacity_ is left.
    s->editLayer(0, 0)->keys[0].opacity = 100;
    s->opacity_ = 0.3f;
    s->visible_ = 0;
    s->render();
    s->visible_ = 1;
    s->playing_ = 0;
    s->render();
    EXPECT_EQ(spriteBatch->vertexCount(), before);
    EXPECT_EQ(s->opacity_, 0.3f);
}

TEST_F(AESpriteGl, LayerAtOpacityZeroIsSkipped) {
    AnimFile f = timedFile();
    f.compositions[0].layers[0].keys[0].opacity = 0;
    addFile("a.bin", f);
    auto s = make("a.bin");
    s->playing_ = 1;
    s->render();
    EXPECT_EQ(spriteBatch->vertexCount(), 0u);
    // The key at frame 9 still has opacity 100, so the same layer is drawn again.
    s->setFrame(9);
    s->render();
    EXPECT_EQ(spriteBatch->vertexCount(), 4u);
}

TEST_F(AESpriteGl, ParentCyclesAndShortParentsStayInside) {
    AnimFile f = timedFile();
    AnimComposition& c = f.compositions[0];
    addLayers(c, 3);
    for (u32 i = 0; i < 3; ++i) {
        c.layers[i].source = 0;
        c.layers[i].width = 4;
        c.layers[i].height = 4;
        c.layers[i].keys.allocate(1);
        c.layers[i].keys[0] = key(0, 1, 1);
    }
    c.layers[0].parent = 0; // its own parent
    c.layers[1].parent = 2; // 1 and 2 form a cycle
    c.layers[2].parent = 1;
    c.layers[2].keys.allocate(3); // more keys than its parent
    c.layers[2].keys[0] = key(0);
    c.layers[2].keys[1] = key(1);
    c.layers[2].keys[2] = key(2);
    c.layers[1].source = 7; // no such source: skipped
    addFile("a.bin", f);
    auto s = make("a.bin");
    s->playing_ = 1;
    s->setFrame(2);
    s->render();
    EXPECT_EQ(spriteBatch->vertexCount(), 8u);
}

TEST_F(AESpriteGl, SpritesShareTheCacheAndFailSoftly) {
    addFile("a.bin", timedFile());
    auto first = make("a.bin");
    {
        auto second = make("a.bin");
        EXPECT_EQ(second->cacheIndex_, first->cacheIndex_);
        // Both sprites use one cache entry and count as its holders; destroying the second at the
        // end of this block takes its count off again.
        EXPECT_EQ(animCache.entry(first->cacheIndex_)->refcount, 2u);
    }
    EXPECT_EQ(animCache.entry(first->cacheIndex_)->refcount, 1u);

    // Source 1 takes the texture; the file has two sources.
    first->setLayerTexture(getTexture("anim/red"));
    // Index 2 is the right edge, which now covers the full 64-pixel width of the texture.
    EXPECT_EQ(first->layerSprite(1)->sourceRect_[2], 64.0f);
    // The clone belongs to the caller, who has to delete it, while its texture is shared with the
    // original.
    std::unique_ptr<Sprite> clone(first->cloneFirstLayerSprite());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->texture_.get(), first->layerSprite(0)->texture_.get());
    ASSERT_NE(first->getLayer(1, 0), nullptr);
    EXPECT_EQ(first->getLayer(1, 0)->width, 16);
    // Composition 1 has a single layer and there is no composition 2, so both lookups give null.
    EXPECT_EQ(first->getLayer(1, 1), nullptr);
    EXPECT_EQ(first->getLayer(2, 0), nullptr);

    // A failed load is reported on standard output, and the message must name the file.
    testing::internal::CaptureStdout();
    auto missing = make("missing.bin");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("missing.bin"), std::string::npos);
    EXPECT_EQ(missing->cacheIndex_, -1);
    EXPECT_EQ(missing->getCompositionCount(), 0);
    EXPECT_EQ(missing->cloneFirstLayerSprite(), nullptr);
    // With no animation behind it, a sprite has to accept these calls without touching a layer or
    // composition.
    missing->setLayerTexture(getTexture("anim/red"));
    missing->setBatchState(7);
    missing->playing_ = 1;
    missing->render();
    EXPECT_EQ(spriteBatch->vertexCount(), 0u);
    missing->update();
    EXPECT_EQ(missing->playing_, 0) << "an empty animation ends at once";

    // One source only: setLayerTexture refuses.
    AnimFile single = timedFile();
    // Replaces the two sources by one. The layers use source 0, so the file remains consistent.
    single.sources.allocate(1);
    single.sources[0].name = "anim/red";
    addFile("single.bin", single);
    auto one = make("single.bin");
    const float right = one->layerSprite(0)->sourceRect_[2];
    one->setLayerTexture(getTexture("anim/red"));
    EXPECT_EQ(one->layerSprite(1), nullptr);
    EXPECT_EQ(one->layerSprite(0)->sourceRect_[2], right);
}

TEST_F(AESpriteGl, UnbatchedLayerReachesTheScreen) {
    AnimFile f = timedFile();
    // With a zero-sized composition there is no centring shift, so layer positions count straight
    // from the sprite's position: 100 + 10 = 110.
    f.compositions[0].width = 0;
    f.compositions[0].height = 0;
    addFile("a.bin", f);
    auto s = make("a.bin", false);
    s->setPosition({100, 100, 0});
    s->playing_ = 1;
    s->render();
    // Key (10, 20): the 16 x 8 rectangle covers x 110..126, y 120..128.
    const testgl::Pixel inside = testgl::readPixel(118, 124);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    // x = 130 lies just right of the rectangle's edge at 126, so a quad drawn too wide or too far
    // right would show here.
    const testgl::Pixel outside = testgl::readPixel(130, 124);
    EXPECT_EQ(outside.r, 0);
}
