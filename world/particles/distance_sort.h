// The emitters' distance sort: orders a step's particles by their distance from the origin,
// leaving exactly the order that the C library's qsort leaves for the comparison "distance
// minus the other's distance, truncated to an integer". That comparison treats distances
// less than 1 apart as equal and is not transitive, so only the merge sort's own sequence of
// comparisons fixes the result: this sort makes the same decisions (top-down halves of n / 2
// and n - n / 2, the left key first unless the comparison is above 0) on small keys, with
// the comparison inline, and skips the merges whose outcome is known beforehand.
#pragma once

#include <cstddef>

#include "engine/core/types.h"

namespace HGE {

/// A particle's place in the sort: its distance, worked out once, and its slot.
struct DistanceKey {
    float distance;
    s32 slot;
};

/// True when the comparison puts `b` before `a`: a - b truncated to an integer is above 0,
/// which is a - b >= 1 (false when it is not a number).
inline bool distanceGoesAfter(float a, float b) { return a - b >= 1.0f; }

/// Sorts keys[0..n) as qsort with that comparison does; `scratch` holds n / 2 + 1 keys.
void sortByDistance(DistanceKey* keys, size_t n, DistanceKey* scratch);

} // namespace HGE
