// PNG encoding over libpng for the packer and the tests: images the texture loader reads
// back. The output holds only the image chunks (no time stamp, no text), so the same pixels
// always give the same bytes.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/types.h"

/// One image to encode. `rows` are tightly packed, top row first (width × channels ×
/// bitDepth / 8 bytes per row, rounded up to whole bytes for depths below 8; 16-bit samples
/// big-endian). `palette` holds RGB triples for PNG_COLOR_TYPE_PALETTE; `trns` is the tRNS
/// chunk as stored (palette alphas, or the transparent grey/RGB value as 16-bit big-endian
/// samples); both empty when unused.
struct PngImage {
    u32 width = 0;
    u32 height = 0;
    int colorType = 6; // PNG_COLOR_TYPE_RGBA
    int bitDepth = 8;
    std::vector<u8> rows;
    std::vector<u8> palette;
    std::vector<u8> trns;
};

/// The bytes of one tightly packed row of `image`.
size_t pngRowBytes(const PngImage& image);

/// The PNG file for `image`; throws std::runtime_error when libpng refuses it (bad sizes,
/// colour type or depth, or too few row bytes).
std::vector<u8> encodePng(const PngImage& image);

/// An 8-bit RGBA PNG of width × height pixels, `rgba` being 4 bytes per pixel, top row first.
std::vector<u8> encodeRgbaPng(u32 width, u32 height, const std::vector<u8>& rgba);
