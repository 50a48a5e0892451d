/*
 * Turns a font's alphabet and glyph files into lookup tables, breaks text into tokens, lines,
 * blocks and pages that fit a width, and draws the result as textured quads. UTF-8 input is first
 * converted to a wide string; measureToken feeds measureLine, measureLine feeds measureBlock, and
 * measureBlock feeds paginate, whose table drawText can walk. The results of measureBlock and
 * paginate and the converted text live in records shared by all fonts, so a caller must use or
 * copy a result before the next call overwrites it. Alignment is state of the font, read at the
 * moment a line is drawn.
 */
#include "engine/render/raster_font.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/assets/archive.h"
#include "engine/core/math.h"
#include "engine/render/sprite_batch.h"

namespace {

// Widths are compared against this when a call sets no limit.
constexpr int kNoLimit = 65535;
// drawText draws at most this many lines per call.
constexpr int kMaxDrawnLines = 32;
// The control code that hides itself and the two characters after it.
constexpr wchar_t kControlCode = 2;
// Stands for a broken UTF-8 sequence. Unless the alphabet lists it, findGlyph returns -1 and
// nothing is drawn for it.
constexpr wchar_t kReplacement = 0xFFFD;

// Shared result records, reused by every font (see the header).
RasterFont::LineResult sharedLine;
RasterFont::BlockResult sharedBlock;
// Layout: the page count, then start, widest line and height for each page. Two pages give 7
// entries.
std::vector<int> sharedPages;
// Holds the converted text for the UTF-8 overloads. The wide-string methods take it by reference,
// so they must not assign to it while they work.
std::wstring sharedWide;

// Zero and negative widths mean no limit. A limit already converted comes back unchanged, so the
// measuring methods can pass theirs on to each other.
int widthLimit(int maxWidth) { return maxWidth > 0 ? maxWidth : kNoLimit; }

// A pen coordinate as a whole pixel: truncated toward zero and held to int's range, so a text
// that a file places at the edge of the range cannot overflow as its pen moves on.
int penPixels(float value) {
    // Only NaN differs from itself; converting it to int would be undefined.
    if (!(value == value)) return 0;
    // 2147483520 is the largest float below 2^31; the next one up no longer fits an int.
    if (value >= 2147483520.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

int textLength(const std::wstring& text) { return static_cast<int>(std::min<size_t>(text.size(), 0x7FFFFFFF)); }

bool isContinuation(u8 b) { return b >= 0x80 && b <= 0xBF; }

} // namespace

// The result ends with an explicit U+0000 that counts in its size, so null and "" both give a
// string of length 1. Measured as a block, such a text still takes one line of height.
std::wstring utf8ToWide(const char* text) {
    std::wstring out;
    if (!text) {
        out.push_back(L'\0');
        return out;
    }
    const u8* p = reinterpret_cast<const u8*>(text);
    size_t length = 0;
    while (p[length]) ++length;
    // Each input byte yields at most one wide character, so this reservation, with one place for
    // the terminator, is enough.
    out.reserve(length + 1);
    size_t i = 0;
    while (i < length) {
        const u8 b0 = p[i];
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        if (isContinuation(b0)) {
            // A stray continuation byte is not a character.
            ++i;
            continue;
        }
        // The lead byte gives the sequence length: below 0xE0 two bytes, below 0xF0 three,
        // otherwise four.
        const size_t need = b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
        size_t have = 1;
        while (have < need && i + have < length && isContinuation(p[i + have])) ++have;
        if (have < need) {
            // Cut by the end or by a byte that starts something else: never read past it.
            out.push_back(kReplacement);
            // Skips only the bytes that belonged to the broken sequence: E2 82 41 gives one
            // replacement character, and then 41 is read afresh as 'A'.
            i += have;
            continue;
        }
        if (need == 2) {
            // C3 A9 gives 3 * 64 + 41 = 233, U+00E9.
            out.push_back(static_cast<wchar_t>((b0 & 31) * 64 + (p[i + 1] & 63)));
        } else if (need == 3) {
            // E2 82 AC gives (2 * 64 + 2) * 64 + 44 = 8364, U+20AC.
            out.push_back(static_cast<wchar_t>(((b0 & 15) * 64 + (p[i + 1] & 63)) * 64 + (p[i + 2] & 63)));
        } else {
            // Characters beyond 16 bits have no glyphs: they stand as a space.
            out.push_back(L' ');
        }
        i += need;
    }
    out.push_back(L'\0');
    return out;
}

// Centring is tested first and wins when both flags are set. With x 160, line width 51 and scale 1
// the pen starts at 135 centred, at 109 right-aligned and at 160 otherwise.
int alignedPenX(u32 flags, int x, int lineWidth, float scale) {
    if (flags & kAlignCentre) {
        const int w = penPixels(static_cast<float>(lineWidth) * scale);
        // The subtraction runs in 64 bits because x may lie at the edge of int's range.
        return static_cast<int>(std::clamp<s64>(s64{x} - (w >> 1), INT_MIN, INT_MAX));
    }
    if (flags & kAlignRight) return penPixels(static_cast<float>(x) - static_cast<float>(lineWidth) * scale);
    return x;
}

// Converts a screen width to unscaled font pixels, the unit in which lines are measured: width 320
// at scale 2 allows 160.
int drawWidthLimit(int width, float scale) {
    const float limit = static_cast<float>(width) / scale;
    // Also covers scale 0 (an infinite or undefined quotient): no limit.
    if (!(limit > 0.0f) || limit >= static_cast<float>(kNoLimit)) return kNoLimit;
    const int whole = static_cast<int>(limit);
    // A quotient between 0 and 1 truncates to 0, which counts as no limit.
    return whole > 0 ? whole : kNoLimit;
}

std::string RasterFont::filesName(const char* name) {
    return std::string("game/data/images/font/") + (name ? name : "");
}

RasterFont::RasterFont(const char* name) {
    const std::string base = filesName(name);
    texture_ = getTexture(base);
    const int imageWidth = texture_->width;
    // getFileData's buffer is gone at the next read: both files are copied first.
    std::vector<u8> alphabetBytes;
    if (const u8* data = getFileData((base + ".alphabet").c_str())) {
        // sharedFileData describes the latest read, so its size must be taken before the second
        // file is fetched. A file that is not found leaves its vector empty, and loadTables then
        // sees size 0.
        alphabetBytes.assign(data, data + sharedFileData->size);
    }
    std::vector<u8> fontBytes;
    if (const u8* data = getFileData((base + ".font").c_str())) fontBytes.assign(data, data + sharedFileData->size);
    loadTables(alphabetBytes.data(), static_cast<u32>(alphabetBytes.size()), fontBytes.data(),
               static_cast<u32>(fontBytes.size()), imageWidth, base.c_str());
}

// Builds the tables from memory and sets no texture; measuring needs none.
RasterFont::RasterFont(const u8* alphabetData, u32 alphabetSize, const u8* fontData, u32 fontSize, int imageWidth) {
    loadTables(alphabetData, alphabetSize, fontData, fontSize, imageWidth, "font");
}

RasterFont::~RasterFont() = default;

// The font data is a 6-byte header (big-endian glyph count, row height, space width, no-break
// space width, letter spacing) followed by 3-byte records: advance, then big-endian strip
// position. Record i belongs to alphabet character i. Mismatched or short data is reported and
// loading goes on with what both files cover.
void RasterFont::loadTables(const u8* alphabetData, u32 alphabetSize, const u8* fontData, u32 fontSize, int imageWidth,
                            const char* name) {
    alphabet.clear();
    if (alphabetData && alphabetSize >= 2) {
        // After the byte-order prefix, whole UTF-16LE units up to the first 0 or the end.
        for (u64 at = 2; at + 1 < alphabetSize; at += 2) {
            const wchar_t c = static_cast<wchar_t>(alphabetData[at] | (alphabetData[at + 1] << 8));
            if (c == 0) break;
            alphabet.push_back(c);
        }
    }
    const size_t letters = alphabet.size();

    u32 glyphCount = 0;
    u32 records = 0;
    rowHeight = spaceWidth = nbspWidth = letterSpacing = 0;
    if (fontData && fontSize >= 6) {
        glyphCount = (u32{fontData[0]} << 8) | fontData[1];
        rowHeight = fontData[2];
        spaceWidth = fontData[3];
        nbspWidth = fontData[4];
        letterSpacing = fontData[5];
        // Only whole records count: 20 bytes hold (20 - 6) / 3 = 4 records, and the last 2 bytes
        // are ignored.
        records = static_cast<u32>(std::min<u64>(glyphCount, (u64{fontSize} - 6) / 3));
    } else {
        std::printf("%s: font file too short (%u bytes)\n", name, fontSize);
    }
    if (glyphCount != letters) {
        std::printf("%s: %u glyphs for %u alphabet characters\n", name, glyphCount, static_cast<unsigned>(letters));
    }
    if (records < glyphCount) {
        std::printf("%s: %u of %u glyph records present\n", name, records, glyphCount);
    }
    if (imageWidth <= 0 && records > 0) std::printf("%s: font image has no width\n", name);

    // One entry per alphabet character, then space, no-break space, newline, U+0000, spare.
    const size_t entryCount = letters + 5;
    // -1 in both coordinates marks a character without an image; drawText then only moves the pen.
    glyphX.assign(entryCount, -1);
    glyphY.assign(entryCount, -1);
    advance.assign(entryCount, 0);
    const size_t fromFile = std::min<size_t>(letters, records);
    for (size_t i = 0; i < fromFile; ++i) {
        const u8* record = fontData + 6 + 3 * i;
        advance[i] = record[0];
        // Positions run along one long strip that the image folds into rows. With image width 256
        // and row height 16, position 600 lies in row 2, at x 88 and y 32.
        const int stripX = (record[1] << 8) | record[2];
        // Without an image width a glyph has no place: it keeps its advance, is never drawn.
        if (imageWidth <= 0) continue;
        const s64 row = stripX / imageWidth;
        const s64 y = row * rowHeight;
        // glyphY is stored as s16; a row below that range leaves the glyph without an image.
        if (y > 0x7FFF) continue;
        glyphX[i] = static_cast<s16>(stripX % imageWidth);
        glyphY[i] = static_cast<s16>(y);
    }
    advance[letters] = static_cast<u8>(spaceWidth);
    advance[letters + 1] = static_cast<u8>(nbspWidth);
    // These must be appended in the order of the extra table entries, because a character's index
    // in alphabet is also its index in advance, glyphX and glyphY. Newline and U+0000 keep advance
    // 0.
    alphabet.push_back(L' ');
    alphabet.push_back(L'\u00A0');
    alphabet.push_back(L'\n');
    alphabet.push_back(L'\0');
}

// Only one earlier value is remembered: after setAlign(a) and setAlign(b), restoreAlign goes back
// to a, not to what was set before a.
u32 RasterFont::setAlign(u32 flags) {
    savedAlignFlags = alignFlags;
    alignFlags = flags;
    return savedAlignFlags;
}

void RasterFont::restoreAlign() { alignFlags = savedAlignFlags; }

// Clears the saved value too, so a later restoreAlign also yields left alignment.
void RasterFont::resetAlign() { alignFlags = savedAlignFlags = kAlignLeft; }

bool RasterFont::checkText(const std::wstring& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kControlCode) i += 2;
    }
    return false;
}

