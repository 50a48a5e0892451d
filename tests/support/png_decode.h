// Test helper: decodes a PNG file in memory to 8-bit RGBA with libpng's simplified reader, so
// tests can check the pixels a writer or a drawing produced.
#pragma once

#include <vector>

#include "engine/core/types.h"

struct DecodedPng {
    u32 width = 0;
    u32 height = 0;
    std::vector<u8> rgba; ///< 4 bytes per pixel, top row first; empty when decoding failed

    /// The four bytes of pixel (x, y) as r, g, b, a.
    std::vector<u8> pixel(u32 x, u32 y) const;
};

/// The image, or an empty one when the bytes are not a PNG libpng can read.
DecodedPng decodePngRgba(const std::vector<u8>& file);
