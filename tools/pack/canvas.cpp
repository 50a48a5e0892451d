/*
 * Draws anti-aliased shapes, gradients and noise into an RGBA pixel buffer. Most shapes pass a
 * bounding box and a coverage function to cover, which clips the box with pixelSpan, asks for each
 * pixel's coverage, takes the paint's colour at the pixel centre and hands both to blend. Noise
 * and erasing run their own loops over the same kind of clipped box. The pixel buffer is the only
 * state that lasts between calls, so shapes drawn later lie over earlier ones and the order of
 * calls matters.
 */
#include "tools/pack/canvas.h"

#include <algorithm>
#include <cmath>

namespace dvpack {

namespace {

// NaN counts as 0, so a degenerate shape covers nothing.
float clamp01(float v) { return !(v > 0) ? 0 : (v > 1 ? 1 : v); }

// The pixel index range [first, last] that the span [low, high] touches, clipped to the
// canvas before any conversion so that huge or NaN coordinates stay defined.
bool pixelSpan(float low, float high, u32 limit, int& first, int& last) {
    // The comparisons are negated so that a NaN bound fails them and the span counts as empty.
    if (!(low < static_cast<float>(limit)) || !(high > 0) || limit == 0) return false;
    first = low <= 0 ? 0 : static_cast<int>(std::floor(low));
    // The upper bound is exclusive: 1.25 to 3.5 touches pixels 1 to 3, while 1.25 to 3.0 stops at
    // pixel 2.
    last = high >= static_cast<float>(limit) ? static_cast<int>(limit) - 1 : static_cast<int>(std::ceil(high)) - 1;
    // An empty span on a pixel border, such as 2 to 2, gives first 2 and last 1; it is widened to
    // one pixel, and the coverage function decides whether anything is drawn there.
    if (last < first) last = first;
    return true;
}

// The difference is taken in signed int, so it may be negative: from 200 to 100 at t 0.25 gives
// 175. Clamping t keeps the result between the two ends, so the cast cannot wrap.
u8 mix(u8 a, u8 b, float t) { return static_cast<u8>(std::lround(a + (b - a) * clamp01(t))); }

Color mixColor(Color a, Color b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

// Scrambles a lattice point and a seed into 32 bits. Unsigned arithmetic wraps by definition, so
// negative coordinates are fine and the result is the same everywhere. Changing any constant
// changes every picture drawn with noise.
u32 hash(s32 x, s32 y, u32 seed) {
    u32 h = seed * 0x9E3779B9u ^ static_cast<u32>(x) * 0x85EBCA6Bu ^ static_cast<u32>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Only the top 24 bits are used because a float holds them exactly. The largest result is 16777215
// / 16777216, still below 1, where a full 32-bit value could round up to 1.
float lattice(s32 x, s32 y, u32 seed) { return static_cast<float>(hash(x, y, seed) >> 8) / 16777216.0f; }

// Maps 0 to 0 and 1 to 1 with zero slope at both ends, so neighbouring noise cells meet without a
// visible crease.
float smooth(float t) { return t * t * (3 - 2 * t); }

// Distance from a point to the nearest point of a segment. Clamping t to the ends is what rounds a
// line's caps: for (0, 0) to (10, 0) and the point (13, 4), t is 1.3, becomes 1, and the distance
// is 5. A segment of no length is treated as a point.
float segmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0 ? ((px - x0) * dx + (py - y0) * dy) / lengthSquared : 0;
    t = clamp01(t);
    const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

Paint Paint::solid(Color c) {
    Paint p;
    p.from = p.to = c;
    return p;
}

Paint Paint::linear(float x0, float y0, float x1, float y1, Color from, Color to) {
    Paint p;
    p.kind = Linear;
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1;
    p.from = from, p.to = to;
    return p;
}

Paint Paint::radial(float cx, float cy, float radius, Color from, Color to) {
    Paint p;
    p.kind = Radial;
    // A radius that is zero, negative or NaN becomes a tiny positive one, so the division in at()
    // stays defined: the centre gets `from` and practically everything else gets `to`.
    p.cx = cx, p.cy = cy, p.radius = radius > 0 ? radius : 1e-6f;
    p.from = from, p.to = to;
    return p;
}

Color Paint::at(float x, float y) const {
    switch (kind) {
    case Solid: return from;
    case Linear: {
        const float dx = x1 - x0, dy = y1 - y0;
        const float lengthSquared = dx * dx + dy * dy;
        // Projects the point onto the gradient's axis; points beyond either end take that end's
        // colour through the clamp in mix. From (0, 0) to (10, 0), the point (2.5, 7) has t 0.25.
        // Coinciding ends give `from` everywhere.
        const float t = lengthSquared > 0 ? ((x - x0) * dx + (y - y0) * dy) / lengthSquared : 0;
        return mixColor(from, to, t);
    }
    case Radial: {
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        return mixColor(from, to, d / radius);
    }
    }
    return from;
}

float valueNoise(float x, float y, u32 seed) {
    // Far from the origin the lattice index would overflow; such inputs fold to the origin.
    if (!(std::fabs(x) < 1e9f)) x = 0;
    if (!(std::fabs(y) < 1e9f)) y = 0;
    // Floor, not truncation, keeps the position within the cell in 0 to 1 for negative input too:
    // -0.25 lies in cell -1 at 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const s32 ix = static_cast<s32>(fx), iy = static_cast<s32>(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    const float top = lattice(ix, iy, seed) + (lattice(ix + 1, iy, seed) - lattice(ix, iy, seed)) * tx;
    const float bottom = lattice(ix, iy + 1, seed) + (lattice(ix + 1, iy + 1, seed) - lattice(ix, iy + 1, seed)) * tx;
    const float v = top + (bottom - top) * ty;
    // Rounding in the interpolation might reach 1; this is the largest float below it, which keeps
    // the upper bound exclusive.
    return std::min(v, 0.99999994f);
}

float fractalNoise(float x, float y, u32 seed, int octaves) {
    // At least one octave keeps `total` above zero for the division below, and the upper limit
    // bounds the work and the growth of `scale`.
    octaves = std::clamp(octaves, 1, 12);
    float sum = 0, weight = 1, total = 0, scale = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, so the finer layers are not shrunken copies of the first.
        // With three octaves the weights are 1, 0.5 and 0.25, and the sum is divided by 1.75.
        sum += valueNoise(x * scale, y * scale, seed + static_cast<u32>(i) * 1013u) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2;
    }
    return std::min(sum / total, 0.99999994f);
}

// Widening to size_t before multiplying keeps the byte count from wrapping at 32 bits.
Canvas::Canvas(u32 width, u32 height) : w(width), h(height), pixels(static_cast<size_t>(width) * height * 4, 0) {}

Color Canvas::get(int x, int y) const {
    // The negative tests must come before the casts, which would turn -1 into a huge unsigned
    // number.
    if (x < 0 || y < 0 || static_cast<u32>(x) >= w || static_cast<u32>(y) >= h) return {0, 0, 0, 0};
    const u8* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::set(int x, int y, Color c) {
    if (x < 0 || y < 0 || static_cast<u32>(x) >= w || static_cast<u32>(y) >= h) return;
    u8* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Canvas::clear(Color c) {
    for (u32 y = 0; y < h; ++y)
        for (u32 x = 0; x < w; ++x) set(static_cast<int>(x), static_cast<int>(y), c);
}

void Canvas::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || static_cast<u32>(x) >= w || static_cast<u32>(y) >= h) return;
    // Source alpha in 0..255 after coverage, then "over" in straight alpha with integer sums.
    const u32 sa = static_cast<u32>(std::lround(c.a * clamp01(coverage)));
    // A source without alpha leaves the pixel's bytes exactly as they are, with no rounding.
    if (sa == 0) return;
    u8* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
    const u32 da = p[3];
    const u32 keep = da * (255 - sa);    // destination weight, scaled by 255
    const u32 outA255 = sa * 255 + keep; // out alpha scaled by 255
    if (outA255 == 0) return;
    // Averages the colours by their share of the resulting alpha, rounding to nearest. White at
    // alpha 128 over an empty pixel stays 255 white with alpha 128, so the black stored in empty
    // pixels causes no dark fringe. The sum is at most about 16.6 million, well within u32.
    auto channel = [&](u32 s, u32 d) { return static_cast<u8>((s * sa * 255 + d * keep + outA255 / 2) / outA255); };
    p[0] = channel(c.r, p[0]);
    p[1] = channel(c.g, p[1]);
    p[2] = channel(c.b, p[2]);
    p[3] = static_cast<u8>((outA255 + 127) / 255);
}

// Mixes the colour channels and never writes the alpha byte, so an empty pixel stays invisible
// although its stored colour changes. Example: 200 at alpha 128 over 100 gives 150.
void Canvas::blendAtop(int x, int y, Color c) {
    if (x < 0 || y < 0 || static_cast<u32>(x) >= w || static_cast<u32>(y) >= h) return;
    u8* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
    const u32 sa = c.a;
    p[0] = static_cast<u8>((c.r * sa + p[0] * (255 - sa) + 127) / 255);
    p[1] = static_cast<u8>((c.g * sa + p[1] * (255 - sa) + 127) / 255);
    p[2] = static_cast<u8>((c.b * sa + p[2] * (255 - sa) + 127) / 255);
}

// Visits the box row by row, blending each pixel at most once, so a translucent shape does not
// darken itself. The box must enclose everything the shape touches, because pixels outside it are
// never asked about; polygon also relies on the row order.
template <typename Coverage>
void Canvas::cover(float left, float top, float right, float bottom, const Paint& paint, Coverage coverage) {
    int x0, x1, y0, y1;
    if (!pixelSpan(left, right, w, x0, x1) || !pixelSpan(top, bottom, h, y0, y1)) return;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float c = coverage(px, py, x, y);
            if (c > 0) blend(x, y, paint.at(px, py), c);
        }
    }
}

void Canvas::fill(const Paint& paint) {
    cover(0, 0, static_cast<float>(w), static_cast<float>(h), paint, [](float, float, int, int) { return 1.0f; });
}

void Canvas::rect(float x, float y, float width, float height, const Paint& paint) {
    if (width <= 0 || height <= 0) return;
    const float right = x + width, bottom = y + height;
    cover(x, y, right, bottom, paint, [&](float, float, int px, int py) {
        // Coverage is the overlap of pixel and rectangle on each axis, multiplied. With x 1.25 and
        // width 2, pixels 1, 2 and 3 get 0.75, 1 and 0.25 across. The sign test below stops two
        // negative overlaps from multiplying into a positive coverage.
        const float cx = std::min<float>(right, px + 1) - std::max<float>(x, px);
        const float cy = std::min<float>(bottom, py + 1) - std::max<float>(y, py);
        return cx > 0 && cy > 0 ? cx * cy : 0.0f;
    });
}

void Canvas::circle(float cx, float cy, float radius, const Paint& paint) {
    if (radius <= 0) return;
    // The box is one pixel larger than the disc because the soft edge reaches half a pixel beyond
    // the radius. For radius 5, coverage is 1 at distance 4.5, 0.5 at 5 and 0 at 5.5.
    cover(cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1, paint, [&](float px, float py, int, int) {
        const float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
        return clamp01(radius - d + 0.5f);
    });
}

void Canvas::ring(float cx, float cy, float radius, float width, const Paint& paint) {
    if (width <= 0) return;
    const float outer = radius + width / 2;
    cover(cx - outer - 1, cy - outer - 1, cx + outer + 1, cy + outer + 1, paint, [&](float px, float py, int, int) {
        const float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
        // Measures from the middle of the stroke: radius 10 and width 4 give full coverage between
        // distances 8.5 and 11.5, and half at 8 and 12. A stroke thinner than one pixel never
        // reaches full coverage and so looks fainter.
        return clamp01(width / 2 - std::fabs(d - radius) + 0.5f);
    });
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, const Paint& paint) {
    if (width <= 0) return;
    const float r = width / 2;
    cover(std::min(x0, x1) - r - 1, std::min(y0, y1) - r - 1, std::max(x0, x1) + r + 1, std::max(y0, y1) + r + 1, paint,
          [&](float px, float py, int, int) { return clamp01(r - segmentDistance(px, py, x0, y0, x1, y1) + 0.5f); });
}

void Canvas::polygon(const std::vector<float>& points, const Paint& paint) {
    // An odd trailing coordinate is ignored, and fewer than three points draw nothing.
    const size_t n = points.size() / 2;
    if (n < 3) return;
    float left = points[0], right = points[0], top = points[1], bottom = points[1];
    for (size_t i = 1; i < n; ++i) {
        left = std::min(left, points[2 * i]);
        right = std::max(right, points[2 * i]);
        top = std::min(top, points[2 * i + 1]);
        bottom = std::max(bottom, points[2 * i + 1]);
    }
    // Each pixel row is crossed by few edges: the crossings of its four sample rows are found
    // once per row, and a sample is inside when an odd number of them lie to its right.
    std::vector<float> crossings[4];
    // No row handed out by cover is negative, so the first pixel always triggers a computation.
    int row = -1;
    auto findCrossings = [&](int py) {
        for (int s = 0; s < 4; ++s) {
            const float sy = py + (s + 0.5f) / 4;
            crossings[s].clear();
            // Starting j at the last point adds the edge that closes the outline.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const float xi = points[2 * i], yi = points[2 * i + 1], xj = points[2 * j], yj = points[2 * j + 1];
                // An edge counts only if its ends lie on different sides of the sample row. That
                // leaves out horizontal edges, which would divide by zero, and counts an outline
                // passing through a vertex on the row once rather than twice.
                if ((yi > sy) != (yj > sy)) crossings[s].push_back((xj - xi) * (sy - yi) / (yj - yi) + xi);
            }
        }
        row = py;
    };
    cover(left, top, right, bottom, paint, [&](float, float, int px, int py) {
        if (py != row) findCrossings(py);
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy) {
            if (crossings[sy].empty()) continue;
            for (int sx = 0; sx < 4; ++sx) {
                const float x = px + (sx + 0.5f) / 4;
                bool in = false;
                // Each crossing to the right flips the state: with crossings at 2 and 6, a sample
                // at 4 sees one and is inside, while a sample at 1 sees two and is outside.
                for (float c : crossings[sy]) in ^= x < c;
                hits += in;
            }
        }
        return hits / 16.0f;
    });
}

