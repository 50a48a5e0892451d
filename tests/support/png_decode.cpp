/*
 * Decodes in two libpng steps, the header for the size and then the pixels, and fills the result
 * only after both succeed, so a failure at either leaves it empty.
 */
#include "tests/support/png_decode.h"

#include <png.h>

std::vector<u8> DecodedPng::pixel(u32 x, u32 y) const {
    if (x >= width || y >= height) return {};
    const size_t at = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

DecodedPng decodePngRgba(const std::vector<u8>& file) {
    DecodedPng out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return out;
    image.format = PNG_FORMAT_RGBA;
    std::vector<u8> pixels(PNG_IMAGE_SIZE(image));
    // Row stride 0 makes libpng pack the rows without gaps, which the offset in pixel() relies on.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return out;
    }
    out.width = image.width;
    out.height = image.height;
    out.rgba = std::move(pixels);
    return out;
}
