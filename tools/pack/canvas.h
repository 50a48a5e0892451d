// The packer's drawing surface for procedurally drawn images: a width × height RGBA canvas
// (straight alpha, top row first) with anti-aliased shapes filled by a paint (a colour or a
// linear or radial gradient), deterministic value noise and alpha operations. Coverage is
// worked out in floating point and blended in 8-bit integers, so a source draws the same
// bytes on every run.
#pragma once

#include <vector>

#include "engine/core/types.h"

namespace dvpack {

struct Color {
    u8 r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color&) const = default;
};

/// What a shape is filled with.
struct Paint {
    enum Kind { Solid, Linear, Radial };
    Kind kind = Solid;
    Color from;                           ///< the colour (Solid), or the colour at the start / centre
    Color to;                             ///< the colour at the end / rim
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; ///< Linear: from (x0, y0) to (x1, y1)
    float cx = 0, cy = 0, radius = 1;     ///< Radial: centre and radius

    static Paint solid(Color c);
    static Paint linear(float x0, float y0, float x1, float y1, Color from, Color to);
    static Paint radial(float cx, float cy, float radius, Color from, Color to);
    /// The paint's colour at a point.
    Color at(float x, float y) const;
};

/// Value noise in [0, 1) on a lattice of cell size 1, smoothly interpolated; the same
/// (x, y, seed) always gives the same value.
float valueNoise(float x, float y, u32 seed);
/// Sum of `octaves` layers of value noise (each half the size and weight of the one before),
/// normalised to [0, 1).
float fractalNoise(float x, float y, u32 seed, int octaves);

class Canvas {
public:
    /// A transparent canvas.
    Canvas(u32 width, u32 height);

    u32 width() const { return w; }
    u32 height() const { return h; }
    /// The pixels, 4 bytes each, top row first.
    const std::vector<u8>& rgba() const { return pixels; }

    /// The pixel at (x, y); transparent black outside the canvas.
    Color get(int x, int y) const;
    /// Sets one pixel as given (no blending); ignored outside the canvas.
    void set(int x, int y, Color c);
    /// Sets every pixel to `c` (no blending).
    void clear(Color c);

    /// Blends the paint over the whole canvas.
    void fill(const Paint& paint);
    /// Blends the paint over the rectangle; fractional edges are covered in proportion.
    void rect(float x, float y, float width, float height, const Paint& paint);
    /// A filled disc, anti-aliased.
    void circle(float cx, float cy, float radius, const Paint& paint);
    /// A circle outline of the given stroke width, centred on `radius`.
    void ring(float cx, float cy, float radius, float width, const Paint& paint);
    /// A line of the given width with round ends.
    void line(float x0, float y0, float x1, float y1, float width, const Paint& paint);
    /// A filled polygon (x, y pairs, even-odd rule), 4 × 4 samples per pixel.
    void polygon(const std::vector<float>& points, const Paint& paint);
    /// Blends, over the rectangle, `from` to `to` by fractal noise of the given cell size. With
    /// `atop` the pixels keep their alpha, so the noise shows only where something is drawn.
    void noise(float x, float y, float width, float height, float cellSize, u32 seed, int octaves, Color from, Color to,
               bool atop = false);
    /// Multiplies the alpha of every pixel by `factor` (0 to 1).
    void multiplyAlpha(float factor);
    /// Multiplies the alpha of the pixels inside the disc by `factor`, anti-aliased at the edge.
    void eraseCircle(float cx, float cy, float radius, float factor);

    /// Blends `c` over pixel (x, y) with the given coverage (0 to 1).
    void blend(int x, int y, Color c, float coverage);
    /// Mixes `c` into pixel (x, y) by its alpha, keeping the pixel's own alpha.
    void blendAtop(int x, int y, Color c);

private:
    template <typename Coverage>
    void cover(float left, float top, float right, float bottom, const Paint& paint, Coverage coverage);

    u32 w, h;
    std::vector<u8> pixels;
};

} // namespace dvpack
