// The distance sort against the C library's qsort with the comparison it stands in for: the
// same order for every input, the comparison's ties and non-transitive chains included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "world/particles/distance_sort.h"
#include "world/particles/particle_system.h"

using HGE::DistanceKey;

namespace {

int compareKeys(const void* a, const void* b) {
    return HGE::compareDistances(static_cast<const DistanceKey*>(a)->distance,
                                 static_cast<const DistanceKey*>(b)->distance);
}

// Sorts a copy both ways and compares the slots position by position.
void expectSameAsQsort(const std::vector<float>& distances, const char* what) {
    std::vector<DistanceKey> ours, theirs;
    for (size_t i = 0; i < distances.size(); ++i) ours.push_back({distances[i], static_cast<s32>(i)});
    theirs = ours;
    std::vector<DistanceKey> scratch(distances.size() / 2 + 1);
    HGE::sortByDistance(ours.data(), ours.size(), scratch.data());
    std::qsort(theirs.data(), theirs.size(), sizeof(DistanceKey), compareKeys);
    for (size_t i = 0; i < distances.size(); ++i)
        ASSERT_EQ(ours[i].slot, theirs[i].slot) << what << ", n = " << distances.size() << ", position " << i;
}

} // namespace

TEST(DistanceSort, SameOrderAsQsortForEverySizeAndSpacing) {
    u32 r = 99;
    auto next = [&r] {
        r = r * 1664525u + 1013904223u;
        return r >> 8;
    };
    // Spacing 0.1 to 0.9: neighbours tie while keys further apart do not. Spacing 3: a
    // plain order. Each size also as an already sorted run, a reversed one and a sorted
    // one with a few keys moved, as a step leaves them.
    for (const float spacing : {0.1f, 0.3f, 0.9f, 3.0f}) {
        for (size_t n = 1; n <= 520; n += (n < 40 ? 1 : 37)) {
            std::vector<float> d(n);
            for (float& x : d) x = 300.0f + spacing * static_cast<float>(next() % 100);
            expectSameAsQsort(d, "shuffled");
            std::vector<float> sorted(n);
            for (size_t i = 0; i < n; ++i) sorted[i] = 300.0f + spacing * static_cast<float>(i);
            expectSameAsQsort(sorted, "sorted");
            expectSameAsQsort(std::vector<float>(sorted.rbegin(), sorted.rend()), "reversed");
            for (size_t k = 0; k < n / 20 + 1; ++k) std::swap(sorted[next() % n], sorted[n - 1 - k]);
            expectSameAsQsort(sorted, "nearly sorted");
        }
    }
}

TEST(DistanceSort, InfinitiesAndNotANumberAsQsort) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    expectSameAsQsort({5, nan, 2, inf, 0.5f, nan, inf, 7, 1e30f, 3, 0}, "mixed");
    expectSameAsQsort({nan, nan, nan, 4, 1}, "mostly not a number");
    expectSameAsQsort({inf, inf, 1, inf, 0}, "infinities");
}
