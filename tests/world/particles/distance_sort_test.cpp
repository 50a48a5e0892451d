// The distance sort against a plain stable sort on the same keys, for every size and span
// (the one counting pass and the passes by byte), and the keys of whole units themselves,
// one at a time and in a loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "world/particles/distance_sort.h"

using HGE::DistanceKey;
using HGE::distanceKey;

namespace {

// Sorts the distances' keys both ways and compares the slots position by position.
void expectSameAsStableSort(const std::vector<float>& distances, const char* what) {
    const size_t n = distances.size();
    std::vector<u32> keys(n);
    HGE::distanceKeys(distances.data(), n, keys.data());
    std::vector<DistanceKey> theirs;
    for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(keys[i], distanceKey(distances[i])) << what << ", slot " << i;
        theirs.push_back({keys[i], static_cast<s32>(i)});
    }
    std::stable_sort(theirs.begin(), theirs.end(),
                     [](const DistanceKey& a, const DistanceKey& b) { return a.key < b.key; });
    std::vector<s32> order(n + 1, -7);
    std::vector<DistanceKey> scratch(2 * n);
    HGE::sortByDistance(keys.data(), n, order.data(), scratch.data());
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(order[i], theirs[i].slot) << what << ", n = " << n << ", position " << i;
    EXPECT_EQ(order[n], -7) << what << ", n = " << n << ": written past the end";
}

} // namespace

TEST(DistanceSort, SameOrderAsStableSortForEverySizeAndSpan) {
    u32 r = 99;
    auto next = [&r] {
        r = r * 1664525u + 1013904223u;
        return r >> 8;
    };
    // Spacing 0.1 to 0.9: many particles share a unit; 3: few do. Spacing 30 spans up to
    // 3000 units, 5e4 several bytes of key, both past the one counting pass. Sizes below
    // and above four, with and without a remainder after four equal runs. Each size also
    // as an already sorted run, a reversed one and a sorted one with a few keys moved, as a
    // step leaves them.
    for (const float spacing : {0.1f, 0.3f, 0.9f, 3.0f, 30.0f, 5e4f}) {
        for (size_t n = 1; n <= 520; n += (n < 40 ? 1 : 37)) {
            std::vector<float> d(n);
            for (float& x : d) x = 300.0f + spacing * static_cast<float>(next() % 100);
            expectSameAsStableSort(d, "shuffled");
            std::vector<float> sorted(n);
            for (size_t i = 0; i < n; ++i) sorted[i] = 300.0f + spacing * static_cast<float>(i);
            expectSameAsStableSort(sorted, "sorted");
            expectSameAsStableSort(std::vector<float>(sorted.rbegin(), sorted.rend()), "reversed");
            for (size_t k = 0; k < n / 20 + 1; ++k) std::swap(sorted[next() % n], sorted[n - 1 - k]);
            expectSameAsStableSort(sorted, "nearly sorted");
        }
    }
}

TEST(DistanceSort, InfinitiesAndNotANumberAsStableSort) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    expectSameAsStableSort({5, nan, 2, inf, 0.5f, -nan, inf, 7, 1e30f, 3, 0, 8388607.5f, 8388608.0f, -0.0f}, "mixed");
    expectSameAsStableSort({nan, nan, nan, 4, 1}, "mostly not a number");
    expectSameAsStableSort({inf, inf, 1, inf, 0}, "infinities");
}

TEST(DistanceSort, KeysCountWholeUnitsInOrder) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float a, b;
        int order; // the sign of key(a) - key(b)
    };
    const Case cases[] = {
        {0.0f, 0.99f, 0}, // one unit
        {1.9f, 2.1f, -1}, // less than 1 apart, different units
        {2.1f, 2.9f, 0},
        {2.9f, 3.0f, -1},
        {8388607.5f, 8388607.0f, 0}, // the last fractional floats
        {8388607.5f, 8388608.0f, -1},
        {8388608.0f, 8388609.0f, -1}, // every float a whole number from here
        {1e30f, std::nextafter(1e30f, inf), -1},
        {3.4e38f, inf, -1},
        {inf, std::nanf(""), -1}, // not a number last, whatever its sign
        {std::nanf(""), -std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        const u32 a = distanceKey(c.a), b = distanceKey(c.b);
        EXPECT_EQ((a > b) - (a < b), c.order) << c.a << " against " << c.b;
    }
    EXPECT_EQ(distanceKey(316.7f), 316u);
    EXPECT_EQ(distanceKey(8388609.0f), distanceKey(8388608.0f) + 1);
}
