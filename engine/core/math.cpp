/*
 * Does the arithmetic behind the vector, matrix, segment, path-key and conversion helpers, holding
 * no state between calls. The box tests funnel from a GroundBox to four floats to a SegmentProbe,
 * and the header's inline slab test decides. The two wrappers here build a fresh probe on every
 * call, so one probe reused over many boxes saves the root and divisions.
 */
#include "engine/core/math.h"

#include <climits>
#include <cmath>
#include <utility>

void vec3Normalize(vec3& v) {
    const float lengthSq = vec3LengthSq(v);
    // The limit is on the squared length, so vectors shorter than about 0.0032 become straight up
    // instead of being divided by nearly nothing.
    if (lengthSq <= 0.00001f) {
        v = {0.0f, 1.0f, 0.0f};
        return;
    }
    // The float root: the same number as the double root rounded once to float (a double
    // carries more than twice a float's digits, so rounding twice cannot differ), taken
    // without the conversions.
    const float length = std::sqrt(lengthSq);
    v = {v.x / length, v.y / length, v.z / length};
}

void rotate2D(float point[2], float degrees) {
    const float a = degreesToRadians(degrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    // Both inputs are read before either is written, since the second result needs the old x: (1,
    // 0) turned by 90 becomes about (0, 1).
    const float x = point[0];
    const float y = point[1];
    point[0] = x * c - y * s;
    point[1] = x * s + y * c;
}

void mat4Identity(float m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void mat4MultiplyInto(float out[16], const float m[16], const float a[16]) {
    // The product is built apart from out, because mat4Multiply passes one array as both out and
    // m, and later sums still read it.
    float r[16];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[row * 4 + k] * a[k * 4 + col];
            r[row * 4 + col] = sum;
        }
    }
    for (int i = 0; i < 16; ++i) out[i] = r[i];
}

void mat4Multiply(float m[16], const float a[16]) { mat4MultiplyInto(m, m, a); }

void mat4ScaleColumns(float m[16], const vec3& s) {
    for (int row = 0; row < 4; ++row) {
        m[row * 4 + 0] *= s.x;
        m[row * 4 + 1] *= s.y;
        m[row * 4 + 2] *= s.z;
    }
}

void mat4Translate(float m[16], const vec3& t) {
    const float shift[3] = {t.x, t.y, t.z};
    for (int row = 0; row < 3; ++row) {
        // With a bottom row of 0, 0, 0, 1 only elements 3, 7 and 11 change.
        for (int col = 0; col < 4; ++col) m[row * 4 + col] += shift[row] * m[12 + col];
    }
}

vec3 mat4TransformPoint(const float m[16], const vec3& p) {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

SegmentProbe makeSegmentProbe(const vec3& from, const vec3& to) {
    SegmentProbe s;
    s.from = from;
    s.unit = vec3Sub(to, from);
    // One root for the length and the normalisation, which takes the same root of the same
    // squared length (vec3Normalize's rule).
    const float lengthSq = vec3LengthSq(s.unit);
    s.length = std::sqrt(lengthSq);
    if (lengthSq <= 0.00001f) s.unit = {0.0f, 1.0f, 0.0f};
    else s.unit = {s.unit.x / s.length, s.unit.y / s.length, s.unit.z / s.length};
    // The x, z, x, z order pairs each lane with the box ends minX, minZ, maxX, maxZ.
    s.startLanes = GroundLanes{from.x, from.z, from.x, from.z};
    s.unitLanes = GroundLanes{s.unit.x, s.unit.z, s.unit.x, s.unit.z};
    const GroundLanes threshold = {0.000001f, 0.000001f, 0.000001f, 0.000001f};
    const GroundLanes magnitude = pickLanes(s.unitLanes < GroundLanes{}, -s.unitLanes, s.unitLanes);
    s.slantedLanes = ~(magnitude < threshold);
    return s;
}

bool segmentIntersectsBox(const vec3& from, const vec3& to, const float box[4], vec3& hit) {
    return segmentIntersectsBox(makeSegmentProbe(from, to), box, hit);
}

bool segmentIntersectsBox(const vec3& from, const vec3& to, const GroundBox& box, vec3& hit) {
    const float b[4] = {box.centreX, box.centreZ, box.sizeX, box.sizeZ};
    return segmentIntersectsBox(from, to, b, hit);
}

void crcName(u32& crc, const char* text) {
    u32 value = crc;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        unsigned c = *p;
        if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
        // Bytes are folded singly, so "./A" feeds the same bits as "__a".
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) c = '_';
        for (int bit = 7; bit >= 0; --bit) {
            const u32 feed = ((c >> bit) & 1u) ^ (value >> 31);
            value <<= 1;
            if (feed) value ^= 0x04C11DB7u;
        }
    }
    crc = value;
}

int truncatedInt(float value) {
    if (std::isnan(value)) return 0;
    // INT_MAX has no exact float, so the bound is 2 to the 31st; the largest float below it,
    // 2147483520, still fits an int.
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}
