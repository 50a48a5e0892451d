/*
 * Checks the beam arithmetic that needs no GL context: segment counts, texture steps, colour
 * clamping and the lightning fade.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/render/beam.h"

TEST(BeamMath, SegmentCounts) {
    struct Case {
        float length, segment;
        s32 expected;
    };
    // Length over segment, truncated and held to 1..63: 3149 / 50 gives 62. Zero, negative or NaN
    // segments give 1.
    const Case cases[] = {
        {500, 50, 10},  {500, 999999, 1}, {0, 50, 1},   {10000, 50, 63}, {3150, 50, 63},
        {3149, 50, 62}, {500, 0, 1},      {500, -5, 1}, {500, NAN, 1},   {1e30f, 1e-30f, 63},
    };
    for (const Case& c : cases)
        EXPECT_EQ(beamSegmentCount(c.length, c.segment), c.expected) << c.length << " / " << c.segment;
    EXPECT_FLOAT_EQ(beamUStep(500, 10, 64, 32), 50);
    EXPECT_EQ(beamUStep(500, 0, 64, 32), 0);
    EXPECT_EQ(beamUStep(500, 10, 0, 0), 0);
    EXPECT_EQ(beamColourByte(300), 255);
    EXPECT_EQ(beamColourByte(-4), 0);
    EXPECT_EQ(beamColourByte(128), 128);
    EXPECT_EQ(lightningFade(265), 260);
    EXPECT_EQ(lightningFade(INT_MIN + 2), INT_MIN);
    EXPECT_EQ(lightningFade(INT_MIN), INT_MIN);
}
