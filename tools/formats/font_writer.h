// Writers of the bitmap-font files that RasterFont reads: the .alphabet (UTF-16LE with a
// byte-order prefix and a terminating 0) and the .font (u16 big-endian glyph count, row height,
// space and no-break-space advances, letter spacing, then per glyph u8 advance and u16
// big-endian strip position). The glyph image is an ordinary PNG (png_writer.h).
#pragma once

#include <string>
#include <vector>

#include "engine/core/types.h"

/// One glyph: its advance and its x position in the strip of glyph cells.
struct FontGlyph {
    u8 advance = 0;
    u16 x = 0;
};

/// The metrics and glyphs of one .font file.
struct FontMetrics {
    u8 rowHeight = 0;
    u8 spaceWidth = 0;
    u8 nbspWidth = 0;
    u8 letterSpacing = 0;
    std::vector<FontGlyph> glyphs;
};

/// The .alphabet file of `characters` (glyph order). Throws std::runtime_error for a
/// character above U+FFFF or a U+0000, which would end the alphabet early.
std::vector<u8> writeFontAlphabet(const std::wstring& characters);

/// The .font file; throws std::runtime_error for more than 65535 glyphs.
std::vector<u8> writeFontFile(const FontMetrics& metrics);

/// The strip position that starts the next cell of `advance` pixels after `stripEnd` without
/// letting it straddle a wrap at `imageWidth`: cells that would cross move to the next row.
u32 nextGlyphCell(u32 stripEnd, u32 advance, u32 imageWidth);