bool RasterFont::checkText(const char* utf8) {
    sharedWide = utf8ToWide(utf8);
    return checkText(sharedWide);
}

// The first match wins, so a space listed in the alphabet file takes precedence over the one
// loadTables appends.
int RasterFont::findGlyph(wchar_t c) const {
    const size_t at = alphabet.find(c);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

// Reads up to and including a space or newline, or stops at the limit or the text's end. The
// result holds the width with and without the ending character: with 10-pixel letters, a 5-pixel
// space and spacing 1, "AB C" gives end 2, width 27 and widthBefore 21.
const RasterFont::TokenResult& RasterFont::measureToken(TokenResult& result, const std::wstring& text, int maxWidth,
                                                        int start) {
    const int limit = widthLimit(maxWidth);
    const int length = textLength(text);
    int w = 0;
    int widthBefore = 0;
    int n = 0;
    int kind = kTokenSpace;
    for (int i = std::max(start, 0); i < length; ++i) {
        widthBefore = w;
        if (n > 0) w += letterSpacing;
        ++n;
        const wchar_t c = text[i];
        if (c == kControlCode) {
            // Together with the loop's own step this passes three characters; a code near the end
            // simply ends the loop.
            i += 2;
            continue;
        }
        const int g = findGlyph(c);
        if (g < 0) continue;
        w += advance[g];
        if (c == L'\n') {
            result = {i, w, widthBefore, kTokenNewline, rowHeight};
            return result;
        }
        if (c == L' ') {
            result = {i, w, widthBefore, kTokenSpace, rowHeight};
            return result;
        }
        if (w > limit) {
            // A character that alone exceeds the limit still forms a token, otherwise the caller
            // could never get past it.
            if (i > start) {
                // The character that does not fit starts the next token.
                w -= advance[g] + letterSpacing;
                result = {i - 1, w, widthBefore, kind, rowHeight};
            } else {
                result = {i, w, widthBefore, kTokenWord, rowHeight};
            }
            return result;
        }
        kind = kTokenWord;
    }
    result = {length, w, w, kTokenEnd, rowHeight};
    return result;
}

// Takes tokens greedily while they fit. The range from start to end includes the space or newline
// that closed the line, but the width leaves out spaces at the end.
const RasterFont::LineResult& RasterFont::measureLine(LineResult& result, int maxWidth, const std::wstring& text,
                                                      int start) {
    const int limit = widthLimit(maxWidth);
    const int length = textLength(text);
    int lineStart = std::max(start, 0);
    int pos = lineStart;
    int width = 0;
    int tokens = 0;
    int lastKind = -1;
    // The width of the spaces that end `width`; they are not part of the visible line.
    int trailing = 0;
    TokenResult t;
    while (pos < length) {
        measureToken(t, text, limit, pos);
        ++tokens;
        if (t.kind == kTokenSpace && t.end == lineStart) {
            // A line never starts with a space.
            lineStart = pos = t.end + 1;
            continue;
        }
        // measureToken adds no spacing before its first character, so the gap between two tokens
        // is added here.
        const int spacing = width > 0 ? letterSpacing : 0;
        const int full = width + t.width + spacing;
        const int bare = width + t.widthBefore + spacing;
        const bool first = tokens == 1;
        // Whether the token puts visible text after the spaces counted so far.
        const bool hasText = t.widthBefore > 0;
        bool ends = false;
        switch (t.kind) {
        case kTokenNewline:
            // If the word before the newline does not fit, nothing is consumed and the next line
            // begins with that word.
            if (bare <= limit) {
                width = bare;
                pos = t.end + 1;
                if (hasText) trailing = 0;
            }
            ends = true;
            break;
        case kTokenSpace:
            if (full <= limit) {
                const int cost = t.width - t.widthBefore;
                // A token that is nothing but a space extends the run of spaces; one that begins
                // with text starts a new run.
                trailing = (t.end == pos && lastKind == kTokenSpace) ? trailing + cost : cost;
                width = full;
                pos = t.end + 1;
                lastKind = kTokenSpace;
            } else {
                // The word fits but its space does not: the space is swallowed. "AB C" at limit 25
                // gives width 21, and the next line starts at C.
                if (bare <= limit || first) {
                    width = bare;
                    pos = t.end + 1;
                    if (hasText) trailing = 0;
                    lastKind = kTokenSpace;
                }
                ends = true;
            }
            break;
        case kTokenEnd:
            if (bare > limit && !first) {
                ends = true;
                break;
            }
            width = bare;
            pos = length;
            if (hasText) trailing = 0;
            ends = true;
            break;
        default: // kTokenWord
            // The first token is accepted even when too wide, so that the line moves on.
            if (full <= limit || first) {
                width = full;
                pos = t.end + 1;
                trailing = 0;
                lastKind = kTokenWord;
            } else {
                ends = true;
            }
            break;
        }
        if (ends) break;
    }
    // "AB CD" at limit 30, with the widths above, stops after "AB " at 27 and returns 27 - 6 = 21.
    width -= trailing;
    result = {lineStart, pos, pos, width, lastKind, rowHeight};
    return result;
}

// Measures up to linesA * linesB lines; negative counts act as 0. The result's next is -1 once the
// text is used up, otherwise the position where the following block starts.
const RasterFont::BlockResult& RasterFont::measureBlock(const std::wstring& text, int maxWidth, int linesA, int linesB,
                                                        int start) {
    const int limit = widthLimit(maxWidth);
    const int length = textLength(text);
    const s64 budget = s64{std::max(linesA, 0)} * std::max(linesB, 0);
    int pos = std::max(start, 0);
    int widest = 0;
    int height = 0;
    LineResult line;
    for (s64 lines = 0; lines < budget && pos < length; ++lines) {
        // A newline at the start of a group of linesA lines is dropped, so the group does not open
        // with a blank line. Groups of a single line keep it.
        if (linesA > 1 && lines % linesA == 0 && text[pos] == L'\n') ++pos;
        measureLine(line, limit, text, pos);
        height += rowHeight;
        widest = std::max(widest, line.width);
        // A line always moves on; this keeps any font data from stalling the walk.
        pos = std::max(line.next, pos + 1);
    }
    sharedBlock = {pos < length ? pos : -1, widest, height};
    return sharedBlock;
}

// start counts characters of the converted text, not UTF-8 bytes.
const RasterFont::BlockResult& RasterFont::measureBlock(const char* utf8, int maxWidth, int linesA, int linesB,
                                                        int start) {
    sharedWide = utf8ToWide(utf8);
    return measureBlock(sharedWide, maxWidth, linesA, linesB, start);
}

// Returns a pointer into sharedPages, valid until any font paginates again. `end` is compared with
// page starts only, so a page that begins before it may run past it. maxPages bounds the loop, and
// the page left over when it stops is added after that.
const int* RasterFont::paginate(const std::wstring& text, int maxWidth, int linesPerPage, int maxPages, int start,
                                int end) {
    const int limit = widthLimit(maxWidth);
    sharedPages.clear();
    // Holds the place of the page count, which is known only at the end.
    sharedPages.push_back(0);
    int pos = std::max(start, 0);
    sharedPages.push_back(pos);
    int pages = 0;
    bool lastMeasured = false;
    BlockResult b;
    while (pos < end && linesPerPage > 0 && pages < maxPages) {
        b = measureBlock(text, limit, linesPerPage, 1, pos);
        // The text ended inside this page; its size is already in b and is appended after the
        // loop.
        if (b.next == -1) {
            lastMeasured = true;
            break;
        }
        sharedPages.push_back(b.widest);
        sharedPages.push_back(b.height);
        sharedPages.push_back(b.next);
        pos = b.next;
        ++pages;
    }
    if (!lastMeasured) {
        // The loop stopped at `end` or at the page budget: the last page is measured as it is.
        b = linesPerPage > 0 ? measureBlock(text, limit, linesPerPage, 1, pos) : BlockResult{-1, 0, 0};
    }
    sharedPages.push_back(b.widest);
    sharedPages.push_back(b.height);
    sharedPages[0] = static_cast<int>((sharedPages.size() - 1) / 3);
    return sharedPages.data();
}

const int* RasterFont::paginate(const std::wstring& text, int maxWidth, int linesPerPage, int start) {
    return paginate(text, maxWidth, linesPerPage, kNoLimit, start, kNoLimit);
}

const int* RasterFont::paginate(const char* utf8, int maxWidth, int linesPerPage, int start) {
    sharedWide = utf8ToWide(utf8);
    return paginate(sharedWide, maxWidth, linesPerPage, start);
}

// `start` has two meanings: with a page table it is the first table entry to draw, without one it
// is a character position. Each table entry is drawn as a single line, so the table should be made
// with one line per page. `width` matters only without a table.
void RasterFont::drawText(int x, int y, int width, const std::wstring& text, int start, const int* pageTable, int z,
                          u32 state, float scale) {
    const int limit = drawWidthLimit(width, scale);
    const int length = textLength(text);
    int penY = y;
    int pos = std::max(start, 0);
    if (!pageTable && pos < length && text[pos] == L'\n') ++pos;
    LineResult line;
    const int pageCount = pageTable ? std::max(pageTable[0], 0) : 0;
    for (int k = 0; k < kMaxDrawnLines; ++k) {
        int from;
        int to;
        int lineWidth;
        if (pageTable) {
            const int entry = start + k;
            if (entry < 0 || entry >= pageCount) break;
            from = pageTable[1 + 3 * entry];
            // The last entry has no successor and runs to the end of the text.
            to = entry + 1 < pageCount ? pageTable[1 + 3 * (entry + 1)] : length;
            lineWidth = pageTable[2 + 3 * entry];
        } else {
            if (pos >= length) break;
            measureLine(line, limit, text, pos);
            from = line.start;
            to = line.end;
            lineWidth = line.width;
            pos = std::max(line.next, pos + 1);
        }
        // Keeps the indices inside the text even if the table was built from a longer one.
        from = std::clamp(from, 0, length);
        to = std::clamp(to, from, length);
        int penX = alignedPenX(alignFlags, x, lineWidth, scale);
        for (int i = from; i < to; ++i) {
            const wchar_t c = text[i];
            if (c == kControlCode) {
                i += 2;
                continue;
            }
            const int g = findGlyph(c);
            if (g < 0) continue;
            const int adv = advance[g];
            // Covers spaces, newlines and the terminator as well as letters without an image.
            if (adv == 0 || (glyphX[g] < 0 && glyphY[g] < 0)) {
                penX = penPixels(static_cast<float>(penX) + static_cast<float>(adv) * scale + letterSpacing);
                continue;
            }
            const GlyphQuad quad{glyphX[g],
                                 glyphY[g],
                                 adv,
                                 rowHeight,
                                 static_cast<float>(s64{penX} + adv / 2),
                                 static_cast<float>(penY),
                                 static_cast<float>(z)};
            drawGlyph(quad, state, scale);
            // The pen is cut to whole pixels after each glyph: an advance of 9 plus spacing 1 at
            // scale 1.25 moves it from 0 to 12, then to 24.
            penX = penPixels(static_cast<float>(penX) + static_cast<float>(adv + letterSpacing) * scale);
        }
        penY = penPixels(static_cast<float>(penY) + static_cast<float>(rowHeight) * scale);
    }
}

void RasterFont::drawWrapped(int x, int y, int width, const std::string& utf8, int start, int end) {
    sharedWide = utf8ToWide(utf8.c_str());
    // One line per page makes every table entry a drawable line. start and end are used up here,
    // so drawText begins at entry 0.
    const int* table = paginate(sharedWide, width, 1, kNoLimit, start, end);
    // The table lives in a shared record that drawText does not touch.
    drawText(x, y, width, sharedWide, 0, table, 0, 7, 1.0f);
}

void RasterFont::drawWrapped(int x, int y, int width, const std::string& utf8, int start) {
    drawWrapped(x, y, width, utf8, start, kNoLimit);
}

void RasterFont::drawWrapped(int x, int y, const std::string& utf8) {
    // Left-aligned text gets the room from x to 320, so x 100 leaves 220; other alignments get the
    // full 320. From x 320 on the width is 0 or less, which means no limit.
    const bool left = (alignFlags & (kAlignRight | kAlignCentre)) == 0;
    drawWrapped(x, y, left ? 320 - x : 320, utf8, 0);
}

void RasterFont::drawWrappedCopy(int x, int y, int width, std::string utf8, int start) {
    drawWrapped(x, y, width, utf8, start);
}

void RasterFont::drawListEntry(int x, int y, int width, int index, int start) {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || static_cast<size_t>(index) >= entries.size() || entries[index].empty()) return;
    drawWrappedCopy(x, y, width, entries[index], start);
}

void RasterFont::drawListEntry(int x, int y, int index, int start) {
    const bool left = (alignFlags & (kAlignRight | kAlignCentre)) == 0;
    drawListEntry(x, y, left ? 320 - x : 320, index, start);
}

// Measures the first line only, up to a newline, without leading or trailing spaces.
int RasterFont::getLineWidth(const std::wstring& text) { return measureLine(sharedLine, 0, text, 0).width; }

void RasterFont::drawGlyph(const GlyphQuad& quad, u32 state, float scale) {
    if (!texture_) return;
    for (float& m : matrix_) m = 0.0f;
    matrix_[0] = matrix_[5] = matrix_[10] = scale;
    matrix_[15] = 1.0f;
    // A global that stays set after the call; it must be written before the quad is drawn.
    currentQuadState = state;
    drawTexturedQuad(matrix_, quad.u, quad.v, quad.w, quad.h, texture_, vec3{quad.x, quad.y, quad.z});
}
