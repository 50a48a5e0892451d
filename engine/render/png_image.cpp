#include "engine/render/png_image.h"

#include <cstring>

#include <png.h>

namespace {

struct PngSource {
    const u8* data;
    u64 size;
    u64 cursor;
};

// libpng asks for exact byte counts; anything past the member's end is a truncated file
// and leaves through png_error rather than reading beyond the buffer.
void pngReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (static_cast<u64>(length) > source->size - source->cursor) {
        png_error(png, "read past the end of the image");
    }
    std::memcpy(out, source->data + source->cursor, length);
    source->cursor += length;
}

// Broken images are reported by the caller's fallback, not by libpng on stderr.
void pngSilentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngSilentWarning(png_structp, png_const_charp) {}

// libpng leaves through longjmp on any error, so these frames hold nothing with a
// destructor. The header and the transformations first, then the rows straight into the
// caller's texture-size buffer, then the chunks after the image data.
bool readPngHeader(png_structp png, png_infop info, PngSource* source, u32 maxSide) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, source, pngReadFromMemory);
    png_set_sig_bytes(png, 8);
    png_set_user_limits(png, maxSide, maxSide);
    // Only the pixels matter here: text, profile and palette-suggestion chunks are skipped
    // unread, so a small member cannot make the decoder inflate or keep large side data.
    static const png_byte kIgnored[] = {'i', 'C', 'C', 'P', 0, 't', 'E', 'X', 't', 0, 'z', 'T', 'X', 't', 0,
                                        'i', 'T', 'X', 't', 0, 's', 'P', 'L', 'T', 0, 'e', 'X', 'I', 'f', 0};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnored, 6);
    png_set_chunk_malloc_max(png, 1u << 20);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool readPngRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

void abandon(DecodedImage& out) {
    out.bitsPerPixel = 8;
    out.width = 0;
    out.height = 0;
    out.textureWidth = 1;
    out.textureHeight = 1;
    out.pixels.assign(1, 0);
}

} // namespace

u32 nextPowerOfTwo(u32 v) {
    u32 p = 1;
    while (p < v && p < 0x80000000u) p <<= 1;
    return p;
}

bool decodePngImage(const u8* data, u64 size, DecodedImage& out, u32 maxSide) {
    if (!data || size < 8) {
        abandon(out);
        return false;
    }

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngSilentError, pngSilentWarning);
    if (!png) {
        abandon(out);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        abandon(out);
        return false;
    }

    PngSource source{data, size, 8};
    bool ok = readPngHeader(png, info, &source, maxSide);

    s32 bitsPerPixel = 8;
    const u32 width = ok ? png_get_image_width(png, info) : 0;
    const u32 height = ok ? png_get_image_height(png, info) : 0;
    if (ok) {
        switch (png_get_color_type(png, info)) {
        case PNG_COLOR_TYPE_RGB: bitsPerPixel = 24; break;
        case PNG_COLOR_TYPE_RGB_ALPHA: bitsPerPixel = 32; break;
        case PNG_COLOR_TYPE_GRAY: bitsPerPixel = 8; break;
        default: ok = false; break; // grey with alpha has no layout here
        }
    }
    const u64 bytesPerPixel = static_cast<u64>(bitsPerPixel / 8);
    const u64 imageRow = static_cast<u64>(width) * bytesPerPixel;
    // libpng writes exactly one row's bytes into each row of the texture buffer.
    if (ok && (width == 0 || height == 0 || width > maxSide || height > maxSide || png_get_bit_depth(png, info) != 8 ||
               png_get_rowbytes(png, info) != imageRow)) {
        ok = false;
    }

    if (ok) {
        const u64 textureWidth = nextPowerOfTwo(width), textureHeight = nextPowerOfTwo(height);
        const u64 textureRow = textureWidth * bytesPerPixel;
        // Resizing keeps the capacity of an earlier decode into the same buffer; every byte
        // is written below, the image's by libpng and the padding's here.
        out.pixels.resize(textureRow * textureHeight);
        u8* pixels = out.pixels.data();
        std::vector<png_bytep> rows(height);
        for (u32 y = 0; y < height; ++y) {
            rows[y] = pixels + y * textureRow;
            std::memset(rows[y] + imageRow, 0, textureRow - imageRow);
        }
        std::memset(pixels + height * textureRow, 0, (textureHeight - height) * textureRow);
        ok = readPngRows(png, info, rows.data());
        if (ok) {
            out.bitsPerPixel = bitsPerPixel;
            out.width = static_cast<s32>(width);
            out.height = static_cast<s32>(height);
            out.textureWidth = static_cast<s32>(textureWidth);
            out.textureHeight = static_cast<s32>(textureHeight);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) abandon(out);
    return ok;
}
