/*
 * Checks Canvas drawing on tiny canvases by reading single pixels back, and checks that the noise
 * functions stay in range and repeat for equal arguments. Some coordinates are huge or not a
 * number on purpose, since converting such a float to an int is undefined in C++.
 */
#include "tools/pack/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using dvpack::Canvas;
using dvpack::Color;

TEST(Canvas, BlendIsStraightAlphaOver) {
    struct Case {
        Color below;
        Color above;
        float coverage;
        Color result;
    };
    // For the row with both half: 128 * (1 - 128/255) = 63.75 is left of the lower colour, so
    // alpha is 191.75, stored as 192, red is 200 * 63.75 / 191.75 = 66 and blue 200 * 128 / 191.75
    // = 134.
    const Case cases[] = {
        {{0, 0, 0, 0}, {10, 20, 30, 255}, 1.0f, {10, 20, 30, 255}},     // onto nothing
        {{0, 0, 0, 0}, {10, 20, 30, 128}, 1.0f, {10, 20, 30, 128}},     // colour kept, alpha kept
        {{200, 0, 0, 255}, {0, 0, 200, 0}, 1.0f, {200, 0, 0, 255}},     // transparent paint: no change
        {{200, 0, 0, 255}, {0, 0, 200, 255}, 0.5f, {100, 0, 100, 255}}, // half coverage
        {{200, 0, 0, 255}, {0, 0, 200, 128}, 1.0f, {100, 0, 100, 255}}, // half alpha
        {{200, 0, 0, 128}, {0, 0, 200, 128}, 1.0f, {66, 0, 134, 192}},  // both half: weights 63.75 and 128
        {{9, 9, 9, 255}, {1, 2, 3, 255}, 0.0f, {9, 9, 9, 255}},         // no coverage
    };
    for (const Case& c : cases) {
        Canvas canvas(1, 1);
        canvas.set(0, 0, c.below);
        canvas.blend(0, 0, c.above, c.coverage);
        const Color got = canvas.get(0, 0);
        EXPECT_EQ(got, c.result) << int(got.r) << " " << int(got.g) << " " << int(got.b) << " " << int(got.a);
    }
}

TEST(Canvas, ShapesFarOutsideOrHugeStayDefined) {
    Canvas canvas(4, 4);
    canvas.circle(1e30f, -1e30f, 5, dvpack::Paint::solid({255, 0, 0, 255}));
    // Wide enough to cross the canvas, but a height of 2 is lost beside -1e20, so the rectangle
    // ends far above row 0.
    canvas.rect(-1e20f, -1e20f, 1e21f, 2, dvpack::Paint::solid({0, 255, 0, 255}));
    canvas.line(std::nanf(""), 0, 3, 3, 1, dvpack::Paint::solid({0, 0, 255, 255}));
    EXPECT_EQ(canvas.get(0, 0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(canvas.get(3, 3), (Color{0, 0, 0, 0}));
}

TEST(ValueNoise, DeterministicAndInRange) {
    float low = 1, high = 0;
    for (int i = 0; i < 2000; ++i) {
        const float x = i * 0.37f - 300, y = i * 0.11f + 5;
        const float v = dvpack::fractalNoise(x, y, 42, 4);
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        ASSERT_EQ(v, dvpack::fractalNoise(x, y, 42, 4));
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.7f);
    // On lattice points the value is the lattice's own, so different seeds differ there.
    EXPECT_NE(dvpack::valueNoise(3, 4, 1), dvpack::valueNoise(3, 4, 2));
    // A coordinate too large for the lattice gives the value at 0.
    EXPECT_EQ(dvpack::valueNoise(1e30f, 0, 7), dvpack::valueNoise(0, 0, 7));
}

} // namespace
