// Bitmap fonts: every text of the game (menus, HUD, dialogs, the loading screen) is laid out
// with a greedy word wrap and drawn glyph by glyph through the sprite batch.
//
// A font named N is three members under "game/data/images/font/":
//   N.png       the glyph image: one long strip of glyph cells that wraps at the image width
//   N.alphabet  UTF-16LE: a 2-byte byte-order prefix, then the characters in glyph order up to
//               the first 0 (glyph i draws character i)
//   N.font      u16 big-endian glyph count G, u8 row height, u8 space advance, u8 no-break
//               space advance, u8 letter spacing, then G records of u8 advance and u16
//               big-endian x position in the strip
// The glyph count is read as a 16-bit number; fonts always store 3 in its high byte (768 to
// 1023 glyphs), which also suits readers that take G as 768 + byte 1.
//
// Wide text is std::wstring holding UTF-16 code units (only characters up to U+FFFF occur),
// ending with the U+0000 that utf8ToWide appends; that character has a glyph of advance 0.
//
// The measuring and drawing results live in shared records that the next call overwrites:
// main thread only, read a result before the next call.
#pragma once

#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/texture.h"

/// The wide text of a zero-terminated UTF-8 text: one character per byte that is not a
/// continuation byte, then one U+0000 that counts in the length. Sequences of four bytes give
/// a space; a sequence cut short (by the end or by a byte that does not continue it) gives
/// U+FFFD and decoding goes on at the byte that cut it.
std::wstring utf8ToWide(const char* text);

/// Alignment flags of RasterFont: 4 wins over 2; neither is left alignment.
enum RasterFontAlign : u32 {
    kAlignLeft = 1,
    kAlignRight = 2,
    kAlignCentre = 4,
};

/// Kinds of a measured token.
enum RasterFontTokenKind : int {
    kTokenSpace = 0,   // a word ended by a space (the space included)
    kTokenWord = 1,    // a word cut by the width limit, or a single character wider than it
    kTokenNewline = 4, // a word ended by a newline (the newline included)
    kTokenEnd = 5,     // the rest of the text
};

class RasterFont {
public:
    /// One token: it ends at `end` (the stopping space or newline, or the text's length);
    /// `width` includes that stopping character, `widthBefore` is the width without it.
    struct TokenResult {
        int end = 0;
        int width = 0;
        int widthBefore = 0;
        int kind = 0;
        int height = 0;
    };
    /// One line: it covers [start, end); the next line starts at `next`. `width` is that of the
    /// visible text (spaces at the line's end are not counted).
    struct LineResult {
        int start = 0;
        int end = 0;
        int next = 0;
        int width = 0;
        int lastKind = -1;
        int height = 0;
    };
    /// A block of lines: where the next block starts (-1 when the text was used up), the
    /// widest line and the total height.
    struct BlockResult {
        int next = -1;
        int widest = 0;
        int height = 0;
    };

    /// Loads the font N from "game/data/images/font/N" with .png, .alphabet and .font.
    explicit RasterFont(const char* name);
    /// The files' common name of font N, "game/data/images/font/N" (its image's texture name).
    static std::string filesName(const char* name);
    /// A font from the bytes of its .alphabet and .font files, laid out for an image of
    /// `imageWidth` pixels, without an image (measuring, and drawing through drawGlyph).
    RasterFont(const u8* alphabetData, u32 alphabetSize, const u8* fontData, u32 fontSize, int imageWidth);
    virtual ~RasterFont();
    RasterFont(const RasterFont&) = delete;
    RasterFont& operator=(const RasterFont&) = delete;

    /// Sets the alignment flags, keeping the old ones for restoreAlign; returns the old ones.
    virtual u32 setAlign(u32 flags);
    /// Goes back to the flags before the last setAlign.
    virtual void restoreAlign();
    /// Left alignment, now and for restoreAlign.
    virtual void resetAlign();
    /// Walks the text (skipping control code 2 and its two characters); always false.
    virtual bool checkText(const std::wstring& text);
    virtual bool checkText(const char* utf8);

