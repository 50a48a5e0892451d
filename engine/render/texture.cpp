#include "engine/render/texture.h"

#include <cstdio>
#include <cstring>
#include <deque>

#include "engine/assets/archive.h"
#include "engine/render/png_image.h"
#include "engine/render/texture_decode_ahead.h"

namespace {

constexpr size_t kInitialRecords = 1024;

// A deque keeps every record where it is when it grows. The table is never destroyed:
// handles held by other globals may still let go of it during exit, after main returns.
std::deque<TextureRecord>& textureTable() {
    static auto* table = new std::deque<TextureRecord>(kInitialRecords);
    return *table;
}

// The pixels of one image live only from its decoding to its upload, one image at a time,
// so every decode writes into the same buffer, handed back after the upload: its pages stay
// mapped, instead of a new megabyte-sized allocation to fault in for every picture. A buffer
// grown beyond a full-screen picture's texture is let go.
constexpr size_t kKeptDecodeBytes = 1024 * 1024 * 4;

std::vector<u8>& decodeBuffer() {
    static auto* buffer = new std::vector<u8>();
    return *buffer;
}

void freeRecord(TextureRecord& record) {
    if (record.state == 0 && record.glTexture != 0) glDeleteTextures(1, &record.glTexture);
    record.glTexture = 0;
    record.state = -1;
    // The old name string stays; only the key changes.
    record.nameHash = hashTextureName("INVALID_NAME");
}

// Frees every uploaded record nobody holds, then returns the first free one that nobody
// holds either; appends one when there is none.
TextureRecord& allocTextureSlot() {
    auto& table = textureTable();
    TextureRecord* result = nullptr;
    for (auto& record : table) {
        if (record.refcount == 0 && record.state == 0) freeRecord(record);
        if (!result && record.state == -1 && record.refcount <= 0) result = &record;
    }
    if (result) return *result;
    table.emplace_back();
    return table.back();
}

} // namespace

u32 hashTextureName(const char* text) {
    u32 h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const unsigned c = *p;
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        h = alnum ? h * 33u + c : h * 32u + 95u;
    }
    return h;
}

std::string cutTextureName(const char* name) {
    std::string cut = name ? name : "";
    if (cut.size() >= 4 && cut[cut.size() - 4] == '.') cut.resize(cut.size() - 4);
    return cut;
}

TexturePtr getTexture(const std::string& name) { return getTexture(name.c_str()); }

TexturePtr getTexture(const char* name) {
    const std::string cut = cutTextureName(name);
    const u32 h = hashTextureName(cut.c_str());
    // Free records never match: their hash is that of "" (never used) or of a purged name.
    for (auto& record : textureTable()) {
        if (record.nameHash == h && record.state != -1) return TexturePtr(&record);
    }
    TextureRecord& record = allocTextureSlot();
    record.nameHash = h;
    record.name = cut;
    TexturePtr handle(&record);
    record.load();
    return handle;
}

void purgeUnreferencedTextures() {
    // What a step decoded ahead for the context just switched in and did not load is not
    // wanted any more.
    dropDecodedAhead();
    for (auto& record : textureTable()) {
        if (record.refcount == 0 && record.state == 0) freeRecord(record);
    }
}

void releaseAllTextures() {
    dropDecodedAhead();
    for (auto& record : textureTable()) {
        freeRecord(record);
        record.pixels.clear();
        record.pixels.shrink_to_fit();
    }
}

void shutdownTextures() { releaseAllTextures(); }

size_t textureTableSize() { return textureTable().size(); }

TextureRecord& textureRecordAt(size_t index) { return textureTable()[index]; }

void TextureRecord::load() {
    const std::string path = name + ".png";
    const u8* data = getFileData(path.c_str());
    if (data) {
        // A member that does not decode is an empty image (0 x 0 pixels in a 1 x 1 texture):
        // it exists, so it is neither striped nor reported as missing.
        DecodedImage ahead;
        if (takeDecodedAhead(name, data, sharedFileData->size, ahead)) {
            adoptImage(ahead);
        } else {
            decodePng(data, sharedFileData->size);
        }
    } else {
        makeMissingImage();
        std::printf("sigh.. file(%s) doesn't exist as png OR pvr\n", name.c_str());
        std::fflush(stdout);
    }
    if (state == -1) {
        upload();
    } else {
        state = 0;
    }
    // The larger of the two buffers decodes the next picture.
    pixels.clear();
    std::vector<u8>& kept = decodeBuffer();
    if (pixels.capacity() <= kKeptDecodeBytes && pixels.capacity() > kept.capacity()) kept = std::move(pixels);
    pixels = std::vector<u8>();
}

