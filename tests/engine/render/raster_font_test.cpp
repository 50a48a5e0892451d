#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/raster_font.h"
#include "tools/formats/font_writer.h"

namespace {

// A font whose glyph i is character i of `letters` with advance advances[i], the cells laid
// out one after another in a strip of a 64-pixel-wide image.
struct FontBytes {
    std::vector<u8> alphabet;
    std::vector<u8> font;
};

FontBytes makeFont(const std::wstring& letters, const std::vector<u8>& advances, u8 space = 3, u8 nbsp = 4,
                   u8 spacing = 0, u8 rowHeight = 10) {
    FontMetrics m;
    m.rowHeight = rowHeight;
    m.spaceWidth = space;
    m.nbspWidth = nbsp;
    m.letterSpacing = spacing;
    u32 x = 0;
    for (u8 a : advances) {
        x = nextGlyphCell(x, a, 64);
        m.glyphs.push_back({a, static_cast<u16>(x)});
        x += a;
    }
    return {writeFontAlphabet(letters), writeFontFile(m)};
}

// Records the glyphs a font draws instead of batching them.
class RecordingFont : public RasterFont {
public:
    using RasterFont::RasterFont;
    struct Drawn {
        GlyphQuad quad;
        u32 state;
        float scale;
    };
    std::vector<Drawn> drawn;

protected:
    void drawGlyph(const GlyphQuad& quad, u32 state, float scale) override { drawn.push_back({quad, state, scale}); }
};

RecordingFont* fontOf(const FontBytes& b, int imageWidth = 64) {
    return new RecordingFont(b.alphabet.data(), static_cast<u32>(b.alphabet.size()), b.font.data(),
                             static_cast<u32>(b.font.size()), imageWidth);
}

// A small font: a = 5, b = 5, W = 40 (wider than most limits), space 3, no-break space 4.
FontBytes exampleFont(u8 spacing = 0) { return makeFont(L"abW", {5, 5, 40}, 3, 4, spacing); }

} // namespace

TEST(Utf8ToWide, DecodesAndEndsWithZero) {
    struct Case {
        const char* bytes;
        std::wstring wide;
    };
    const Case cases[] = {
        {"", std::wstring(1, L'\0')},
        {"Ab", std::wstring(L"Ab") + L'\0'},
        {"\xC3\xA9", std::wstring(L"\u00E9") + L'\0'},
        {"\xE3\x81\x82", std::wstring(L"\u3042") + L'\0'},
        {"\xF0\x9F\x98\x80", std::wstring(L" ") + L'\0'},
        // Sequences cut by the end of the text never read past it.
        {"a\xC3", std::wstring(L"a\uFFFD") + L'\0'},
        {"\xE3\x81", std::wstring(L"\uFFFD") + L'\0'},
        {"\xF0\x9F\x98", std::wstring(L"\uFFFD") + L'\0'},
        // A sequence cut by a byte that starts something else: that byte is decoded itself.
        {"\xE3"
         "a",
         std::wstring(L"\uFFFDa") + L'\0'},
        // A stray continuation byte is not a character.
        {"\x81z", std::wstring(L"z") + L'\0'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToWide(c.bytes), c.wide) << c.bytes;
    }
}

TEST(Utf8ToWide, CutSequenceInsideABuffer) {
    // The bytes after the lead are outside the text: only the text's own bytes are read.
    std::vector<char> heap = {'\xE3', '\0'};
    EXPECT_EQ(utf8ToWide(heap.data()), std::wstring(L"\uFFFD") + L'\0');
}

