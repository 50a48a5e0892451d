/*
 * Checks how screen shakes add up, swing and fade. addScreenShake fills a slot of a global
 * magnitude array, decayScreenShakes lowers the magnitudes and advances the global shakeFrame, and
 * screenShakeOffset turns the sum and that frame into a displacement. The fixture clears this
 * state around each test because it outlives them.
 */
#include "engine/render/screen_shake.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

class ScreenShake : public ::testing::Test {
protected:
    void SetUp() override {
        clearScreenShakes();
        shakeFrame = 0;
    }
    void TearDown() override { clearScreenShakes(); }
};

TEST_F(ScreenShake, OneShakeStartsStillAndFadesOverTwentyFrames) {
    addScreenShake(4.0f, 10);
    const vec3 first = screenShakeOffset(screenShakeSum(), shakeFrame);
    EXPECT_EQ(first.x, 0.0f);
    EXPECT_EQ(first.y, 0.0f);
    // Each decay takes 0.2, so 4 - 19 x 0.2 leaves 0.2; the tolerance absorbs accumulated float
    // rounding.
    for (int frame = 0; frame < 19; ++frame) decayScreenShakes();
    EXPECT_NEAR(shakeMagnitude[0], 0.2f, 1e-4f);
    EXPECT_GT(shakeMagnitude[0], 0.0f) << "still busy after 19 frames";
    decayScreenShakes();
    EXPECT_EQ(shakeMagnitude[0], 0.0f) << "the 20th frame frees the slot";
    EXPECT_EQ(shakeFrame, 20);
    addScreenShake(1.0f, 5);
    EXPECT_EQ(shakeMagnitude[0], 1.0f) << "the freed slot is taken again";
    EXPECT_EQ(shakeMagnitude[1], 0.0f);
}

TEST_F(ScreenShake, OffsetSwingsAndFallsWithTime) {
    // A = sum x sin t / t; offset = A x (sin t cos t, sin^2 t, 0), worked out by hand.
    struct Case {
        float sum;
        int frame;
        float x, y;
    } cases[] = {
        {4, 1, 1.530295f, 2.383293f},
        {4, 2, -0.688159f, 1.503654f},
        {2.5f, 7, 0.116217f, 0.101277f},
        {10, 30, 0.050194f, -0.321508f},
    };
    for (const Case& c : cases) {
        const vec3 o = screenShakeOffset(c.sum, c.frame);
        EXPECT_NEAR(o.x, c.x, 1e-5f) << c.frame;
        EXPECT_NEAR(o.y, c.y, 1e-5f) << c.frame;
        EXPECT_EQ(o.z, 0.0f);
    }
}

TEST_F(ScreenShake, TwoShakesAddAndFadeByTheirOwnDurations) {
    addScreenShake(4.0f, 10);
    addScreenShake(2.0f, 4);
    EXPECT_FLOAT_EQ(screenShakeSum(), 6.0f);
    // The steps are 0.2 and 0.5, in both cases 2 divided by the duration, whatever the magnitude.
    decayScreenShakes();
    EXPECT_FLOAT_EQ(shakeMagnitude[0], 3.8f);
    EXPECT_FLOAT_EQ(shakeMagnitude[1], 1.5f);
}

TEST_F(ScreenShake, DurationZeroNeverFades) {
    addScreenShake(3.0f, 0);
    for (int i = 0; i < 100; ++i) decayScreenShakes();
    EXPECT_EQ(shakeMagnitude[0], 3.0f);
    clearScreenShakes();
    EXPECT_EQ(shakeMagnitude[0], 0.0f);
}

TEST_F(ScreenShake, FrameCountStopsAtItsMaximum) {
    addScreenShake(3.0f, 0);
    // The first decay reaches the maximum and the second must hold it, since one more increment
    // would overflow a signed int. Duration 0 keeps the sum at 3, so the tiny offset comes from
    // the large frame alone.
    shakeFrame = std::numeric_limits<int>::max() - 1;
    decayScreenShakes();
    decayScreenShakes();
    EXPECT_EQ(shakeFrame, std::numeric_limits<int>::max());
    const vec3 o = screenShakeOffset(screenShakeSum(), shakeFrame);
    EXPECT_LT(std::fabs(o.x), 1e-6f);
    EXPECT_LT(std::fabs(o.y), 1e-6f);
}

TEST_F(ScreenShake, TheThirtyFirstIsDroppedButRestartsTheSwing) {
    for (int i = 0; i < kScreenShakeCount; ++i) addScreenShake(1.0f + i, 10);
    // Two decays move shakeFrame off 0 so the restart is visible, yet leave the weakest shake at
    // 0.6, so no slot is free.
    decayScreenShakes();
    decayScreenShakes();
    const float before = screenShakeSum();
    addScreenShake(100.0f, 10);
    EXPECT_EQ(shakeFrame, 0);
    EXPECT_FLOAT_EQ(screenShakeSum(), before);
}

} // namespace
