// The source kind of bitmap fonts: "<folder>/<name>.font.lua" is rasterised with FreeType
// into "<folder>/<name>.png", "<name>.alphabet" and "<name>.font" (formats in
// engine/render/raster_font.h). Latin and other alphabetic glyphs come from DejaVu Sans, kana,
// kanji and full-width forms from VL Gothic. The source returns
//   { size = 20,                        -- pixel size of both faces
//     color = {255, 255, 255},          -- glyph colour (top, when bottomColor is given)
//     bottomColor = {255, 160, 0},      -- optional: vertical gradient down the row
//     outline = {0, 0, 0},              -- optional: one-pixel outline of that colour
//     letterSpacing = 0, imageWidth = 512,
//     texts = "game/data/text/master_text_ids.texts.lua" }   -- every character they use
// The alphabet holds printable ASCII, the Latin-1 letters and signs, every character of the
// texts, and further Latin, kana, punctuation, Greek and Cyrillic characters until it has at
// least 768 glyphs, so the glyph count's high byte is 3. The image's glyph pixels are fully
// opaque or fully clear, as font images are uploaded with one bit of alpha.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>

#include "engine/render/raster_font.h"
#include "tools/formats/font_writer.h"
#include "tools/formats/png_writer.h"
#include "tools/pack/lua_source.h"
#include "tools/pack/source_kind.h"
#include "tools/pack/text_table.h"

namespace dvpack {

namespace {

constexpr const char* kLatinFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kJapaneseFace = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
// A floor and not a limit: fillCharacters stops adding at this count, characters from the texts
// may push the alphabet past it, and compileFont refuses a font that ends up below it.
constexpr size_t kMinimumGlyphs = 768;
// Coverage from which a pixel counts as part of the glyph.
constexpr int kCoverageThreshold = 100;

struct Rgb {
    u8 r = 255, g = 255, b = 255;
};

// Reads a {r, g, b} field. The length is checked before the parts are read, so a two-element
// colour is reported as a wrong shape, and the range check comes before the cast because 256 would
// otherwise wrap to 0.
Rgb colourOf(const LuaTable& t, const char* key) {
    const LuaTable c = t.table(key);
    auto part = [&](size_t i) {
        const s64 v = c.integerAt(i);
        if (v < 0 || v > 255) c.fail("colour components lie in 0 to 255");
        return static_cast<u8>(v);
    };
    if (c.length() != 3) c.fail("a colour is {r, g, b}");
    return {part(1), part(2), part(3)};
}

// Owns the library and the faces opened through it. The handles that open returns are borrowed and
// stay valid only as long as this object lives.
class FreeType {
public:
    FreeType() {
        if (FT_Init_FreeType(&library)) throw std::runtime_error("FreeType does not start");
    }
    ~FreeType() {
        // Faces go first: FT_Done_FreeType also destroys the faces of its library, which would
        // leave these handles dangling.
        for (FT_Face f : faces) FT_Done_Face(f);
        FT_Done_FreeType(library);
    }
    FT_Face open(const char* path, int size) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path, 0, &face)) {
            throw std::runtime_error(std::string("cannot open the font face ") + path +
                                     " (fonts-dejavu-core and fonts-vlgothic, see scripts/setup-deps)");
        }
        // Recorded before the size is set, so that the destructor still releases the face when the
        // next line throws.
        faces.push_back(face);
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size))) throw std::runtime_error("bad pixel size");
        return face;
    }

private:
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
};

// Decides which face is tried first, not which one is used: U+3042 prefers the Japanese face,
// while U+2026 prefers the Latin one.
bool isJapanese(u32 c) { return c >= 0x2E80; }

// Characters added until the alphabet is long enough, in this order; only those a face has.
template <class HasGlyph>
void fillCharacters(std::set<u32>& chars, HasGlyph hasGlyph) {
    // The order is a priority, since later ranges add nothing once the minimum is reached. ASCII
    // and Latin-1 give 94 + 94 = 188 characters and all ranges but the last hold 537, so without
    // further characters from texts the set stops at 725 or less and the last range has to supply
    // the rest.
    const std::pair<u32, u32> ranges[] = {
        {0x0100, 0x017F}, {0x2018, 0x201E}, {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0x3001, 0x3003}, {0x300C, 0x300F},
        {0x3041, 0x3096}, {0x30A1, 0x30FC}, {0xFF01, 0xFF5E}, {0x0391, 0x03C9}, {0x0410, 0x044F}, {0x0180, 0x024F},
    };
    for (const auto& [from, to] : ranges) {
        // The test uses the set's size and not a count of insertions, so a character already
        // present from the texts does not use up a place.
        for (u32 c = from; c <= to && chars.size() < kMinimumGlyphs; ++c) {
            if (hasGlyph(c)) chars.insert(c);
        }
    }
}

