/*
 * Checks decodePngImage on images made by the PNG writer and on bytes assembled by hand. A
 * successful decode yields 8, 24 or 32 bits per pixel in a buffer whose sides are rounded up to
 * powers of two, with zeros outside the picture; a failed one leaves the fixed state tested by
 * expectAbandoned. Most tests go through decode, which checks the return value and hands back the
 * image in either case. The final test also measures the process's memory peak.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <sys/resource.h>
#include <zlib.h>

#include <string>

#include "engine/render/png_image.h"
#include "tools/formats/png_writer.h"

namespace {

// The value is the process's high-water mark, which never falls, so only the growth between two
// calls says anything. Linux reports it in kilobytes.
long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Returns the image even when decoding is expected to fail, so that the caller can pass it to
// expectAbandoned.
DecodedImage decode(const std::vector<u8>& bytes, bool expectOk = true) {
    DecodedImage image;
    EXPECT_EQ(decodePngImage(bytes.data(), bytes.size(), image), expectOk);
    return image;
}

// After a failure the image is still consistent: a 1 x 1 texture at 8 bits per pixel needs exactly
// the one zero byte it holds.
void expectAbandoned(const DecodedImage& image) {
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_EQ(image.bitsPerPixel, 8);
    EXPECT_EQ(image.textureWidth, 1);
    EXPECT_EQ(image.textureHeight, 1);
    EXPECT_EQ(image.pixels, std::vector<u8>{0});
}

// A PNG chunk assembled by hand: big-endian length, type, data, CRC over type and data.
void appendChunk(std::vector<u8>& out, const char type[4], const std::vector<u8>& data) {
    // The length field counts the data alone, while the CRC covers the type as well; that is why
    // type and data are joined in body first.
    const u32 length = static_cast<u32>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<u8>(length >> shift));
    std::vector<u8> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    const u32 crc = static_cast<u32>(crc32(0, body.data(), static_cast<uInt>(body.size())));
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<u8>(crc >> shift));
}

} // namespace

TEST(NextPowerOfTwo, Table) {
    // Exact powers stay as they are, other values go up to the next one, and 0 gives 1, so a
    // texture side is never 0.
    const u32 cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {64, 64}, {65, 128}, {100, 128}, {1000, 1024}};
    for (const auto& c : cases) EXPECT_EQ(nextPowerOfTwo(c[0]), c[1]) << c[0];
}

// Into a new image, and into one that still holds a larger decoded image (the texture table
// decodes every picture into one buffer): the padding is zeros either way.
TEST(DecodePng, RgbaIsPaddedWithZeros) {
    std::vector<u8> rgba(100 * 50 * 4);
    // Values run from 1 to 251 and are never 0, so picture bytes cannot be mistaken for padding.
    // The period of 251 does not divide the 400-byte row, so a row shift shows.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<u8>(1 + i % 251);
    const std::vector<u8> file = encodeRgbaPng(100, 50, rgba);
    // The earlier picture is larger than the 128 x 64 result and filled with 0xff, so any byte
    // left over from it would stand out in the padding.
    DecodedImage reused = decode(encodeRgbaPng(256, 128, std::vector<u8>(256 * 128 * 4, 0xff)));
    for (bool reuse : {false, true}) {
        DecodedImage fresh;
        DecodedImage& image = reuse ? reused : fresh;
        ASSERT_TRUE(decodePngImage(file.data(), file.size(), image));
        EXPECT_EQ(image.bitsPerPixel, 32);
        EXPECT_EQ(image.width, 100);
        EXPECT_EQ(image.height, 50);
        ASSERT_EQ(image.textureWidth, 128);
        ASSERT_EQ(image.textureHeight, 64);
        ASSERT_EQ(image.pixels.size(), 128u * 64u * 4u);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 128; ++x) {
                for (int c = 0; c < 4; ++c) {
                    const u8 got = image.pixels[(y * 128 + x) * 4 + c];
                    // The source has 100 pixels to a row and the texture 128, so pixel (0, 1) is
                    // read from byte 400 and expected at byte 512.
                    const u8 want = (x < 100 && y < 50) ? rgba[(y * 100 + x) * 4 + c] : 0;
                    ASSERT_EQ(got, want) << x << "," << y << " channel " << c << (reuse ? " (reused)" : "");
                }
            }
        }
    }
}

TEST(DecodePng, ColourTypesAfterExpansion) {
    struct Case {
        const char* what;
        PngImage png;
        s32 bitsPerPixel;
        std::vector<u8> firstPixels; // the first texture row's bytes of the image part
    };
    // Three pixels fill 9 bytes, and the texture is 4 wide, so the expected row ends in one zero
    // pixel of 3 bytes.
    PngImage rgb{3, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {}};
    // The indices are 1, 0, so the second palette entry (40, 50, 60) comes out first.
    PngImage palette{2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, {10, 20, 30, 40, 50, 60}, {}};
    PngImage paletteAlpha = palette;
    paletteAlpha.trns = {0x80}; // entry 0 half transparent, entry 1 opaque
    // 0xA0 is 10100000 in binary; each bit becomes a whole byte, 255 for 1 and 0 for 0.
    PngImage grey1{8, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0}, {}, {}};
    PngImage grey8{2, 1, PNG_COLOR_TYPE_GRAY, 8, {7, 200}, {}, {}};
    // Each channel is stored high byte first, and the high byte is the one kept: 0x1234 becomes
    // 0x12.
    PngImage rgb16{1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}, {}, {}};
    const Case cases[] = {
        {"rgb", rgb, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}},
        {"palette", palette, 24, {40, 50, 60, 10, 20, 30}},
        {"palette with tRNS", paletteAlpha, 32, {40, 50, 60, 255, 10, 20, 30, 0x80}},
        {"grey at 1 bit", grey1, 8, {255, 0, 255, 0, 0, 0, 0, 0}},
        {"grey at 8 bits", grey8, 8, {7, 200}},
        {"16-bit channels stripped to 8", rgb16, 24, {0x12, 0x56, 0x9A}},
    };
    for (const Case& c : cases) {
        const DecodedImage image = decode(encodePng(c.png));
        EXPECT_EQ(image.bitsPerPixel, c.bitsPerPixel) << c.what;
        EXPECT_EQ(image.width, static_cast<s32>(c.png.width)) << c.what;
        // Fatal on purpose: the range built on the next line would run past the end of a shorter
        // buffer.
        ASSERT_GE(image.pixels.size(), c.firstPixels.size()) << c.what;
        EXPECT_EQ(std::vector<u8>(image.pixels.begin(), image.pixels.begin() + c.firstPixels.size()), c.firstPixels)
            << c.what;
        EXPECT_EQ(image.pixels.size(),
                  static_cast<size_t>(image.textureWidth) * image.textureHeight * (image.bitsPerPixel / 8))
            << c.what;
    }
}

// The file itself is well formed; grey with alpha is refused as a pixel format, and the image ends
// in the same state as after damaged data.
TEST(DecodePng, GreyWithAlphaIsAbandoned) {
    PngImage greyAlpha{1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {9, 9}, {}, {}};
    expectAbandoned(decode(encodePng(greyAlpha), false));
}

TEST(DecodePng, TruncatedAndForeignDataAreAbandoned) {
    std::vector<u8> rgba(16 * 16 * 4, 0x5A);
    const std::vector<u8> good = encodeRgbaPng(16, 16, rgba);
    // Every cut, from an empty member to one byte short of the whole file.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        // At cut 0 the vector is empty, so the decoder gets a size of 0. Later cuts end inside the
        // signature, the chunk headers, the data and the closing chunk, and each must be refused.
        std::vector<u8> truncated(good.begin(), good.begin() + cut);
        DecodedImage image;
        EXPECT_FALSE(decodePngImage(truncated.data(), truncated.size(), image)) << cut;
        expectAbandoned(image);
    }
    const std::string text = "GIF89a this is not a png at all, but long enough to be read";
    expectAbandoned(decode(std::vector<u8>(text.begin(), text.end()), false));
    DecodedImage image;
    EXPECT_FALSE(decodePngImage(nullptr, 0, image));
}

// All eight signature bytes are overwritten and the picture still decodes: they are skipped, not
// checked. At 1 x 1 there is no padding, so the pixels equal the input.
TEST(DecodePng, SignatureBytesAreNotCompared) {
    std::vector<u8> bytes = encodeRgbaPng(1, 1, {1, 2, 3, 4});
    for (int i = 0; i < 8; ++i) bytes[i] = 'x';
    const DecodedImage image = decode(bytes);
    EXPECT_EQ(image.pixels, (std::vector<u8>{1, 2, 3, 4}));
}

TEST(DecodePng, OversizedHeaderIsRefusedBeforeAllocating) {
    // One pixel over the default limit on the width alone is enough to refuse the image.
    PngImage wide{kMaxImageSide + 1, 1, PNG_COLOR_TYPE_GRAY, 8, std::vector<u8>(kMaxImageSide + 1, 3), {}, {}};
    expectAbandoned(decode(encodePng(wide), false));
    PngImage edge{64, 1, PNG_COLOR_TYPE_GRAY, 8, std::vector<u8>(64, 3), {}, {}};
    DecodedImage image;
    // The last argument replaces the default side limit, so a width of 64 fails against 32. Both
    // encoded temporaries live until the call returns, which keeps the data pointer valid.
    EXPECT_FALSE(decodePngImage(encodePng(edge).data(), encodePng(edge).size(), image, 32));
}

TEST(DecodePng, HandAssembledGreyImage) {
    // 3 x 2, 8-bit grey, one IDAT of a stored deflate block: each row a filter byte 0 and
    // its three samples.
    std::vector<u8> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Width 3 and height 2 as big-endian 32-bit numbers, then bit depth 8, colour type 0 for grey,
    // and zeros for compression, filter and interlace.
    appendChunk(bytes, "IHDR", {0, 0, 0, 3, 0, 0, 0, 2, 8, 0, 0, 0, 0});
    const std::vector<u8> raw = {0, 10, 20, 30, 0, 40, 50, 60};
    // Two zlib header bytes, then 1 for a final stored block, its length 8 in little-endian order
    // and that length's complement, F7 FF.
    std::vector<u8> zlibData = {0x78, 0x01, 0x01, 8, 0, static_cast<u8>(~8), 0xFF};
    zlibData.insert(zlibData.end(), raw.begin(), raw.end());
    // The checksum is taken over the uncompressed bytes, filter bytes included, and is written
    // big-endian, unlike the block length.
    const uLong adler = adler32(1, raw.data(), static_cast<uInt>(raw.size()));
    for (int shift = 24; shift >= 0; shift -= 8) zlibData.push_back(static_cast<u8>(adler >> shift));
    appendChunk(bytes, "IDAT", zlibData);
    appendChunk(bytes, "IEND", {});

    const DecodedImage image = decode(bytes);
    EXPECT_EQ(image.bitsPerPixel, 8);
    EXPECT_EQ(image.textureWidth, 4);
    EXPECT_EQ(image.textureHeight, 2);
    // The width of 3 is padded to 4, so each row gains one zero; the height of 2 is already a
    // power of two.
    EXPECT_EQ(image.pixels, (std::vector<u8>{10, 20, 30, 0, 40, 50, 60, 0}));
}

// Side chunks (text, colour profile) are skipped unread: a chunk that claims 2 GB, or one
// whose compressed profile would inflate without bound, costs the decoder nothing, and the
// pixels before them still decode.
TEST(DecodePng, SideChunksAreSkippedWithoutReadingThem) {
    const std::vector<u8> plain = encodeRgbaPng(2, 2, std::vector<u8>(16, 200));
    // The declared length is separate from the body so that a chunk can claim more than it holds.
    // The cut at 33 is 8 signature bytes plus 25 for IHDR: length 4, type 4, data 13, CRC 4.
    auto withChunkAfterHeader = [&](const char* type, u32 declaredLength, const std::vector<u8>& body) {
        std::vector<u8> out(plain.begin(), plain.begin() + 33); // signature and IHDR
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<u8>(declaredLength >> shift));
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), body.begin(), body.end());
        const u32 crc = static_cast<u32>(
            crc32(crc32(0, reinterpret_cast<const Bytef*>(type), 4), body.data(), static_cast<uInt>(body.size())));
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<u8>(crc >> shift));
        out.insert(out.end(), plain.begin() + 33, plain.end());
        return out;
    };
    // A profile chunk of the right length holding a deflate stream of 64 MB of zeros.
    std::vector<u8> zeros(64u << 20, 0);
    // compressBound gives the worst case for the buffer; compress2 then overwrites packedSize with
    // the real size, and the vector is trimmed to it.
    uLongf packedSize = compressBound(static_cast<uLong>(zeros.size()));
    std::vector<u8> packed(packedSize);
    ASSERT_EQ(compress2(packed.data(), &packedSize, zeros.data(), static_cast<uLong>(zeros.size()), 9), Z_OK);
    packed.resize(packedSize);
    std::vector<u8> profile = {'p', 0, 0}; // name, terminator, method 0
    profile.insert(profile.end(), packed.begin(), packed.end());
    zeros = {};
    const std::vector<u8> withProfile = withChunkAfterHeader("iCCP", static_cast<u32>(profile.size()), profile);
    // A text chunk that claims 2 GB the member does not have.
    const std::vector<u8> huge = withChunkAfterHeader("tEXt", 0x7FFFFFF0u, {'k', 0, 'v'});

    const long peakBefore = peakResidentKb();
    EXPECT_EQ(decode(withProfile).width, 2);
    DecodedImage cut;
    // The return value is left unchecked here; what matters is that the pixel buffer stays within
    // 2 x 2 x 4 = 16 bytes whatever length the chunk claims.
    decodePngImage(huge.data(), huge.size(), cut);
    EXPECT_LE(cut.pixels.size(), 16u);
    // The limit is 64 MB, the size of the inflated profile, and covers both decodes above.
    EXPECT_LT(peakResidentKb() - peakBefore, 64 * 1024) << "kB more at the peak";
}