TEST(RasterFont, LineWrapTable) {
    std::unique_ptr<RasterFont> font(fontOf(exampleFont()));
    struct Case {
        std::wstring text;
        int limit;
        int start, next, width;
    };
    const Case cases[] = {
        // The five characters a a space a a.
        {L"aa aa", 12, 0, 3, 10},
        {L"aa aa", 20, 0, 3, 10},
        {L"aa aa", 30, 0, 5, 23},
        {L"aa aa", 0, 0, 5, 23},
        // The end-of-text character utf8ToWide appends changes nothing.
        {std::wstring(L"aa aa") + L'\0', 30, 0, 6, 23},
        // A second line starts after the consumed space.
        {L"aa aa", 12, 3, 5, 10},
        // A leading space is dropped; the line starts after it.
        {L" aa", 30, 1, 3, 10},
        // Spaces at the end of a line are not part of its width.
        {L"aa  ", 30, 0, 4, 10},
        // A newline ends the line and is consumed, with the text before it counted.
        {L"aa aa\nb", 30, 0, 6, 23},
        {L"aa \nb", 30, 0, 4, 10},
        // A no-break space is a letter: the line breaks only at the real space.
        {L"a\u00A0a a", 15, 0, 4, 14},
        // A word wider than the limit is split at the last letter that fits.
        {L"aaaaa", 12, 0, 2, 10},
        {L"aaaaa", 12, 2, 4, 10},
        // A single letter wider than the limit stays alone on its line.
        {L"Wa", 12, 0, 1, 40},
        // Word and space fit only without the space: the space is consumed, not counted.
        {L"aa aa aa", 24, 0, 6, 23},
    };
    for (const Case& c : cases) {
        RasterFont::LineResult line;
        font->measureLine(line, c.limit, c.text, c.start == 1 && c.text[0] == L' ' ? 0 : c.start);
        EXPECT_EQ(line.start, c.start) << std::string(c.text.begin(), c.text.end()) << " limit " << c.limit;
        EXPECT_EQ(line.next, c.next) << std::string(c.text.begin(), c.text.end()) << " limit " << c.limit;
        EXPECT_EQ(line.width, c.width) << std::string(c.text.begin(), c.text.end()) << " limit " << c.limit;
    }
}

TEST(RasterFont, LetterSpacingCountsBetweenCharacters) {
    std::unique_ptr<RasterFont> font(fontOf(exampleFont(2)));
    RasterFont::TokenResult t;
    font->measureToken(t, L"aaa", 0, 0);
    EXPECT_EQ(t.kind, kTokenEnd);
    EXPECT_EQ(t.width, 5 + 2 + 5 + 2 + 5);
    EXPECT_EQ(font->getLineWidth(L"aa aa"), 5 + 2 + 5 + 2 + 3 + 2 + 5 + 2 + 5);
    // A character outside the alphabet costs one letter spacing and nothing else.
    EXPECT_EQ(font->getLineWidth(L"a?a"), 5 + 2 + 2 + 5);
}

TEST(RasterFont, TokenKinds) {
    std::unique_ptr<RasterFont> font(fontOf(exampleFont()));
    struct Case {
        std::wstring text;
        int limit;
        int end, width, widthBefore, kind;
    };
    const Case cases[] = {
        {L"aa b", 0, 2, 13, 10, kTokenSpace},
        {L"aa\nb", 0, 2, 10, 10, kTokenNewline},
        {L"aaa", 12, 1, 10, 10, kTokenWord},
        {L"Wa", 12, 0, 40, 0, kTokenWord},
        {L"ab", 0, 2, 10, 10, kTokenEnd},
        // Control code 2 hides itself and the two characters after it.
        {std::wstring(L"\x02"
                      L"aaa b"),
         0, 4, 8, 5, kTokenSpace},
    };
    for (const Case& c : cases) {
        RasterFont::TokenResult t;
        font->measureToken(t, c.text, c.limit, 0);
        EXPECT_EQ(t.end, c.end) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(t.width, c.width) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(t.widthBefore, c.widthBefore) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(t.kind, c.kind) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(t.height, 10);
    }
}

TEST(RasterFont, BlocksAndPages) {
    std::unique_ptr<RasterFont> font(fontOf(exampleFont()));
    const std::wstring text = std::wstring(L"aa aa aa ab") + L'\0';
    // Limit 12: four lines "aa", "aa", "aa", "ab".
    const RasterFont::BlockResult all = font->measureBlock(text, 12, 10, 1, 0);
    EXPECT_EQ(all.next, -1);
    EXPECT_EQ(all.widest, 10);
    EXPECT_EQ(all.height, 40);
    const RasterFont::BlockResult two = font->measureBlock(text, 12, 2, 1, 0);
    EXPECT_EQ(two.next, 6);
    EXPECT_EQ(two.height, 20);

    const int* pages = font->paginate(text, 12, 2, 0);
    ASSERT_EQ(pages[0], 2);
    EXPECT_EQ(pages[1], 0);
    EXPECT_EQ(pages[2], 10);
    EXPECT_EQ(pages[3], 20);
    EXPECT_EQ(pages[4], 6);
    EXPECT_EQ(pages[5], 10);
    EXPECT_EQ(pages[6], 20);
}

