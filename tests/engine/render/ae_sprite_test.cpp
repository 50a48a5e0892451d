#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/render/ae_sprite.h"

// Anchors come from the file as floats: whole pixels by truncation, and a value beyond int's
// range (or not a number) must not be converted out of range.
TEST(AnchorPixels, TruncatesAndHoldsToInt) {
    struct Case {
        float value;
        s32 expected;
    };
    const Case cases[] = {
        {0.0f, 0},
        {12.9f, 12},
        {-12.9f, -12},
        {-1.0f, -1},
        {2.30584e18f, INT_MAX},
        {-2.30584e18f, INT_MIN},
        {INFINITY, INT_MAX},
        {-INFINITY, INT_MIN},
        {NAN, 0},
        {2147483520.0f, INT_MAX},
        {2147483392.0f, 2147483392},
        {-2147483648.0f, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(anchorPixels(c.value), c.expected) << c.value;
}
