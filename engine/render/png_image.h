// PNG decoding from memory into the texture table's layout: the whole image read at once
// with libpng's expand transformation (palette to RGB or RGBA, grey below 8 bits to 8-bit
// grey, transparency chunks to alpha), 16-bit channels stripped to 8, and the pixels padded
// with zeros to power-of-two rows and columns, top row first.
#pragma once

#include <vector>

#include "engine/core/types.h"

/// Images wider or taller than this are refused: the padded texture would not fit any
/// driver's limits, and a forged header must not make us allocate gigabytes.
constexpr u32 kMaxImageSide = 4096;

/// A decoded image in texture size.
struct DecodedImage {
    s32 bitsPerPixel = 8; ///< 24 RGB, 32 RGBA, 8 grey
    s32 width = 0;
    s32 height = 0;
    s32 textureWidth = 1;
    s32 textureHeight = 1;
    /// textureWidth * textureHeight * bitsPerPixel / 8 bytes.
    std::vector<u8> pixels;
};

/// The smallest power of two not below v (1 for 0 and 1).
u32 nextPowerOfTwo(u32 v);

/// Decodes `size` bytes of PNG. The first 8 bytes are taken as the signature unread. On
/// failure (truncated, foreign, grey with alpha, larger than maxSide) returns false and
/// `out` is the abandoned image: 0 x 0 pixels of 8 bits in a 1 x 1 zero texture.
bool decodePngImage(const u8* data, u64 size, DecodedImage& out, u32 maxSide = kMaxImageSide);
