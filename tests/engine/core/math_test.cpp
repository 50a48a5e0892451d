/*
 * Pins the results of the math helpers: name hashing, vectors, rotation, 4x4 matrices, segment
 * against box, and float to int. Tables of input and expected output run through one loop, with a
 * fresh output variable for each case. The matrix test instead changes one matrix step by step, so
 * its later checks depend on the order of the earlier calls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/math.h"

namespace {

// crcName updates its first argument in place; returning the result lets one call's value be the
// start of the next.
u32 crcOf(const char* text, u32 start = 0) {
    u32 crc = start;
    crcName(crc, text);
    return crc;
}

} // namespace

TEST(CrcName, FoldsCaseAndPunctuation) {
    EXPECT_EQ(crcOf("abc"), 0x2C17398Cu);
    EXPECT_EQ(crcOf("ABC"), 0x2C17398Cu);
    EXPECT_EQ(crcOf("a.c"), crcOf("a_c"));
    EXPECT_EQ(crcOf("sfx/Boom.WAV"), crcOf("sfx_boom_wav"));
    EXPECT_EQ(crcOf("", 0x12345678u), 0x12345678u);
    EXPECT_EQ(crcOf(""), 0u);
    // The path is taken as passed: a leading "./" is part of the key.
    EXPECT_NE(crcOf("./x"), crcOf("x"));
}

TEST(CrcName, ContinuesFromTheStartValue) {
    // Passing the value of "ab" as the start for "c" equals hashing "abc" in one go, so a key can
    // be built from pieces without joining strings.
    EXPECT_EQ(crcOf("c", crcOf("ab")), crcOf("abc"));
    // Bytes above 127 are not letters or digits.
    EXPECT_EQ(crcOf("\xE9"), crcOf("_"));
}

TEST(Vec3, Normalize) {
    struct Case {
        vec3 in, out;
    };
    // A vector too short to give a direction becomes straight up: (0.001, 0.001, 0.001) has a
    // squared length of only 3e-6. Longer ones are divided by their length, as (3, 0, 4) / 5 =
    // (0.6, 0, 0.8).
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 0}},
        {{0.001f, 0.001f, 0.001f}, {0, 1, 0}},
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{0, -2, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        vec3 v = c.in;
        vec3Normalize(v);
        EXPECT_FLOAT_EQ(v.x, c.out.x);
        EXPECT_FLOAT_EQ(v.y, c.out.y);
        EXPECT_FLOAT_EQ(v.z, c.out.z);
    }
}

TEST(Vec3, Arithmetic) {
    const vec3 a{1, 2, 3}, b{4, -5, 6};
    const vec3 sum = vec3Add(a, b), diff = vec3Sub(a, b), scaled = vec3Scale(a, -2);
    EXPECT_EQ(sum.x, 5);
    EXPECT_EQ(sum.y, -3);
    EXPECT_EQ(sum.z, 9);
    EXPECT_EQ(diff.x, -3);
    EXPECT_EQ(diff.y, 7);
    EXPECT_EQ(diff.z, -3);
    EXPECT_EQ(scaled.z, -6);
    EXPECT_EQ(vec3Dot(a, b), 12);
    EXPECT_EQ(vec3LengthSq(b), 77);
}

TEST(Rotate2D, CounterClockwise) {
    struct Case {
        float x, y, degrees, outX, outY;
    };
    const Case cases[] = {
        {1, 0, 90, 0, 1},    {1, 0, -90, 0, -1}, {0, 2, 90, -2, 0},
        {1, 1, 180, -1, -1}, {3, 4, 0, 3, 4},    {1, 0, 360, 1, 0},
    };
    for (const Case& c : cases) {
        float p[2] = {c.x, c.y};
        rotate2D(p, c.degrees);
        EXPECT_NEAR(p[0], c.outX, 1e-5f) << c.degrees;
        EXPECT_NEAR(p[1], c.outY, 1e-5f) << c.degrees;
    }
}

TEST(Mat4, TranslateScaleMultiply) {
    float m[16];
    mat4Identity(m);
    mat4Translate(m, {1, 2, 3});
    // The translation sits in elements 3, 7 and 11, the last column of a row-major matrix that
    // multiplies column vectors.
    EXPECT_EQ(m[3], 1);
    EXPECT_EQ(m[7], 2);
    EXPECT_EQ(m[11], 3);
    EXPECT_EQ(m[0], 1);
    EXPECT_EQ(m[15], 1);

    // The scale applies to points before the translation: (1, 1, 1) -> (2, 3, 4) + t.
    mat4ScaleColumns(m, {2, 3, 4});
    const vec3 p = mat4TransformPoint(m, {1, 1, 1});
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 5);
    EXPECT_EQ(p.z, 7);
    EXPECT_EQ(m[3], 1); // column 3 untouched

    // m * a: a applies first. a translates by (10, 0, 0), so x gains 10 * 2.
    float a[16];
    mat4Identity(a);
    a[3] = 10;
    float out[16];
    mat4MultiplyInto(out, m, a);
    EXPECT_EQ(mat4TransformPoint(out, {0, 0, 0}).x, 21);
    mat4Multiply(m, a);
    // The in-place product must equal the separate one, so it can't overwrite elements of m it
    // still has to read.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], out[i]) << i;

    // Translating a matrix with a non-unit row 3 adds t times that row.
    float h[16];
    mat4Identity(h);
    h[12] = 2;
    h[15] = 3;
    mat4Translate(h, {1, 0, 0});
    // Row 0 gains 1 times row 3: h[0] = 1 + 2 and h[3] = 0 + 3.
    EXPECT_EQ(h[0], 3);
    EXPECT_EQ(h[3], 3);
}

TEST(Mat4, MultiplyIsRowMajor) {
    const float m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    float id[16];
    mat4Identity(id);
    float out[16];
    mat4MultiplyInto(out, m, id);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], m[i]);
    mat4MultiplyInto(out, m, m);
    EXPECT_EQ(out[0], 1 * 1 + 2 * 5 + 3 * 9 + 4 * 13);
    EXPECT_EQ(out[7], 5 * 4 + 6 * 8 + 7 * 12 + 8 * 16);
}

TEST(SegmentIntersectsBox, Table) {
    struct Case {
        const char* what;
        vec3 from, to;
        float box[4];
        bool hit;
        vec3 point;
    };
    // A box is centre x, centre z, size x, size z: {50, 0, 10, 10} spans x 45 to 55. A start
    // inside gives a point 0.01 along the segment. A box ahead but past the end still counts as
    // hit, with the point held at 30 - 0.01 = 29.99, so true alone doesn't prove that the segment
    // reaches the box.
    const Case cases[] = {
        {"hit at the near face", {0, 0, 0}, {100, 0, 0}, {50, 0, 10, 10}, true, {45, 0, 0}},
        {"miss beside", {0, 0, 0}, {100, 0, 0}, {50, 20, 10, 10}, false, {}},
        {"start inside", {50, 0, 0}, {150, 0, 0}, {50, 0, 10, 10}, true, {50.01f, 0, 0}},
        {"entered beyond the end", {0, 0, 0}, {30, 0, 0}, {50, 0, 10, 10}, true, {29.99f, 0, 0}},
        {"box behind the start", {100, 0, 0}, {200, 0, 0}, {50, 0, 10, 10}, false, {}},
        {"parallel outside", {0, 0, 20}, {100, 0, 20}, {50, 0, 10, 10}, false, {}},
        {"parallel inside the slab", {0, 0, 2}, {100, 0, 2}, {50, 0, 10, 10}, true, {45, 0, 2}},
        {"along z", {0, 0, -100}, {0, 0, 100}, {0, 0, 10, 20}, true, {0, 0, -10}},
        {"height is ignored", {0, 500, 0}, {100, 500, 0}, {50, 0, 10, 10}, true, {45, 500, 0}},
    };
    for (const Case& c : cases) {
        vec3 hit{-1, -1, -1};
        EXPECT_EQ(segmentIntersectsBox(c.from, c.to, c.box, hit), c.hit) << c.what;
        if (!c.hit) continue;
        EXPECT_NEAR(hit.x, c.point.x, 1e-3f) << c.what;
        EXPECT_NEAR(hit.y, c.point.y, 1e-3f) << c.what;
        EXPECT_NEAR(hit.z, c.point.z, 1e-3f) << c.what;
    }
}

TEST(SegmentIntersectsBox, DiagonalMeasuresAlongTheSegment) {
    // A diagonal entry: the distance is along the 3-D segment, so the hit is on the line.
    vec3 hit;
    // The box spans 40 to 60 on both axes and is entered 56.57 along the segment; 56.57 * 0.7071 =
    // 40.
    ASSERT_TRUE(segmentIntersectsBox({0, 0, 0}, {100, 0, 100}, GroundBox{50, 50, 20, 20}, hit));
    EXPECT_NEAR(hit.x, 40, 1e-3f);
    EXPECT_NEAR(hit.z, 40, 1e-3f);
}

TEST(TruncatedInt, TheIntegerPartHeldToTheIntRange) {
    // A plain cast of a float outside the int range is undefined in C++, so such values are held
    // at the limits and NaN gives 0. INT_MAX has no exact float: it rounds up to 2^31, which is
    // already out of range.
    const struct {
        float value;
        int expected;
    } cases[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {2147483520.0f, 2147483520}, // the largest float below 2^31
        {2147483648.0f, INT_MAX},
        {-2147483648.0f, INT_MIN},
        {1e30f, INT_MAX},
        {-1e30f, INT_MIN},
        {std::numeric_limits<float>::infinity(), INT_MAX},
        {-std::numeric_limits<float>::infinity(), INT_MIN},
        {std::nanf(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(truncatedInt(c.value), c.expected) << c.value;
}
