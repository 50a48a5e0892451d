// Feeds arbitrary bytes to the texture table's PNG decoder, as an archive member would
// arrive. The decoder must never read past the input, never crash, and always leave an image
// whose pixel buffer matches its padded size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/png_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedImage image;
    // A smaller side limit keeps each run quick; the limit's own check is the same code.
    const bool ok = decodePngImage(data, size, image, 1024);
    const u64 bytes = static_cast<u64>(image.textureWidth) * static_cast<u64>(image.textureHeight) *
                      static_cast<u64>(image.bitsPerPixel / 8);
    if (image.pixels.size() != bytes) std::abort();
    if (image.width > image.textureWidth || image.height > image.textureHeight) std::abort();
    if (ok && (image.width == 0 || image.height == 0)) std::abort();
    if (!ok && (image.width != 0 || image.pixels.size() != 1)) std::abort();
    return 0;
}
