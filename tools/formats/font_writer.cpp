/*
 * Builds the two font files in memory as plain byte vectors, and places glyph cells on a strip
 * that wraps at the image width.
 */
#include "tools/formats/font_writer.h"

#include <stdexcept>

std::vector<u8> writeFontAlphabet(const std::wstring& characters) {
    std::vector<u8> out{0xFF, 0xFE};
    for (wchar_t c : characters) {
        if (c == 0 || static_cast<u32>(c) > 0xFFFF) throw std::runtime_error("font alphabet: character out of range");
        out.push_back(static_cast<u8>(c & 0xFF));
        out.push_back(static_cast<u8>((c >> 8) & 0xFF));
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

std::vector<u8> writeFontFile(const FontMetrics& metrics) {
    if (metrics.glyphs.size() > 0xFFFF) throw std::runtime_error("font: more than 65535 glyphs");
    const u32 count = static_cast<u32>(metrics.glyphs.size());
    // The count goes high byte first: 300 glyphs give 01 2C.
    std::vector<u8> out{static_cast<u8>(count >> 8), static_cast<u8>(count), metrics.rowHeight,
                        metrics.spaceWidth,          metrics.nbspWidth,      metrics.letterSpacing};
    for (const FontGlyph& g : metrics.glyphs) {
        out.push_back(g.advance);
        out.push_back(static_cast<u8>(g.x >> 8));
        out.push_back(static_cast<u8>(g.x));
    }
    return out;
}

u32 nextGlyphCell(u32 stripEnd, u32 advance, u32 imageWidth) {
    if (imageWidth == 0) return stripEnd;
    const u32 column = stripEnd % imageWidth;
    // With width 256, a cell of 10 at 250 would end at 260, so it moves to 256, the start of the
    // next row; at 246 it ends exactly at 256 and stays.
    if (column + advance > imageWidth) return stripEnd - column + imageWidth;
    return stripEnd;
}
