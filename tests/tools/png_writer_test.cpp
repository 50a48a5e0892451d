/*
 * Encodes small images to PNG and decodes them again to compare pixels, for both plain RGBA and
 * palette input. Unwritable images must end in a runtime_error.
 */
#include "tools/formats/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <stdexcept>

#include "tests/support/png_decode.h"

namespace {

std::vector<u8> decodeRgba(const std::vector<u8>& file, u32& width, u32& height) {
    DecodedPng image = decodePngRgba(file);
    width = image.width;
    height = image.height;
    return image.rgba;
}

TEST(PngWriter, RgbaPixelsSurviveAndOutputIsStable) {
    std::vector<u8> rgba;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) rgba.insert(rgba.end(), {u8(x * 50), u8(y * 100), 7, u8(255 - x * 60)});
    const std::vector<u8> file = encodeRgbaPng(5, 3, rgba);
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(file[1], 'P');
    EXPECT_EQ(file, encodeRgbaPng(5, 3, rgba));
    u32 w = 0, h = 0;
    EXPECT_EQ(decodeRgba(file, w, h), rgba);
    EXPECT_EQ(w, 5u);
    EXPECT_EQ(h, 3u);
}

TEST(PngWriter, PaletteWithTransparency) {
    PngImage image;
    image.width = 3;
    image.height = 1;
    image.colorType = PNG_COLOR_TYPE_PALETTE;
    image.bitDepth = 8;
    image.rows = {0, 1, 2};
    image.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    // Transparency entries pair with palette entries by index, so index 1 decodes to green with
    // alpha 128.
    image.trns = {255, 128, 0};
    u32 w = 0, h = 0;
    EXPECT_EQ(decodeRgba(encodePng(image), w, h), (std::vector<u8>{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0}));
}

TEST(PngWriter, RefusesImagesLibpngCannotWrite) {
    PngImage shortRows;
    shortRows.width = 4;
    shortRows.height = 4;
    // Ten bytes cannot be divided into four equal rows.
    shortRows.rows.resize(10);
    EXPECT_THROW(encodePng(shortRows), std::runtime_error);
    PngImage badDepth;
    badDepth.width = 1;
    badDepth.height = 1;
    // PNG allows depths of 1, 2, 4, 8 and 16 bits, so 3 must be refused.
    badDepth.bitDepth = 3;
    badDepth.rows.resize(4);
    EXPECT_THROW(encodePng(badDepth), std::runtime_error);
}

} // namespace
