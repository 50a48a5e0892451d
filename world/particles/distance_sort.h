// The emitters' distance sort: orders a step's particles by their distance from the origin
// in whole units, particles in the same whole unit kept in the order the step left them (a
// stable sort on the integer part of the distance). Distances 1.9 and 2.1 are in different
// units, so the nearer goes first; 2.1 and 2.9 share one and keep their order.
//
// The keys are small integers spanning the few hundred units an emitter's particles cover,
// so the sort is a counting pass over them (one pass per byte of the span when it is wide).
#pragma once

#include <bit>
#include <cstddef>

#include "engine/core/types.h"

namespace HGE {

/// The key of every distance that is not a number: after all others. Every key is below
/// 2^31 (the last whole float, infinity, has key 0x35000000).
constexpr u32 kNotANumberKey = 0x7FFFFFFFu;

/// The whole units of a distance, numbered in order: below 2^23 the integer part itself;
/// from there on every float is a whole number, and the floats follow in the order of their
/// bits, so each one takes the next key. A distance that is not a number has the last key.
/// Distances are never below 0; one that were would share key 0. Without branches, so that
/// a loop of it runs four at a time.
inline u32 distanceKey(float distance) {
    constexpr float kAllWhole = 8388608.0f; // 2^23
    const float fractional = distance < kAllWhole ? (distance > 0 ? distance : 0.0f) : 0.0f;
    const u32 small = static_cast<u32>(static_cast<s32>(fractional));
    const u32 large = (1u << 23) + (std::bit_cast<u32>(distance) - std::bit_cast<u32>(kAllWhole));
    const u32 key = distance < kAllWhole ? small : large;
    return distance == distance ? key : kNotANumberKey;
}

/// distanceKey of distances[i] into keys[i], for i in [0, n).
void distanceKeys(const float* distances, size_t n, u32* keys);

/// A key with the place it came from, for the sort's passes over wide spans.
struct DistanceKey {
    u32 key;
    s32 slot;
};

/// Writes to order[0..n) the numbers 0 .. n - 1 sorted by keys[i], equal keys in increasing
/// order (a stable sort). `scratch` holds 2 n keys.
void sortByDistance(const u32* keys, size_t n, s32* order, DistanceKey* scratch);

} // namespace HGE
