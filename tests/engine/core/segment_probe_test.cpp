// The probe's box test against a plain slab test written the obvious way (one scalar division
// per box end, in axis order): both must give the same answer and the same entry point, bit
// for bit, on random and on awkward segments and boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/math.h"

namespace {

// The slab test of the probe's segment, axis by axis, each end's time its own division.
bool plainSlabTest(const SegmentProbe& s, float minX, float minZ, float maxX, float maxZ, vec3& hit) {
    float tNear = 0.0f;
    float tFar = kFloatMax;
    const float dir[2] = {s.unit.x, s.unit.z};
    const float start[2] = {s.from.x, s.from.z};
    const float lows[2] = {minX, minZ};
    const float highs[2] = {maxX, maxZ};
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = lows[axis];
        const float hi = highs[axis];
        const float d = dir[axis];
        if (std::fabs(d) < 0.000001f) {
            if (start[axis] < lo || start[axis] > hi) return false;
            continue;
        }
        float t1 = (lo - start[axis]) / d;
        float t2 = (hi - start[axis]) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) tNear = t1;
        if (t2 < tFar) tFar = t2;
        if (tFar < tNear) return false;
    }
    float t = tNear;
    if (t < kFloatEpsilon) t = 0.01f;
    if (t > s.length - kFloatEpsilon) t = s.length - 0.01f;
    hit = {s.from.x + s.unit.x * t, s.from.y + s.unit.y * t, s.from.z + s.unit.z * t};
    return true;
}

struct Case {
    vec3 from, to;
    float minX, minZ, maxX, maxZ;
};

bool sameBits(const vec3& a, const vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Checks every case; returns how many disagreed (each one is also reported).
int disagreements(const std::vector<Case>& cases) {
    int bad = 0;
    for (const Case& c : cases) {
        const SegmentProbe probe = makeSegmentProbe(c.from, c.to);
        vec3 expected{-7, -7, -7}, got{-7, -7, -7};
        const bool want = plainSlabTest(probe, c.minX, c.minZ, c.maxX, c.maxZ, expected);
        const bool have = segmentIntersectsBounds(probe, c.minX, c.minZ, c.maxX, c.maxZ, got);
        if (want == have && sameBits(expected, got)) continue;
        if (++bad <= 10)
            ADD_FAILURE() << "from (" << c.from.x << ", " << c.from.y << ", " << c.from.z << ") to (" << c.to.x << ", "
                          << c.to.y << ", " << c.to.z << ") box x " << c.minX << ".." << c.maxX << " z " << c.minZ
                          << ".." << c.maxZ << ": expected " << want << " (" << expected.x << ", " << expected.z
                          << "), got " << have << " (" << got.x << ", " << got.z << ")";
    }
    return bad;
}

} // namespace

TEST(SegmentProbe, BoxTestMatchesThePlainSlabTestOnRandomCases) {
    std::mt19937 rng(20);
    std::uniform_real_distribution<float> world(-500.0f, 10500.0f), size(0.0f, 300.0f), move(-400.0f, 400.0f);
    std::vector<Case> cases;
    for (int i = 0; i < 100000; ++i) {
        Case c;
        c.from = {world(rng), move(rng) * 0.1f, world(rng)};
        // Short moves like a step's sweep, and long lines like a shot's.
        const float reach = (i % 4 == 0) ? 20.0f : 1.0f;
        c.to = {c.from.x + move(rng) * reach, c.from.y, c.from.z + move(rng) * reach};
        // Boxes near the segment's start, so that hits, misses and refusals behind the start all occur.
        const float cx = c.from.x + move(rng), cz = c.from.z + move(rng);
        const float sx = size(rng), sz = size(rng);
        c.minX = cx - sx * 0.5f;
        c.maxX = cx + sx * 0.5f;
        c.minZ = cz - sz * 0.5f;
        c.maxZ = cz + sz * 0.5f;
        cases.push_back(c);
    }
    EXPECT_EQ(disagreements(cases), 0);
}

TEST(SegmentProbe, BoxTestMatchesThePlainSlabTestOnAwkwardCases) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Case> cases;
    const float box[4] = {100.0f, 200.0f, 150.0f, 230.0f};
    // Starts on the box's corners and faces, lines along its edges and through its corners.
    const float xs[] = {box[0], box[2], 125.0f, std::nextafter(box[0], 0.0f), std::nextafter(box[2], 1e9f), 0.0f};
    const float zs[] = {box[1], box[3], 215.0f, std::nextafter(box[1], 0.0f), std::nextafter(box[3], 1e9f), 400.0f};
    for (float fx : xs)
        for (float fz : zs)
            for (float tx : xs)
                for (float tz : zs) cases.push_back({{fx, 0, fz}, {tx, 0, tz}, box[0], box[1], box[2], box[3]});
    // Directions whose ground parts lie at and around the threshold below which an axis counts
    // as one the segment runs along, with the height taking up the rest of the unit vector.
    const float small[] = {0.0f, 1e-9f, 9.99e-7f, 1e-6f, 1.0001e-6f, 2e-6f, 1e-5f, 1e-3f};
    for (float a : small)
        for (float b : small)
            for (float sign : {1.0f, -1.0f})
                for (float fz : zs) {
                    const vec3 from{0.0f, 0.0f, fz};
                    cases.push_back(
                        {from, {sign * a * 1000.0f, 1000.0f, fz + b * 1000.0f}, box[0], box[1], box[2], box[3]});
                    cases.push_back({from, {4000.0f, 0.0f, fz + sign * a * 4000.0f}, box[0], box[1], box[2], box[3]});
                    cases.push_back(
                        {{125.0f, 0.0f, fz}, {125.0f + sign * a, 3.0f, fz + b}, box[0], box[1], box[2], box[3]});
                }
    // Zero and near-zero lengths, up to the length below which the direction is straight up.
    for (float len : {0.0f, 1e-4f, 0.00316f, 0.0032f, 0.01f, 0.0101f})
        for (int k = 0; k < 50; ++k) {
            const vec3 from{125.0f + unit(rng) * 40.0f, 0.0f, 215.0f + unit(rng) * 40.0f};
            const float a = unit(rng) * 3.2f;
            cases.push_back(
                {from, {from.x + std::cos(a) * len, 0.0f, from.z + std::sin(a) * len}, box[0], box[1], box[2], box[3]});
        }
    // Far from the grid, huge, infinite, not-a-number and inside-out boxes and segments.
    const float odd[] = {-4000.0f, 4000.0f, 1e7f, -1e7f, 1e20f, -1e30f, 3e38f, -3e38f, inf, -inf, nan, 0.0f, -0.0f};
    for (int k = 0; k < 20000; ++k) {
        auto pick = [&](float scale) {
            const int r = static_cast<int>(rng() % 20);
            return r < static_cast<int>(sizeof odd / sizeof odd[0]) ? odd[r] : unit(rng) * scale;
        };
        Case c;
        c.from = {pick(5000.0f), pick(10.0f), pick(5000.0f)};
        c.to = {pick(5000.0f), pick(10.0f), pick(5000.0f)};
        c.minX = pick(5000.0f);
        c.minZ = pick(5000.0f);
        c.maxX = (k % 3 == 0) ? pick(5000.0f) : c.minX + std::fabs(pick(300.0f));
        c.maxZ = (k % 3 == 0) ? pick(5000.0f) : c.minZ + std::fabs(pick(300.0f));
        cases.push_back(c);
    }
    EXPECT_EQ(disagreements(cases), 0);
}