TEST(RasterFont, DrawsAtMost32Lines) {
    std::unique_ptr<RecordingFont> font(fontOf(exampleFont()));
    std::wstring text;
    for (int i = 0; i < 40; ++i) text += L"a\n";
    text += L'\0';
    font->drawText(0, 100, 0, text, 0, nullptr, 0, 7, 1.0f);
    ASSERT_EQ(font->drawn.size(), 32u);
    EXPECT_EQ(font->drawn.front().quad.y, 100.0f);
    EXPECT_EQ(font->drawn.back().quad.y, 100.0f + 31 * 10);
    EXPECT_EQ(font->drawn.back().state, 7u);

    // Through a page table (one line per page) the same limit holds.
    font->drawn.clear();
    font->drawWrapped(0, 0, 12, std::string(80, 'a'), 0);
    EXPECT_EQ(font->drawn.size(), 64u);
}

TEST(RasterFont, AlignmentMovesThePen) {
    EXPECT_EQ(alignedPenX(kAlignCentre, 500, 101, 1.0f), 450);
    EXPECT_EQ(alignedPenX(kAlignCentre | kAlignRight, 500, 101, 1.0f), 450);
    EXPECT_EQ(alignedPenX(kAlignRight, 500, 101, 1.0f), 399);
    EXPECT_EQ(alignedPenX(kAlignLeft, 500, 101, 1.0f), 500);
    EXPECT_EQ(alignedPenX(kAlignRight, 500, 101, 0.5f), 449);

    std::unique_ptr<RecordingFont> font(fontOf(exampleFont()));
    EXPECT_EQ(font->setAlign(kAlignRight), kAlignLeft);
    font->drawText(100, 0, 0, std::wstring(L"ab") + L'\0', 0, nullptr, 0, 7, 1.0f);
    ASSERT_EQ(font->drawn.size(), 2u);
    // The last glyph's pen is at x minus its advance; a glyph is placed at pen + advance / 2
    // in whole pixels, so its cell starts on the pen.
    EXPECT_FLOAT_EQ(font->drawn[1].quad.x, 95.0f + 2);
    EXPECT_EQ(font->drawn[1].quad.u, 5);
    font->restoreAlign();
    EXPECT_EQ(font->getAlignFlags(), kAlignLeft);
}

TEST(RasterFont, DrawingSkipsHiddenAndUnknownCharacters) {
    std::unique_ptr<RecordingFont> font(fontOf(exampleFont(1)));
    font->drawText(0, 0, 0, std::wstring(L"a ?\x02xxb") + L'\0', 0, nullptr, 3, 135, 2.0f);
    ASSERT_EQ(font->drawn.size(), 2u);
    // a at 0 (advance 5 + spacing 1, times 2 = 12), space moves 3*2 + 1 = 7, '?' is skipped.
    EXPECT_FLOAT_EQ(font->drawn[0].quad.x, 2.0f);
    EXPECT_FLOAT_EQ(font->drawn[1].quad.x, 19.0f + 2);
    EXPECT_EQ(font->drawn[1].quad.z, 3.0f);
    EXPECT_EQ(font->drawn[1].state, 135u);
    EXPECT_EQ(font->drawn[1].scale, 2.0f);
}

TEST(RasterFont, ScaleZeroMeansNoLimit) {
    EXPECT_EQ(drawWidthLimit(100, 0.0f), 65535);
    EXPECT_EQ(drawWidthLimit(0, 0.0f), 65535);
    EXPECT_EQ(drawWidthLimit(100, 2.0f), 50);
    EXPECT_EQ(drawWidthLimit(-5, 1.0f), 65535);
}

TEST(RasterFont, GlyphsWrapAtTheImageWidth) {
    // Cells of 30 in a 64-wide image: the third moves to the second row.
    std::unique_ptr<RasterFont> font(fontOf(makeFont(L"xyz", {30, 30, 30}), 64));
    EXPECT_EQ(font->glyphPositionX(1), 30);
    EXPECT_EQ(font->glyphPositionY(1), 0);
    EXPECT_EQ(font->glyphPositionX(2), 0);
    EXPECT_EQ(font->glyphPositionY(2), 10);
    // The appended characters: space, no-break space, newline, U+0000.
    EXPECT_EQ(font->findGlyph(L' '), 3);
    EXPECT_EQ(font->glyphAdvance(3), 3);
    EXPECT_EQ(font->glyphAdvance(4), 4);
    EXPECT_EQ(font->glyphPositionX(3), -1);
    EXPECT_EQ(font->findGlyph(L'\0'), 6);
    EXPECT_EQ(font->findGlyph(L'q'), -1);
}