void Canvas::noise(float x, float y, float width, float height, float cellSize, u32 seed, int octaves, Color from,
                   Color to, bool atop) {
    if (width <= 0 || height <= 0 || cellSize <= 0) return;
    const float right = x + width, bottom = y + height;
    int x0, x1, y0, y1;
    if (!pixelSpan(x, right, w, x0, x1) || !pixelSpan(y, bottom, h, y0, y1)) return;
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            // The noise is sampled in canvas coordinates, not relative to the rectangle, so
            // adjoining rectangles with the same seed, cell size and octaves continue one pattern.
            // Pixels the rectangle only partly touches are treated as fully covered.
            const float v = fractalNoise((px + 0.5f) / cellSize, (py + 0.5f) / cellSize, seed, octaves);
            if (atop) blendAtop(px, py, mixColor(from, to, v));
            else blend(px, py, mixColor(from, to, v), 1.0f);
        }
    }
}

void Canvas::multiplyAlpha(float factor) {
    factor = clamp01(factor);
    // Starts at the first alpha byte and steps by whole pixels, leaving the colours alone.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = static_cast<u8>(std::lround(pixels[i] * factor));
}

void Canvas::eraseCircle(float cx, float cy, float radius, float factor) {
    factor = clamp01(factor);
    int x0, x1, y0, y1;
    if (radius <= 0 || !pixelSpan(cx - radius - 1, cx + radius + 1, w, x0, x1) ||
        !pixelSpan(cy - radius - 1, cy + radius + 1, h, y0, y1))
        return;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float d = std::sqrt((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy));
            const float c = clamp01(radius - d + 0.5f);
            u8& a = pixels[(static_cast<size_t>(y) * w + x) * 4 + 3];
            // Coverage fades the multiplier from 1 outside the disc to `factor` inside. With
            // factor 0, a pixel of alpha 200 that is half covered drops to 100.
            a = static_cast<u8>(std::lround(a * (1 - c * (1 - factor))));
        }
    }
}

} // namespace dvpack
