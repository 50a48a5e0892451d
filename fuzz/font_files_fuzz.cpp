// Feeds arbitrary bytes to the bitmap font as its .alphabet and .font files and lays out and
// draws a text with it. The input starts with the image width and the .alphabet file's
// length (two bytes each, little-endian; the length is cut to what follows), then the
// .alphabet file, then the .font file, as the seeds cut from data.bin hold a font's pair.
#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/render/raster_font.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    if (size < 4 || size > 0xFFFF) return 0;
    const int imageWidth = data[0] | (data[1] << 8);
    const size_t split = std::min<size_t>(size - 4, size_t{data[2]} | (size_t{data[3]} << 8));
    const u8* alphabet = data + 4;
    const u8* font = alphabet + split;
    RasterFont f(alphabet, static_cast<u32>(split), font, static_cast<u32>(size - 4 - split), imageWidth);

    // The alphabet's own bytes double as UTF-8 text to wrap and draw.
    const std::string utf8(reinterpret_cast<const char*>(alphabet), split);
    const std::wstring text = utf8ToWide(utf8.c_str());
    f.getLineWidth(text);
    f.measureBlock(text, imageWidth / 2, 3, 2, 0);
    f.paginate(text, imageWidth / 3, 2, 0);
    f.setAlign(data[0] & 7);
    f.drawText(100, 100, imageWidth, text, 0, nullptr, 0, 7, 1.0f);
    f.drawWrapped(10, 10, imageWidth / 4, utf8, 0);
    return 0;
}
