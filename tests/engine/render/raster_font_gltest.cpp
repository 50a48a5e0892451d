/*
 * Draws text in a real GL window and reads pixels back to check where the glyphs land. The font's
 * image, alphabet and metrics are built here, written to an archive fixture and loaded by name.
 * drawText queues quads in the global spriteBatch, so pixels are read only after flush.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/raster_font.h"
#include "engine/render/sprite_batch.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tools/formats/font_writer.h"
#include "tools/formats/png_writer.h"

class RasterFontGl : public GlTest {};

TEST_F(RasterFontGl, GlyphAppearsWhereThePenIs) {
    // Glyph a: an opaque white 8 x 8 cell; glyph b beside it: fully transparent.
    std::vector<u8> rgba(16 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            u8* p = &rgba[(y * 16 + x) * 4];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
    FontMetrics metrics;
    metrics.rowHeight = 8;
    metrics.spaceWidth = 4;
    // Each entry is an advance and the x of the cell in the image, so b starts 8 pixels in.
    metrics.glyphs = {{8, 0}, {8, 8}};
    ArchiveFixture archive;
    archive.add("game/data/images/font/font_test.png", encodeRgbaPng(16, 8, rgba));
    archive.add("game/data/images/font/font_test.alphabet", writeFontAlphabet(L"ab"));
    archive.add("game/data/images/font/font_test.font", writeFontFile(metrics));
    archive.write();

    auto batch = std::make_unique<SpriteBatch>();
    spriteBatch = batch.get();
    {
        RasterFont font("font_test");
        EXPECT_EQ(font.findGlyph(L'b'), 1);
        font.drawText(200, 300, 0, utf8ToWide("ab a"), 0, nullptr, 0, 7, 1.0f);
        spriteBatch->flush();
    }
    // Cleared while batch still owns the object, so the global does not dangle when the test ends.
    spriteBatch = nullptr;

    // a covers x 200..207 and y 296..303; b (transparent) 208..215; the second a after the
    // space at 220..227.
    const testgl::Pixel inA = testgl::readPixel(203, 300);
    EXPECT_EQ(inA.r, 255);
    EXPECT_EQ(inA.g, 255);
    EXPECT_EQ(testgl::readPixel(211, 300).r, 0);
    // The pen reaches 200 + 8 + 8 + 4 = 220, so transparent b still advances it.
    EXPECT_EQ(testgl::readPixel(223, 299).r, 255);
    EXPECT_EQ(testgl::readPixel(203, 310).r, 0);
    EXPECT_EQ(testgl::readPixel(198, 300).r, 0);
}
