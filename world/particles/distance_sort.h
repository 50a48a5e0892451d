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

/// A particle's place in the sort: the whole units of its distance and its slot.
struct DistanceKey {
    u32 key;
    s32 slot;
};

/// The key of every distance that is not a number: after all others.
constexpr u32 kNotANumberKey = 0xFFFFFFFFu;

/// The whole units of a distance, numbered in order: below 2^23 the integer part itself;
/// from there on every float is a whole number, and the floats follow in the order of their
/// bits, so each one takes the next key. A distance that is not a number has the last key.
/// Distances are never below 0; one that were would share key 0.
inline u32 distanceKey(float distance) {
    constexpr float kAllWhole = 8388608.0f; // 2^23
    if (distance < kAllWhole) return distance > 0 ? static_cast<u32>(distance) : 0;
    if (distance == distance)
        return (1u << 23) + (std::bit_cast<u32>(distance) - std::bit_cast<u32>(kAllWhole));
    return kNotANumberKey;
}

/// Sorts keys[0..n) by key, equal keys in the order they came (stable). `scratch` holds n
/// keys; the sorted keys end in one of the two arrays, whose start is returned.
const DistanceKey* sortByDistance(DistanceKey* keys, size_t n, DistanceKey* scratch);

} // namespace HGE