    /// Measures one token from `start` against `maxWidth` (no limit when not above 0).
    virtual const TokenResult& measureToken(TokenResult& result, const std::wstring& text, int maxWidth, int start);
    /// Measures the line that starts at `start` (a greedy word wrap at `maxWidth`).
    virtual const LineResult& measureLine(LineResult& result, int maxWidth, const std::wstring& text, int start);
    /// Measures up to linesA × linesB lines from `start`; between groups of linesA lines a
    /// newline is skipped.
    virtual const BlockResult& measureBlock(const std::wstring& text, int maxWidth, int linesA, int linesB, int start);
    virtual const BlockResult& measureBlock(const char* utf8, int maxWidth, int linesA, int linesB, int start);
    /// Splits [start, end) into pages of `linesPerPage` lines: {page count, then start, width,
    /// height per page}.
    virtual const int* paginate(const std::wstring& text, int maxWidth, int linesPerPage, int maxPages, int start,
                                int end);
    virtual const int* paginate(const std::wstring& text, int maxWidth, int linesPerPage, int start);
    virtual const int* paginate(const char* utf8, int maxWidth, int linesPerPage, int start);

    /// Draws at most 32 lines of the text; y is the middle of the first line. Without a page
    /// table the lines are wrapped at width / scale from character `start`; with one, they are
    /// its entries from entry `start`. Glyphs are tinted with the current colour and batched
    /// under `state`.
    virtual void drawText(int x, int y, int width, const std::wstring& text, int start, const int* pageTable, int z,
                          u32 state, float scale);
    /// Converts, wraps at `width` and draws [start, end) at z 0, state 7, scale 1.
    virtual void drawWrapped(int x, int y, int width, const std::string& utf8, int start, int end);
    virtual void drawWrapped(int x, int y, int width, const std::string& utf8, int start);
    /// drawWrapped from 0 at width 320 − x when left-aligned, else 320.
    virtual void drawWrapped(int x, int y, const std::string& utf8);
    virtual void drawWrappedCopy(int x, int y, int width, std::string utf8, int start);
    /// Draws entry `index` of `entries` when it exists and is not empty.
    virtual void drawListEntry(int x, int y, int width, int index, int start);
    virtual void drawListEntry(int x, int y, int index, int start);
    /// The width of the text's first line without a width limit.
    virtual int getLineWidth(const std::wstring& text);

    /// The glyph index of a character (its first place in the alphabet), -1 when absent.
    int findGlyph(wchar_t c) const;

    int getRowHeight() const { return rowHeight; }
    int getLetterSpacing() const { return letterSpacing; }
    u32 getAlignFlags() const { return alignFlags; }
    const std::wstring& getAlphabet() const { return alphabet; }
    int glyphAdvance(int glyph) const { return advance[glyph]; }
    int glyphPositionX(int glyph) const { return glyphX[glyph]; }
    int glyphPositionY(int glyph) const { return glyphY[glyph]; }

    /// Texts drawn by drawListEntry.
    std::vector<std::string> entries;

protected:
    /// One glyph quad: source rectangle in the image (u, v, w, h) and its centre on screen.
    struct GlyphQuad {
        int u, v, w, h;
        float x, y, z;
    };
    /// Emits one glyph into the sprite batch under `state`, scaled by `scale`.
    virtual void drawGlyph(const GlyphQuad& quad, u32 state, float scale);

private:
    std::vector<s16> glyphX;
    std::vector<s16> glyphY;
    std::vector<u8> advance;
    s16 letterSpacing = 0;
    s32 rowHeight = 0;
    s32 spaceWidth = 0;
    s32 nbspWidth = 0;
    TexturePtr texture_;
    float matrix_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::wstring alphabet;
    u32 alignFlags = kAlignLeft;
    u32 savedAlignFlags = kAlignLeft;

    void loadTables(const u8* alphabetData, u32 alphabetSize, const u8* fontData, u32 fontSize, int imageWidth,
                    const char* name);
};

/// The pen's start for a line of `lineWidth` at x: x when left-aligned, x − trunc(w·scale)/2
/// when centred, trunc(x − w·scale) when right-aligned.
int alignedPenX(u32 alignFlags, int x, int lineWidth, float scale);

/// The width limit of drawText: trunc(width / scale), 65535 when that is not above 0.
int drawWidthLimit(int width, float scale);