bool TextureRecord::decodePng(const u8* data, u64 size) {
    DecodedImage image;
    image.pixels = std::move(decodeBuffer());
    const bool ok = decodePngImage(data, size, image);
    adoptImage(image);
    return ok;
}

void TextureRecord::adoptImage(DecodedImage& image) {
    bitsPerPixel = image.bitsPerPixel;
    width = image.width;
    height = image.height;
    textureWidth = image.textureWidth;
    textureHeight = image.textureHeight;
    pixels = std::move(image.pixels);
}

void TextureRecord::makeMissingImage() {
    bitsPerPixel = 24;
    width = height = textureWidth = textureHeight = 64;
    pixels.resize(64 * 64 * 3);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<u8>((4 * i) % 256);
}

void textureFormats(s32 bitsPerPixel, const std::string& name, GLint& internalFormat, GLenum& pixelFormat) {
    if (bitsPerPixel == 24) {
        internalFormat = GL_RGB;
        pixelFormat = GL_RGB;
    } else if (bitsPerPixel == 32) {
        pixelFormat = GL_RGBA;
        internalFormat = name.find("font", 1) != std::string::npos ? GL_RGB5_A1 : GL_RGBA;
    } else {
        // One byte per pixel in the buffer: a one-channel format reads exactly that.
        internalFormat = GL_LUMINANCE;
        pixelFormat = GL_LUMINANCE;
    }
}

void TextureRecord::upload() {
    glGenTextures(1, &glTexture);
    glBindTexture(GL_TEXTURE_2D, glTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    GLint internalFormat = GL_RGBA;
    GLenum pixelFormat = GL_RGBA;
    textureFormats(bitsPerPixel, name, internalFormat, pixelFormat);
    const u64 bytesPerPixel = bitsPerPixel == 24 ? 3 : bitsPerPixel == 32 ? 4 : 1;
    const u64 needed = static_cast<u64>(textureWidth) * static_cast<u64>(textureHeight) * bytesPerPixel;
    if (pixels.size() < needed) pixels.resize(needed, 0);

    // Rows are packed tightly. A row of a power-of-two texture is a multiple of 4 bytes, GL's
    // default row alignment, except in RGB and grey textures narrower than 4 pixels: only
    // those set the unpack alignment to 1, and put back the default after.
    const bool narrowRows = (static_cast<u64>(textureWidth) * bytesPerPixel) % 4 != 0;
    if (narrowRows) glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, textureWidth, textureHeight, 0, pixelFormat, GL_UNSIGNED_BYTE,
                 pixels.data());
    if (narrowRows) glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    state = 0;
}

TexturePtr::TexturePtr(TextureRecord* record) : record_(record) {
    if (record_) ++record_->refcount;
}

TexturePtr::TexturePtr(const TexturePtr& other) : record_(other.record_) {
    if (record_) ++record_->refcount;
}

TexturePtr::TexturePtr(TexturePtr&& other) noexcept : record_(other.record_) { other.record_ = nullptr; }

TexturePtr& TexturePtr::operator=(const TexturePtr& other) {
    TextureRecord* old = record_;
    record_ = other.record_;
    if (record_) ++record_->refcount;
    if (old) --old->refcount;
    return *this;
}

TexturePtr& TexturePtr::operator=(TexturePtr&& other) noexcept {
    if (this != &other) {
        TextureRecord* old = record_;
        record_ = other.record_;
        other.record_ = nullptr;
        if (old) --old->refcount;
    }
    return *this;
}

TexturePtr::~TexturePtr() { reset(); }

void TexturePtr::reset() {
    if (record_) --record_->refcount;
    record_ = nullptr;
}
