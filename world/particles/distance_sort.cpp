#include "world/particles/distance_sort.h"

#include <cstring>
#include <limits>
#include <utility>

namespace HGE {

namespace {

// Keys move as one 64-bit word (a plain struct copy may become a slow string move).
inline void moveKey(DistanceKey*& to, const DistanceKey*& from) {
    std::memcpy(to, from, sizeof(DistanceKey));
    ++to;
    ++from;
}

constexpr float kNoDistance = -std::numeric_limits<float>::infinity();

// The larger of two distances; a distance that is not a number never puts another after it,
// so it is left out of the maximum.
float larger(float m, float d) { return d > m ? d : m; }


// Merges the sorted runs keys[0..n1) and keys[n1..n) as the library's merge does. `maxLeft`
// is the largest distance of the left run (a set's maximum, whatever its order).
inline void mergeRuns(DistanceKey* keys, size_t n1, size_t n, float maxLeft, DistanceKey* scratch) {
    DistanceKey* right = keys + n1;
    const float firstRight = right[0].distance;
    // Every left key is compared with the first right one until one goes after it; when not
    // even the largest does, the merge keeps both runs as they are. Float subtraction is
    // monotonic, so the largest decides for all of them.
    if (!distanceGoesAfter(maxLeft, firstRight)) return;
    // The left keys before the first that goes after stay where they are.
    size_t start = 0;
    while (!distanceGoesAfter(keys[start].distance, firstRight)) ++start;
    // The rest of the left run waits in scratch; the merge writes into place from `start`.
    const size_t leftCount = n1 - start;
    for (size_t i = 0; i < leftCount; ++i) scratch[i] = keys[start + i];
    const DistanceKey* a = scratch;
    const DistanceKey* const aEnd = scratch + leftCount;
    const DistanceKey* b = right;
    const DistanceKey* const bEnd = keys + n;
    // out never passes b: it is behind by the left keys still waiting.
    DistanceKey* out = keys + start;
    // Runs from each side in turn: the key that stays put for a run keeps its distance in
    // a register. The first left key waiting goes after the first right one.
    for (;;) {
        const float waitingLeft = a->distance;
        do {
            moveKey(out, b);
            // Right keys still waiting are already in place; the left ones follow them.
            if (b == bEnd) {
                while (a != aEnd) moveKey(out, a);
                return;
            }
        } while (distanceGoesAfter(waitingLeft, b->distance));
        const float nextRight = b->distance;
        do {
            moveKey(out, a);
            if (a == aEnd) return;
        } while (!distanceGoesAfter(a->distance, nextRight));
    }
}

// Runs of up to this many keys are sorted by code made for their size: the same halves and
// merges, without a call for each of them.
constexpr size_t kFixedRun = 16;

// Sorts keys[0..N) and returns the largest distance among them (kNoDistance for none).
template <size_t N>
float sortFixedRun(DistanceKey* keys, DistanceKey* scratch) {
    if constexpr (N == 1) {
        return larger(kNoDistance, keys[0].distance);
    } else if constexpr (N == 2) {
        if (distanceGoesAfter(keys[0].distance, keys[1].distance)) {
            const DistanceKey t = keys[0];
            keys[0] = keys[1];
            keys[1] = t;
        }
        return larger(larger(kNoDistance, keys[0].distance), keys[1].distance);
    } else {
        constexpr size_t n1 = N / 2;
        const float maxLeft = sortFixedRun<n1>(keys, scratch);
        const float maxRight = sortFixedRun<N - n1>(keys + n1, scratch);
        mergeRuns(keys, n1, N, maxLeft, scratch);
        return larger(maxLeft, maxRight);
    }
}

// sortFixedRun for the size n, one of 1 .. kFixedRun.
template <size_t... Size>
float sortShortRun(DistanceKey* keys, size_t n, DistanceKey* scratch, std::index_sequence<Size...>) {
    float largest = kNoDistance;
    (void)((n == Size + 1 && (largest = sortFixedRun<Size + 1>(keys, scratch), true)) || ...);
    return largest;
}

// Sorts keys[0..n) and returns the largest distance among them (kNoDistance for none).
float sortRun(DistanceKey* keys, size_t n, DistanceKey* scratch) {
    if (n <= kFixedRun) return sortShortRun(keys, n, scratch, std::make_index_sequence<kFixedRun>{});
    const size_t n1 = n / 2;
    const float maxLeft = sortRun(keys, n1, scratch);
    const float maxRight = sortRun(keys + n1, n - n1, scratch);
    mergeRuns(keys, n1, n, maxLeft, scratch);
    return larger(maxLeft, maxRight);
}

} // namespace

void sortByDistance(DistanceKey* keys, size_t n, DistanceKey* scratch) {
    if (n > 1) sortRun(keys, n, scratch);
}

} // namespace HGE
