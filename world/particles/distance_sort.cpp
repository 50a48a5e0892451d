#include "world/particles/distance_sort.h"

#include <algorithm>
#include <utility>

namespace HGE {

namespace {

// Keys spanning fewer whole units than this are sorted by one counting pass over the span;
// wider spans take one pass per byte of a key's offset from the lowest.
constexpr u32 kCountedSpan = 1024;

// Turns counts[0..buckets) into the first place of each bucket.
void countsToPlaces(u32* counts, u32 buckets) {
    u32 start = 0;
    for (u32 b = 0; b < buckets; ++b) {
        const u32 count = counts[b];
        counts[b] = start;
        start += count;
    }
}

// The counting pass over keys from low to low + span (span below kCountedSpan). The keys
// go in four runs of consecutive slots, each counted and placed by counters of its own: a
// step leaves many neighbours in one unit, and one counter bumped by each of them in turn
// is a chain of waits, where four counters make four short chains side by side. Within a
// unit the first run's slots are placed first, so the order stays stable.
void countingSort(const u32* keys, size_t n, s32* order, u32 low, u32 span) {
    constexpr size_t kRuns = 4;
    const u32 buckets = span + 1;
    u32 places[kRuns][kCountedSpan];
    for (auto& run : places) std::fill(run, run + buckets, 0u);
    const size_t runLength = n / kRuns;
    const u32* const run0 = keys;
    const u32* const run1 = keys + runLength;
    const u32* const run2 = keys + 2 * runLength;
    const u32* const run3 = keys + 3 * runLength;
    // The last run also takes the slots left over after four equal runs.
    const size_t lastLength = n - 3 * runLength;
    for (size_t i = 0; i < runLength; ++i) {
        ++places[0][run0[i] - low];
        ++places[1][run1[i] - low];
        ++places[2][run2[i] - low];
        ++places[3][run3[i] - low];
    }
    for (size_t i = runLength; i < lastLength; ++i) ++places[3][run3[i] - low];
    // The first place of each unit, then of each run within it.
    u32 firsts[kCountedSpan];
    for (u32 b = 0; b < buckets; ++b) firsts[b] = places[0][b] + places[1][b] + places[2][b] + places[3][b];
    countsToPlaces(firsts, buckets);
    for (u32 b = 0; b < buckets; ++b) {
        const u32 c0 = places[0][b], c1 = places[1][b], c2 = places[2][b];
        places[0][b] = firsts[b];
        places[1][b] = firsts[b] + c0;
        places[2][b] = firsts[b] + c0 + c1;
        places[3][b] = firsts[b] + c0 + c1 + c2;
    }
    const s32 first1 = static_cast<s32>(runLength), first2 = 2 * first1, first3 = 3 * first1;
    for (size_t i = 0; i < runLength; ++i) {
        const s32 slot = static_cast<s32>(i);
        order[places[0][run0[i] - low]++] = slot;
        order[places[1][run1[i] - low]++] = first1 + slot;
        order[places[2][run2[i] - low]++] = first2 + slot;
        order[places[3][run3[i] - low]++] = first3 + slot;
    }
    for (size_t i = runLength; i < lastLength; ++i) order[places[3][run3[i] - low]++] = first3 + static_cast<s32>(i);
}

// One stable pass by the byte of (key - low) at `shift`, from `in` to `out`.
void bytePass(const DistanceKey* in, size_t n, DistanceKey* out, u32 low, u32 shift) {
    u32 counts[256] = {};
    for (size_t i = 0; i < n; ++i) ++counts[(in[i].key - low) >> shift & 0xFFu];
    countsToPlaces(counts, 256);
    for (size_t i = 0; i < n; ++i) out[counts[(in[i].key - low) >> shift & 0xFFu]++] = in[i];
}

} // namespace

void distanceKeys(const float* distances, size_t n, u32* keys) {
    for (size_t i = 0; i < n; ++i) keys[i] = distanceKey(distances[i]);
}

void sortByDistance(const u32* keys, size_t n, s32* order, DistanceKey* scratch) {
    if (n == 0) return;
    // Keys are below 2^31, so they compare as signed numbers, which vector lanes compare
    // without a correction; eight lanes side by side, so that no lane waits on the one before.
    constexpr size_t kLanes = 8;
    s32 lows[kLanes], highs[kLanes];
    for (size_t j = 0; j < kLanes; ++j) lows[j] = highs[j] = static_cast<s32>(keys[0]);
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        for (size_t j = 0; j < kLanes; ++j) {
            const s32 key = static_cast<s32>(keys[i + j]);
            lows[j] = key < lows[j] ? key : lows[j];
            highs[j] = key > highs[j] ? key : highs[j];
        }
    }
    for (; i < n; ++i) {
        const s32 key = static_cast<s32>(keys[i]);
        lows[0] = key < lows[0] ? key : lows[0];
        highs[0] = key > highs[0] ? key : highs[0];
    }
    for (size_t j = 1; j < kLanes; ++j) {
        lows[0] = std::min(lows[0], lows[j]);
        highs[0] = std::max(highs[0], highs[j]);
    }
    const u32 low = static_cast<u32>(lows[0]), high = static_cast<u32>(highs[0]);
    const u32 span = high - low;
    if (span < kCountedSpan) {
        countingSort(keys, n, order, low, span);
        return;
    }
    DistanceKey* from = scratch;
    DistanceKey* to = scratch + n;
    for (size_t i = 0; i < n; ++i) from[i] = {keys[i], static_cast<s32>(i)};
    for (u32 shift = 0; shift < 32 && (span >> shift) != 0; shift += 8) {
        bytePass(from, n, to, low, shift);
        std::swap(from, to);
    }
    for (size_t i = 0; i < n; ++i) order[i] = from[i].slot;
}

} // namespace HGE