TEST(RasterFont, DamagedFilesGiveAUsableFont) {
    const FontBytes good = makeFont(L"ab", {5, 6});
    // A hand-assembled .font: count 2, row 10, space 3, nbsp 4, spacing 0, glyphs (5, 0), (6, 5).
    const std::vector<u8> handFont = {0x00, 0x02, 10, 3, 4, 0, 5, 0x00, 0x00, 6, 0x00, 0x05};
    EXPECT_EQ(good.font, handFont);
    const std::vector<u8> handAlphabet = {0xFF, 0xFE, 'a', 0, 'b', 0, 0, 0};
    EXPECT_EQ(good.alphabet, handAlphabet);

    {
        // No alphabet: only the four appended characters.
        RasterFont font(nullptr, 0, good.font.data(), static_cast<u32>(good.font.size()), 64);
        EXPECT_EQ(font.getAlphabet(), std::wstring(L" \u00A0\n") + L'\0');
        EXPECT_EQ(font.glyphAdvance(font.findGlyph(L' ')), 3);
        EXPECT_EQ(font.getLineWidth(L"a b"), 0);
    }
    {
        // A .font shorter than its header, and one with fewer records than it counts.
        RasterFont font(good.alphabet.data(), static_cast<u32>(good.alphabet.size()), good.font.data(), 4, 64);
        EXPECT_EQ(font.getLineWidth(L"ab"), 0);
        RasterFont cut(good.alphabet.data(), static_cast<u32>(good.alphabet.size()), good.font.data(), 10, 64);
        EXPECT_EQ(cut.glyphAdvance(0), 5);
        EXPECT_EQ(cut.glyphAdvance(1), 0);
        EXPECT_EQ(cut.glyphPositionX(1), -1);
    }
    {
        // An alphabet longer than the glyph count: the extra characters have no glyph records.
        const std::vector<u8> longer = writeFontAlphabet(L"abcd");
        RecordingFont font(longer.data(), static_cast<u32>(longer.size()), good.font.data(),
                           static_cast<u32>(good.font.size()), 64);
        EXPECT_EQ(font.findGlyph(L' '), 4);
        EXPECT_EQ(font.glyphAdvance(4), 3);
        EXPECT_EQ(font.getLineWidth(L"abcd"), 11);
        font.drawText(0, 0, 0, L"abcd", 0, nullptr, 0, 7, 1.0f);
        EXPECT_EQ(font.drawn.size(), 2u);
    }
    {
        // An alphabet without its terminator and with an odd byte count stops at the end.
        const std::vector<u8> open = {0xFF, 0xFE, 'a', 0, 'b', 0, 'c'};
        RasterFont font(open.data(), static_cast<u32>(open.size()), good.font.data(),
                        static_cast<u32>(good.font.size()), 64);
        EXPECT_EQ(font.getAlphabet(), std::wstring(L"ab \u00A0\n") + L'\0');
    }
    {
        // An image of width 0: construction ends, glyphs measure but are not drawn.
        RecordingFont font(good.alphabet.data(), static_cast<u32>(good.alphabet.size()), good.font.data(),
                           static_cast<u32>(good.font.size()), 0);
        EXPECT_EQ(font.getLineWidth(L"ab"), 11);
        font.drawText(0, 0, 0, L"ab", 0, nullptr, 0, 7, 1.0f);
        EXPECT_TRUE(font.drawn.empty());
    }
}

TEST(RasterFont, ListEntries) {
    std::unique_ptr<RecordingFont> font(fontOf(exampleFont()));
    font->entries = {"ab", ""};
    font->drawListEntry(0, 0, 100, 0, 0);
    EXPECT_EQ(font->drawn.size(), 2u);
    font->drawListEntry(0, 0, 100, 1, 0);
    font->drawListEntry(0, 0, 100, 2, 0);
    font->drawListEntry(0, 0, 100, -1, 0);
    EXPECT_EQ(font->drawn.size(), 2u);
}