// Works in passes: choose the characters, measure the rows, render each glyph into a mask with a
// place on the strip, then paint the masks. The masks are kept because the image height is known
// only after the last glyph is placed.
void compileFont(const Source& source, std::vector<Member>& out) {
    LuaSource lua(source.file);
    const LuaTable& root = lua.root();
    const int size = static_cast<int>(root.integerIn("size", 6, 96));
    const Rgb top = colourOf(root, "color");
    const Rgb bottom = root.has("bottomColor") ? colourOf(root, "bottomColor") : top;
    const bool outlined = root.has("outline");
    const Rgb edge = outlined ? colourOf(root, "outline") : Rgb{0, 0, 0};
    const int letterSpacing = static_cast<int>(root.integerIn("letterSpacing", 0, 255, 0));
    const int imageWidth = static_cast<int>(root.integerIn("imageWidth", 64, 4096, 512));
    // The outline needs a free pixel on every side, so a glyph 12 pixels wide gets a cell of 14
    // and each row grows by 2 as well.
    const int pad = outlined ? 1 : 0;

    std::set<u32> chars;
    for (u32 c = 0x21; c <= 0x7E; ++c) chars.insert(c);
    for (u32 c = 0xA1; c <= 0xFF; ++c) {
        if (c != 0xAD) chars.insert(c);
    }
    // Kept apart from chars because a missing glyph is an error for these characters, while others
    // that no face has are skipped.
    std::set<u32> required;
    if (root.has("texts")) {
        const TextTable texts = readTextTable(source.contentRoot / root.string("texts"));
        for (const auto& language : texts.texts) {
            for (const std::string& text : language) {
                for (wchar_t c : utf8ToWide(text.c_str())) {
                    // Spaces and control characters get no cell; the widths of the space and the
                    // no-break space are stored in the metrics instead.
                    if (c > 0x20 && c != 0xA0 && c != 0xFFFD) required.insert(static_cast<u32>(c));
                }
            }
        }
    }
    chars.insert(required.begin(), required.end());

    FreeType ft;
    FT_Face latin = ft.open(kLatinFace, size);
    FT_Face japanese = ft.open(kJapaneseFace, size);
    // Glyph index 0 is FreeType's missing glyph. A character from the Japanese range still falls
    // back to the Latin face, and null means that neither face has it.
    auto faceFor = [&](u32 c) -> FT_Face {
        const bool latinHas = FT_Get_Char_Index(latin, c) != 0;
        const bool japaneseHas = FT_Get_Char_Index(japanese, c) != 0;
        if (isJapanese(c) && japaneseHas) return japanese;
        if (latinHas) return latin;
        return japaneseHas ? japanese : nullptr;
    };
    fillCharacters(chars, [&](u32 c) {
        FT_Face face = faceFor(c);
        if (!face || FT_Load_Char(face, c, FT_LOAD_DEFAULT)) return false;
        // Advances are in 1/64 pixel, and adding 32 rounds to the nearest pixel: 736 is 11.5
        // pixels and gives 768 >> 6 = 12.
        const int advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
        // 253 leaves room for the two outline columns, so a character accepted here still fits the
        // limit of 255 on the padded advance below.
        return advance > 0 && advance <= 253;
    });
    int ascender = 0;
    int descender = 0;
    for (FT_Face f : {latin, japanese}) {
        // Both faces share one baseline, so the larger extents count. They are rounded up so that
        // no part is lost: 1190 / 64 is about 18.6 and becomes 19. FreeType's descender is
        // negative below the baseline, hence the sign change in the next line.
        ascender = std::max(ascender, static_cast<int>((f->size->metrics.ascender + 63) >> 6));
        descender = std::max(descender, static_cast<int>((-f->size->metrics.descender + 63) >> 6));
    }
    const int rowHeight = ascender + descender + 2 * pad;
    if (rowHeight > 255) root.failField("size", "gives rows higher than 255 pixels");

    auto advanceOf = [&](FT_Face face, u32 c) {
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT)) throw std::runtime_error("glyph does not load");
        return static_cast<int>((face->glyph->advance.x + 32) >> 6);
    };
    const int spaceWidth = advanceOf(latin, ' ');
    const int nbspWidth = advanceOf(latin, 0xA0);

    std::wstring alphabet;
    FontMetrics metrics;
    metrics.rowHeight = static_cast<u8>(rowHeight);
    metrics.spaceWidth = static_cast<u8>(std::min(spaceWidth, 255));
    metrics.nbspWidth = static_cast<u8>(std::min(nbspWidth, 255));
    metrics.letterSpacing = static_cast<u8>(letterSpacing);

    // Glyph coverage per cell, drawn into the strip once the layout is known.
    struct Cell {
        // Position on one long strip, as if the image's rows were laid end to end.
        u32 x;
        int advance;
        std::vector<u8> mask; // advance × rowHeight, 1 = glyph
    };
    std::vector<Cell> cells;
    u32 stripEnd = 0;
    // The set yields ascending code points. The alphabet, the metrics and the cells are appended
    // together after every skip, so one index means the same glyph in all three.
    for (u32 c : chars) {
        FT_Face face = faceFor(c);
        if (!face) {
            if (required.count(c)) {
                throw std::runtime_error(source.file.string() + ": no face has a glyph for U+" + std::to_string(c));
            }
            continue;
        }
        if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL))
            throw std::runtime_error("glyph does not render");
        const FT_GlyphSlot g = face->glyph;
        const int advance = static_cast<int>((g->advance.x + 32) >> 6) + 2 * pad;
        if (advance <= 0 || advance > 255) continue;
        Cell cell{0, advance, std::vector<u8>(static_cast<size_t>(advance) * rowHeight, 0)};
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned by = 0; by < bm.rows; ++by) {
            for (unsigned bx = 0; bx < bm.width; ++bx) {
                const int x = g->bitmap_left + static_cast<int>(bx) + pad;
                // bitmap_top counts upward from the baseline while y grows downward: with ascender
                // 19, bitmap_top 15 and pad 1, the bitmap's first row lands at y = 5.
                const int y = ascender - g->bitmap_top + static_cast<int>(by) + pad;
                // Glyphs may reach outside their advance, for instance with a negative
                // bitmap_left. Those pixels are cut off, as writing them would hit another row of
                // the mask or leave it.
                if (x < 0 || x >= advance || y < 0 || y >= rowHeight) continue;
                if (bm.buffer[by * bm.pitch + bx] >= kCoverageThreshold) cell.mask[y * advance + x] = 1;
            }
        }
        cell.x = nextGlyphCell(stripEnd, static_cast<u32>(advance), static_cast<u32>(imageWidth));
        stripEnd = cell.x + static_cast<u32>(advance);
        // Has to precede the cast to u16 below, which would silently wrap a larger position.
        if (cell.x > 0xFFFF) throw std::runtime_error(source.file.string() + ": the glyph strip is too long");
        metrics.glyphs.push_back({static_cast<u8>(advance), static_cast<u16>(cell.x)});
        alphabet.push_back(static_cast<wchar_t>(c));
        cells.push_back(std::move(cell));
    }

    // Reached when the faces lack too many of the filler characters or cells were skipped above.
    if (alphabet.size() < kMinimumGlyphs) {
        throw std::runtime_error(source.file.string() + ": only " + std::to_string(alphabet.size()) + " glyphs");
    }
    // The extra row holds the partly filled end: a strip ending at 1300 in an image 512 wide needs
    // 1300 / 512 + 1 = 3 rows.
    const u32 rows = stripEnd / static_cast<u32>(imageWidth) + 1;
    const u32 height = rows * static_cast<u32>(rowHeight);
    std::vector<u8> rgba(static_cast<size_t>(imageWidth) * height * 4, 0);
    for (const Cell& cell : cells) {
        const u32 cx = cell.x % static_cast<u32>(imageWidth);
        const u32 cy = cell.x / static_cast<u32>(imageWidth) * static_cast<u32>(rowHeight);
        for (int y = 0; y < rowHeight; ++y) {
            const double t = rowHeight > 1 ? double(y) / (rowHeight - 1) : 0.0;
            const Rgb fill{static_cast<u8>(std::lround(top.r + (bottom.r - top.r) * t)),
                           static_cast<u8>(std::lround(top.g + (bottom.g - top.g) * t)),
                           static_cast<u8>(std::lround(top.b + (bottom.b - top.b) * t))};
            for (int x = 0; x < cell.advance; ++x) {
                u8* p = &rgba[((cy + y) * static_cast<u32>(imageWidth) + cx + x) * 4];
                // Positions outside the cell count as clear, which lets the outline search look
                // past the edges without reading beyond the mask.
                const auto at = [&](int xx, int yy) {
                    return xx >= 0 && yy >= 0 && xx < cell.advance && yy < rowHeight &&
                           cell.mask[yy * cell.advance + xx];
                };
                if (at(x, y)) {
                    p[0] = fill.r, p[1] = fill.g, p[2] = fill.b, p[3] = 255;
                    continue;
                }
                bool nearGlyph = false;
                // Looks at the eight neighbours, diagonals included, and stops at the first glyph
                // pixel. Without an outline the loop never starts.
                for (int dy = -1; dy <= 1 && outlined && !nearGlyph; ++dy) {
                    for (int dx = -1; dx <= 1 && !nearGlyph; ++dx) nearGlyph = at(x + dx, y + dy);
                }
                if (nearGlyph) {
                    p[0] = edge.r, p[1] = edge.g, p[2] = edge.b, p[3] = 255;
                } else {
                    // Clear pixels carry the glyph colour so filtering at the edges stays clean.
                    p[0] = fill.r, p[1] = fill.g, p[2] = fill.b, p[3] = 0;
                }
            }
        }
    }

    // The kind is registered with ".font" as its output suffix, so that ending is removed to name
    // all three members alike: "fonts/menu.font" gives the base "fonts/menu".
    std::string base = source.member;
    const std::string suffix = ".font";
    if (base.size() > suffix.size() && base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0) {
        base.resize(base.size() - suffix.size());
    }
    out.push_back({base + ".png", encodeRgbaPng(static_cast<u32>(imageWidth), height, rgba), false});
    out.push_back({base + ".alphabet", writeFontAlphabet(alphabet), true});
    out.push_back({base + ".font", writeFontFile(metrics), true});
}

} // namespace

DVPACK_SOURCE_KIND(font, ".font.lua", ".font", compileFont);

} // namespace dvpack
