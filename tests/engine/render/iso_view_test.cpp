/*
 * Compares all sixteen elements of the built view matrix with exact root expressions, within 1e-6;
 * the expected matrix is a rotation with no translation.
 */
#include "engine/render/iso_view.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(IsoViewMatrix, MatchesTheClosedForm) {
    float m[16];
    buildIsoViewMatrix(m);
    const float r2 = std::sqrt(2.0f), r3 = std::sqrt(3.0f), r6 = std::sqrt(6.0f);
    const float expected[16] = {r2 / 2,  r2 / 4, -r6 / 4, 0, 0, -r3 / 2, -0.5f, 0,
                                -r2 / 2, r2 / 4, -r6 / 4, 0, 0, 0,       0,     1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-6f) << "element " << i;
}
