// Small numeric helpers shared by the renderers and the game world: three-float vectors,
// 4 x 4 row-major matrices (element (r, c) is number 4r + c, the translation sits in
// elements 3, 7 and 11, points transform as M * p), a 2-D rotation, a segment-against-box
// test for the registry's line queries, the sound-path CRC and a float-to-int conversion that
// is defined for every float. Single precision throughout.
#pragma once

#include "engine/core/types.h"

/// Three floats; x and z span the ground, y is the height.
struct vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

/// Pi as the single-precision value every angle conversion uses.
constexpr float kPi = 3.1415927f;
/// The largest float: the open end of the slab test.
constexpr float kFloatMax = 3.4028235e38f;
/// The single-precision epsilon.
constexpr float kFloatEpsilon = 1.1920929e-7f;

/// Degrees to radians with the single-precision pi.
inline float degreesToRadians(float degrees) { return degrees * kPi / 180.0f; }

/// The integer part of a float, held to the int range (0 for not a number): the conversion
/// of numbers read from files, which a plain cast leaves undefined for such values.
int truncatedInt(float value);

/// a + b.
inline vec3 vec3Add(const vec3& a, const vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
/// a - b.
inline vec3 vec3Sub(const vec3& a, const vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
/// v * s.
inline vec3 vec3Scale(const vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
/// The dot product.
inline float vec3Dot(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
/// x^2 + y^2 + z^2.
inline float vec3LengthSq(const vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
/// v divided by its length; (0, 1, 0) when the squared length is at most 0.00001.
void vec3Normalize(vec3& v);

/// Rotates (x, y) counter-clockwise by `degrees` in place.
void rotate2D(float point[2], float degrees);

/// Writes the identity into m.
void mat4Identity(float m[16]);
/// m = m * a (a applies to points first).
void mat4Multiply(float m[16], const float a[16]);
/// out = m * a; out may be m or a.
void mat4MultiplyInto(float out[16], const float m[16], const float a[16]);
/// Columns 0..2 of m multiplied by s.x, s.y, s.z (a scale applied to points before m).
void mat4ScaleColumns(float m[16], const vec3& s);
/// Rows 0..2 of m increased by t times row 3 (a translation applied to points after m).
void mat4Translate(float m[16], const vec3& t);
/// m * (p, 1), the w row ignored.
vec3 mat4TransformPoint(const float m[16], const vec3& p);

/// Ground box: centre x, centre z, size along x, size along z; no extent in y.
struct GroundBox {
    float centreX = 0.0f, centreZ = 0.0f, sizeX = 0.0f, sizeZ = 0.0f;
};

/// True when the segment from..to crosses the box on the ground axes; `hit` is the entry
/// point, kept 0.01 inside the segment's ends.
bool segmentIntersectsBox(const vec3& from, const vec3& to, const float box[4], vec3& hit);
bool segmentIntersectsBox(const vec3& from, const vec3& to, const GroundBox& box, vec3& hit);

/// Four floats in one vector register: the ends or the times of a box on both ground axes,
/// in the order (x, z, x, z).
typedef float GroundLanes __attribute__((vector_size(16)));
/// A choice per lane: all bits set or none (what comparing two GroundLanes gives).
typedef s32 GroundMask __attribute__((vector_size(16)));

/// Lane by lane, `yes` where the mask is set and `no` elsewhere, without a branch.
inline GroundLanes pickLanes(const GroundMask& mask, const GroundLanes& yes, const GroundLanes& no) {
    return reinterpret_cast<GroundLanes>((reinterpret_cast<GroundMask>(yes) & mask) |
                                         (reinterpret_cast<GroundMask>(no) & ~mask));
}

/// A segment made ready for many box tests: its start, its unit direction and its length,
/// worked out once instead of once per box (a query tests one segment against many boxes).
/// Made by makeSegmentProbe, which also lays out the start and the direction on the ground
/// as a box's ends are laid out, so that a box's four slab times are one vector division,
/// and marks the axes the segment moves along (a part of at least 0.000001 of its unit
/// direction), whose slabs bound those times.
struct SegmentProbe {
    vec3 from;
    vec3 unit;
    float length = 0.0f;
    GroundLanes startLanes{};
    GroundLanes unitLanes{};
    GroundMask slantedLanes{};
};
/// The probe of the segment from..to (unit direction (0, 1, 0) for a near-zero segment).
SegmentProbe makeSegmentProbe(const vec3& from, const vec3& to);
/// segmentIntersectsBox(from, to, box, hit) for the probe of from..to and a box given by
/// its ends on the ground, min = centre - size * 0.5 and max = centre + size * 0.5 (ends
/// worked out once when the box is filed): the same answer and the same entry point, bit
/// for bit.
inline bool segmentIntersectsBounds(const SegmentProbe& s, float minX, float minZ, float maxX, float maxZ, vec3& hit) {
    const float dir[2] = {s.unit.x, s.unit.z};
    const float start[2] = {s.from.x, s.from.z};
    const float lows[2] = {minX, minZ};
    const float highs[2] = {maxX, maxZ};
    // Along an axis the segment barely moves along, the start must lie within the slab.
    for (int axis = 0; axis < 2; ++axis) {
        const float d = dir[axis];
        if ((d < 0.0f ? -d : d) < 0.000001f && (start[axis] < lows[axis] || start[axis] > highs[axis])) return false;
    }
    // The times at which the line crosses the four ends, (end - start) / direction, each lane
    // rounded as its own scalar division would be. The rest is lane selections rather than
    // branches: whether a box is behind, beside or ahead of the start changes from box to box
    // and would be guessed wrong half the time.
    const GroundLanes ends = {minX, minZ, maxX, maxZ};
    const GroundLanes times = (ends - s.startLanes) / s.unitLanes;
    const GroundLanes others = __builtin_shufflevector(times, times, 2, 3, 0, 1);
    // Lanes 0 and 1: each slanted axis's entry and exit times, the earlier first; an axis the
    // segment runs along enters at 0 and leaves at the largest float, which bound nothing.
    const GroundLanes zero = {0.0f, 0.0f, 0.0f, 0.0f};
    const GroundLanes largest = {kFloatMax, kFloatMax, kFloatMax, kFloatMax};
    const GroundMask swapped = others < times;
    const GroundLanes enter = pickLanes(s.slantedLanes, pickLanes(swapped, others, times), zero);
    const GroundLanes leave = pickLanes(s.slantedLanes, pickLanes(swapped, times, others), largest);
    // tNear is the latest entry, at least 0, and tFar the earliest exit, at most the largest
    // float; a time that is not a number takes no part, as the comparisons would have it.
    const GroundLanes near = pickLanes(zero < enter, enter, zero);
    const GroundLanes nearSwapped = __builtin_shufflevector(near, near, 1, 0, 3, 2);
    const GroundLanes far = pickLanes(leave < largest, leave, largest);
    const GroundLanes farSwapped = __builtin_shufflevector(far, far, 1, 0, 3, 2);
    const float tNear = pickLanes(near < nearSwapped, nearSwapped, near)[0];
    const float tFar = pickLanes(farSwapped < far, farSwapped, far)[0];
    if (tFar < tNear) return false;
    float t = tNear < kFloatEpsilon ? 0.01f : tNear;
    t = t > s.length - kFloatEpsilon ? s.length - 0.01f : t;
    hit = {s.from.x + s.unit.x * t, s.from.y + s.unit.y * t, s.from.z + s.unit.z * t};
    return true;
}
/// segmentIntersectsBox(from, to, box, hit) for the probe of from..to: the same answer and
/// the same entry point, bit for bit.
inline bool segmentIntersectsBox(const SegmentProbe& s, const float box[4], vec3& hit) {
    return segmentIntersectsBounds(s, box[0] - box[2] * 0.5f, box[1] - box[3] * 0.5f, box[0] + box[2] * 0.5f,
                                   box[1] + box[3] * 0.5f, hit);
}

/// Feeds `text` into the sound-path CRC that starts at `crc` (letters folded to lower case,
/// anything but letters and digits as '_', MSB-first CRC-32 without reflection or inversion).
void crcName(u32& crc, const char* text);
