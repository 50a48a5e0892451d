/*
 * Encodes an image to PNG bytes in memory through libpng. encodePng first checks the image and
 * prepares the palette and transparency values, then creates the libpng structs and hands them to
 * writeImage. Output reaches the result vector through appendToVector. When libpng fails during
 * writing, recordError saves the message and jumps back into writeImage, which returns false;
 * encodePng then frees the structs and throws with that message.
 */
#include "tools/formats/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// Samples per pixel; 0 marks a type that encodePng refuses. A palette pixel is a single index, so
// it counts as 1.
int channelsOf(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    case PNG_COLOR_TYPE_PALETTE: return 1;
    default: return 0;
    }
}

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<u8>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

struct ErrorSlot {
    char message[256] = {};
};

// libpng requires its error handler not to return, hence the jump. The text is copied first, cut
// to 255 characters if longer, into a slot that belongs to encodePng and so outlives the jump.
void recordError(png_structp png, png_const_charp message) {
    auto* slot = static_cast<ErrorSlot*>(png_get_error_ptr(png));
    std::snprintf(slot->message, sizeof slot->message, "%s", message);
    png_longjmp(png, 1);
}

// Everything libpng may leave by longjmp happens in here, with no C++ object alive in this
// frame, so the jump skips no destructor.
bool writeImage(png_structp png, png_infop info, const PngImage& image, size_t rowBytes, png_colorp palette,
                int paletteSize, const png_color_16* trnsValue) {
    // Control comes back here a second time, with a nonzero value, when recordError jumps.
    if (setjmp(png_jmpbuf(png))) return false;
    // Fixed settings: the bytes depend only on the pixels and the zlib build. They are the
    // ones the game decodes fastest: rows unfiltered (nothing to undo per row) at zlib's
    // level 3, which over the demo's pictures inflate three times as fast as every filter at
    // level 9, for files a quarter larger.
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    // paletteSize is 0 for every type but palette, because encodePng fills the list only for that
    // one.
    if (paletteSize > 0) png_set_PLTE(png, info, palette, paletteSize);
    if (!image.trns.empty()) {
        if (image.colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, image.trns.data(), static_cast<int>(image.trns.size()), nullptr);
        else png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16p>(trnsValue));
    }
    png_write_info(png, info);
    for (u32 y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_bytep>(image.rows.data() + rowBytes * y));
    png_write_end(png, nullptr);
    return true;
}

void ignoreWarning(png_structp, png_const_charp) {}

} // namespace

size_t pngRowBytes(const PngImage& image) {
    // The width is widened first so that the product is computed in size_t. Ten 1-bit grey pixels
    // are 10 bits, and (10 + 7) / 8 gives 2 bytes.
    const size_t bits = static_cast<size_t>(image.width) * channelsOf(image.colorType) * image.bitDepth;
    return (bits + 7) / 8;
}

std::vector<u8> encodePng(const PngImage& image) {
    const int channels = channelsOf(image.colorType);
    if (channels == 0) throw std::runtime_error("PNG encoding failed: unknown colour type");
    if (image.width == 0 || image.height == 0) throw std::runtime_error("PNG encoding failed: empty image");
    const size_t rowBytes = pngRowBytes(image);
    if (image.rows.size() < rowBytes * image.height) throw std::runtime_error("PNG encoding failed: too few row bytes");
    if (image.colorType == PNG_COLOR_TYPE_PALETTE &&
        (image.palette.empty() || image.palette.size() % 3 != 0 || image.palette.size() > 256 * 3))
        throw std::runtime_error("PNG encoding failed: palette must hold 1 to 256 RGB triples");

    std::vector<png_color> palette;
    if (image.colorType == PNG_COLOR_TYPE_PALETTE) {
        for (size_t i = 0; i + 2 < image.palette.size(); i += 3)
            palette.push_back({image.palette[i], image.palette[i + 1], image.palette[i + 2]});
    }
    png_color_16 trnsValue{};
    if (!image.trns.empty() && image.colorType != PNG_COLOR_TYPE_PALETTE) {
        // Reads the i-th big-endian 16-bit sample: bytes 01 02 give 0x0102. Grey needs 2 bytes and
        // RGB 6; a shorter list throws here, before any libpng struct exists.
        auto sample = [&](size_t i) -> png_uint_16 {
            if (image.trns.size() < 2 * i + 2) throw std::runtime_error("PNG encoding failed: short tRNS value");
            return static_cast<png_uint_16>((image.trns[2 * i] << 8) | image.trns[2 * i + 1]);
        };
        if (image.colorType == PNG_COLOR_TYPE_GRAY) {
            trnsValue.gray = sample(0);
        } else if (image.colorType == PNG_COLOR_TYPE_RGB) {
            trnsValue.red = sample(0);
            trnsValue.green = sample(1);
            trnsValue.blue = sample(2);
        } else {
            throw std::runtime_error("PNG encoding failed: tRNS with an alpha channel");
        }
    }

    std::vector<u8> out;
    out.reserve(rowBytes * image.height / 2 + 64);
    ErrorSlot error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, recordError, ignoreWarning);
    if (!png) throw std::runtime_error("PNG encoding failed: out of memory");
    png_infop info = png_create_info_struct(png);
    // Noted now because png_destroy_write_struct sets info to null, and the final message still
    // has to tell the two failures apart.
    const bool madeInfo = info != nullptr;
    bool written = false;
    if (madeInfo) {
        png_set_write_fn(png, &out, appendToVector, flushNothing);
        written = writeImage(png, info, image, rowBytes, palette.data(), static_cast<int>(palette.size()), &trnsValue);
    }
    // Runs after success and failure alike, before the throw, so the structs are freed on both
    // paths.
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw std::runtime_error(std::string("PNG encoding failed: ") + (madeInfo ? error.message : "out of memory"));
    return out;
}

std::vector<u8> encodeRgbaPng(u32 width, u32 height, const std::vector<u8>& rgba) {
    PngImage image;
    image.width = width;
    image.height = height;
    image.colorType = PNG_COLOR_TYPE_RGBA;
    image.bitDepth = 8;
    // A buffer shorter than width × height × 4 bytes is refused by the row check in encodePng.
    image.rows = rgba;
    return encodePng(image);
}
