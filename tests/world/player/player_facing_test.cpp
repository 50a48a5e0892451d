/*
 * Checks the arithmetic that picks the player's animation rows, walking speed and ice effects from
 * directions and factors. Directions lie on the ground in x and z, and the sixteen rows go round
 * the circle, so half a turn is 8 rows. Inputs just outside -1 to 1 are included because rounding
 * in a normalised vector can produce them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/player/player_facing.h"

namespace {

TEST(PlayerFacing, UpperBodyRowsOnBothSides) {
    struct Case {
        vec3 aim;
        int row;
    };
    const Case cases[] = {
        {{-1, 0, 0}, 8},
        {{1, 0, 0}, 0},
        {{0, 0, -1}, 12},
        {{0, 0, 1}, 4},
        {{-0.7071f, 0, -0.7071f}, 10},
        {{-0.7071f, 0, 0.7071f}, 6},
        {{0.7071f, 0, -0.7071f}, 14},
        {{0.7071f, 0, 0.7071f}, 14}, // the side test compares z with x, not with 0
        {{-0.94f, 0, 0.342f}, 7},
        {{-0.94f, 0, -0.342f}, 7},
        // A normalised x that rounded past -1 still faces -X.
        {{-1.0000001f, 0, 0}, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(upperBodyRow(c.aim), c.row) << c.aim.x << "," << c.aim.z;
}

TEST(PlayerFacing, LegsRowsForwardAndBackward) {
    struct Case {
        vec3 move;
        int forward, backward;
    };
    // Backward is the forward row turned by 8, wrapping at 16: 12 becomes 4 and 10 becomes 2.
    const Case cases[] = {
        {{-1, 0, 0}, 6, 14},        {{0, 0, -1}, 12, 4},        {{1, 0, 0}, 0, 8},        {{0, 0, 1}, 4, 12},
        {{-0.8f, 0, -0.6f}, 6, 14}, {{-0.6f, 0, -0.8f}, 10, 2}, {{0.6f, 0, 0.8f}, 2, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(legsRow(c.move, false), c.forward) << c.move.x << "," << c.move.z;
        EXPECT_EQ(legsRow(c.move, true), c.backward) << c.move.x << "," << c.move.z;
    }
    EXPECT_TRUE(walksBackwards({1, 0, 0}, {-1, 0, 0}));
    // Moving at a right angle to the aim still counts as walking forwards.
    EXPECT_FALSE(walksBackwards({1, 0, 0}, {0, 0, 1}));
}

TEST(PlayerFacing, AnglesAndSpeedsStayNumbers) {
    EXPECT_FLOAT_EQ(facingAngle(-1.0f), 0.0f);
    // An arc cosine past 1 is NaN, so the input has to be held to the range first.
    EXPECT_FLOAT_EQ(facingAngle(1.0000001f), 180.0f);
    EXPECT_FLOAT_EQ(facingAngle(0.0f), 90.0f);
    EXPECT_NEAR(directionalSpeedFor(0.0f, 0.03f), 0.03f, 1e-7f);
    EXPECT_NEAR(directionalSpeedFor(180.0f, 0.03f), 0.03f, 1e-7f);
    EXPECT_NEAR(directionalSpeedFor(90.0f, 0.03f), 0.0f, 1e-7f);
    EXPECT_FALSE(std::isnan(directionalSpeedFor(facingAngle(-1.0000001f), 0.03f)));
}

TEST(PlayerFacing, IceScalesIntervalsAndTint) {
    // The interval is scaled by the old factor over the new: 30 * 1 / 0.875 is about 34.29, and
    // the reverse call returns 30.
    const float slowed = iceScaledInterval(30.0f, 1.0f, 0.875f);
    EXPECT_FLOAT_EQ(slowed, 30.0f / 0.875f);
    EXPECT_FLOAT_EQ(iceScaledInterval(slowed, 0.875f, 1.0f), 30.0f);
    // Scaling alone would give 0.875, but the result does not go below 1.
    EXPECT_FLOAT_EQ(iceScaledInterval(1.0f, 0.875f, 1.0f), 1.0f);
    float tint[4];
    iceTint(1.0f, tint);
    EXPECT_EQ(tint[0], 255.0f);
    EXPECT_EQ(tint[1], 255.0f);
    EXPECT_EQ(tint[2], 255.0f);
    // At half speed red drops most, by 127.5, green by 27.5 and blue by 7.5, which turns the
    // figure blue; alpha stays at 255.
    iceTint(0.5f, tint);
    EXPECT_EQ(tint[0], 127.5f);
    EXPECT_EQ(tint[1], 227.5f);
    EXPECT_EQ(tint[2], 247.5f);
    EXPECT_EQ(tint[3], 255.0f);
}

} // namespace
