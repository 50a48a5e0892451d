/*
 * Drives a LoadingScreen through its life on a manual clock: it animates, holds near its end until
 * release, then finishes. The fixture writes a small archive of animations, sets up the global
 * sprite batch that draw fills, and takes both down again. Each step advances the clock by one
 * animation frame and then updates, so the tests can count frames exactly. Other cases cover
 * animations that cannot play to an end, the prompt text, and the picture layer as read back from
 * the screen.
 */
#include "flow/game/loading_screen.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/localization_manager.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/gl_state.h"
#include "engine/render/sprite_batch.h"
#include "tests/flow/game/flow_fixture.h"
#include "tests/support/gl_window.h"
#include "tools/formats/text_writer.h"

namespace {

class LoadingScreenGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked again
        // here before any GL work.
        if (IsSkipped()) return;
        flowfix::addFlowMembers(archive);
        archive.add("game/data/compress/xml_bin/one_frame.bin", writeAnimFile(flowfix::loadingAnimation(1)));
        // Has the full number of frames, but a frame rate of 0 keeps it from ever advancing to the
        // last one.
        AnimFile still = flowfix::loadingAnimation(flowfix::kLoadingFrames);
        still.compositions[0].fps = 0;
        archive.add("game/data/compress/xml_bin/still.bin", writeAnimFile(still));
        archive.write();
        platform::setClock(&clock);
        batch = std::make_unique<SpriteBatch>();
        spriteBatch = batch.get();
    }
    void TearDown() override {
        // The clock and the batch belong to the fixture, so the global pointers to them are
        // cleared before they are destroyed.
        platform::setClock(nullptr);
        spriteBatch = nullptr;
        LocalizationManager::deleteInstance();
        purgeUnreferencedTextures();
    }

    AESprite* animation(const char* path = "game/data/compress/xml_bin/loading.bin") {
        return new AESprite(path, true, false);
    }
    // One manager step: the clock moves one animation frame on.
    void step(LoadingScreen& s) {
        clock.advanceMs(flowfix::kFrameMs);
        s.update();
    }

    ArchiveFixture archive;
    platform::ManualClock clock{10000};
    std::unique_ptr<SpriteBatch> batch;
};

TEST_F(LoadingScreenGl, HoldZeroIsDoneAtOnceAndDrawsNothing) {
    // The arguments are the animation, the hold, and the index of the prompt text, with -1 for no
    // prompt.
    LoadingScreen s(animation(), 0, -1);
    EXPECT_TRUE(s.isDone());
    s.draw();
    EXPECT_EQ(spriteBatch->vertexCount(), 0u);
}

TEST_F(LoadingScreenGl, HoldsOnTheLastTwoFramesUntilReleased) {
    LoadingScreen s(animation(), 5, -1);
    ASSERT_EQ(s.state, LoadingScreen::kAnimating);
    for (int i = 0; i < 40; ++i) {
        step(s);
        ASSERT_FALSE(s.isDone());
        ASSERT_GE(static_cast<int>(s.animation->frame_), 0);
    }
    EXPECT_GE(static_cast<int>(s.animation->frame_), flowfix::kLoadingFrames - 2) << "held near the end";
    s.release();
    int steps = 0;
    // The step cap ends the loop if the screen never finishes, so the test fails instead of
    // hanging.
    while (!s.isDone() && steps < 10) {
        step(s);
        ++steps;
    }
    EXPECT_TRUE(s.isDone());
    EXPECT_LE(steps, 2);
}

TEST_F(LoadingScreenGl, EarlyReleasePlaysTheAnimationOut) {
    LoadingScreen s(animation(), 5, -1);
    // Released before the first step: the release must not cut the animation short, only remove
    // the hold at its end.
    s.release();
    int lastFrameSeen = -1;
    int steps = 0;
    while (!s.isDone() && steps < 20) {
        step(s);
        // Read after each step, the finishing one included, so the value left over is the frame on
        // which the screen ended.
        lastFrameSeen = static_cast<int>(s.animation->frame_);
        ++steps;
    }
    EXPECT_TRUE(s.isDone());
    EXPECT_EQ(lastFrameSeen, flowfix::kLoadingFrames - 1) << "it ends on its last frame";
    EXPECT_GE(steps, flowfix::kLoadingFrames - 2) << "not before the frames were played";
}

TEST_F(LoadingScreenGl, AnAnimationThatCannotReachItsEndEndsOnceReleased) {
    struct Case {
        const char* what;
        AESprite* animation;
    };
    const Case cases[] = {
        {"no animation", nullptr},
        {"missing file", animation("game/data/compress/xml_bin/missing.bin")},
        {"one frame", animation("game/data/compress/xml_bin/one_frame.bin")},
        {"frame rate 0", animation("game/data/compress/xml_bin/still.bin")},
    };
    for (const Case& c : cases) {
        LoadingScreen s(c.animation, 5, -1);
        // Without a release even a screen with nothing to play must stay up, since loading may
        // still be going on behind it.
        for (int i = 0; i < 5; ++i) step(s);
        EXPECT_FALSE(s.isDone()) << c.what;
        // Drawing must also cope with a null animation and with one whose file is missing.
        s.draw();
        s.release();
        step(s);
        EXPECT_TRUE(s.isDone()) << c.what;
    }
}

TEST_F(LoadingScreenGl, PromptOnlyForATextThatExists) {
    LocalizationManager* texts = LocalizationManager::getInstance();
    const std::vector<u8> file = writeTextFile({"Loading the frozen lake", ""});
    texts->loadTexts(file.data(), static_cast<u32>(file.size()));

    LoadingScreen shown(animation(), 5, 0);
    EXPECT_TRUE(shown.hasPrompt);
    EXPECT_EQ(shown.prompt, "Loading the frozen lake");
    shown.draw();
    // The alpha starts at 0.5 and one draw adds 0.025. The empty prompt below is not drawn, so its
    // alpha stays at 0.5.
    EXPECT_FLOAT_EQ(shown.promptAlpha, 0.525f) << "the prompt pulses as it draws";

    LoadingScreen empty(animation(), 5, 1);
    EXPECT_TRUE(empty.hasPrompt);
    EXPECT_EQ(empty.prompt, "");
    empty.draw();
    EXPECT_FLOAT_EQ(empty.promptAlpha, 0.5f);

    LoadingScreen none(animation(), 5, -1);
    EXPECT_FALSE(none.hasPrompt);
    // Index 40 lies past the two loaded texts and gives an empty prompt.
    LoadingScreen beyond(animation(), 5, 40);
    EXPECT_EQ(beyond.prompt, "");
}

TEST_F(LoadingScreenGl, PictureLayerShowsOnScreen) {
    auto* a = animation();
    a->setLayerTexture(getTexture("game/data/images/loadscreen/loading_photo_p10"));
    LoadingScreen s(a, 5, -1);
    testgl::beginFrame();
    GLState::disable(GL_DEPTH_TEST);
    s.draw();
    // The batch only collects vertices until it is flushed, so the pixels must be read after this.
    spriteBatch->flush();
    bool green = false;
    // Samples the 128 by 128 square around (512, 384); a single clearly green pixel is enough.
    for (const testgl::Pixel& p : testgl::readRect(512 - 64, 384 - 64, 128, 128))
        green = green || (p.g > 200 && p.r < 50 && p.b < 50);
    EXPECT_TRUE(green) << "the transition's picture replaces the animation's own";
}

} // namespace
