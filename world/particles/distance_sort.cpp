#include "world/particles/distance_sort.h"

#include <algorithm>
#include <utility>

namespace HGE {

namespace {

// Keys spanning fewer whole units than this are sorted by one counting pass over the span;
// wider spans take one pass per byte of a key's offset from the lowest.
constexpr u32 kCountedSpan = 2048;

// One stable counting pass from `in` to `out` by digit(key), a number below `buckets`.
template <class Digit>
void countingPass(const DistanceKey* in, size_t n, DistanceKey* out, u32* counts, u32 buckets, Digit digit) {
    std::fill(counts, counts + buckets, 0u);
    for (size_t i = 0; i < n; ++i) ++counts[digit(in[i].key)];
    u32 start = 0;
    for (u32 b = 0; b < buckets; ++b) {
        const u32 count = counts[b];
        counts[b] = start;
        start += count;
    }
    for (size_t i = 0; i < n; ++i) out[counts[digit(in[i].key)]++] = in[i];
}

} // namespace

const DistanceKey* sortByDistance(DistanceKey* keys, size_t n, DistanceKey* scratch) {
    if (n < 2) return keys;
    u32 low = keys[0].key, high = keys[0].key;
    for (size_t i = 1; i < n; ++i) {
        low = std::min(low, keys[i].key);
        high = std::max(high, keys[i].key);
    }
    const u32 span = high - low;
    if (span == 0) return keys;
    u32 counts[kCountedSpan];
    if (span < kCountedSpan) {
        countingPass(keys, n, scratch, counts, span + 1, [low](u32 key) { return key - low; });
        return scratch;
    }
    DistanceKey* from = keys;
    DistanceKey* to = scratch;
    for (u32 shift = 0; shift < 32 && (span >> shift) != 0; shift += 8) {
        countingPass(from, n, to, counts, 256, [low, shift](u32 key) { return (key - low) >> shift & 0xFFu; });
        std::swap(from, to);
    }
    return from;
}

} // namespace HGE
