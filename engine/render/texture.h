// The texture table: every image of the game is a PNG member of the data archive, uploaded
// once as an OpenGL texture and shared by name through counted handles. A record whose
// count falls to 0 keeps its texture until a purge at a change of context, or until a later
// allocation needs its place. Records never move: the table only grows, and live handles
// point straight at records. Main thread only (the thread with the GL context).
#pragma once

#include <string>
#include <vector>

#include <SFML/OpenGL.hpp>

#include "engine/core/types.h"

struct DecodedImage;

/// One image and its OpenGL texture.
struct TextureRecord {
    u32 nameHash = 0;     ///< hashTextureName of the name: the table's key
    std::string name;     ///< the image name without extension
    s32 bitsPerPixel = 0; ///< 24 RGB, 32 RGBA, 8 anything else
    s32 width = 0;        ///< the image's size in pixels
    s32 height = 0;
    s32 textureWidth = 0; ///< powers of two holding the image in their top-left corner
    s32 textureHeight = 0;
    std::vector<u8> pixels; ///< decoded image in texture size, kept only until upload
    s32 state = -1;         ///< -1 free (no texture), 0 uploaded
    GLuint glTexture = 0;
    s32 refcount = 0; ///< live TexturePtr handles on this record

    /// Reads "<name>.png" from the archive (a member that does not decode is the empty image),
    /// or makes the striped replacement when there is none, and uploads it.
    void load();
    /// Decodes PNG bytes into this record; false (and the abandoned 0 x 0 image) on failure.
    bool decodePng(const u8* data, u64 size);
    /// Takes a decoded image's size, depth and pixels (which leave `image`).
    void adoptImage(DecodedImage& image);
    /// The 64 x 64 RGB striped image that stands in for a missing one.
    void makeMissingImage();
    /// Uploads `pixels` as a new texture and frees them; state becomes 0.
    void upload();
};

/// A counted handle on a record; empty handles count nothing.
class TexturePtr {
public:
    TexturePtr() = default;
    /// Takes one reference on `record` (may be null).
    explicit TexturePtr(TextureRecord* record);
    TexturePtr(const TexturePtr& other);
    TexturePtr(TexturePtr&& other) noexcept;
    /// Takes the new reference before dropping the old one.
    TexturePtr& operator=(const TexturePtr& other);
    TexturePtr& operator=(TexturePtr&& other) noexcept;
    ~TexturePtr();

    TextureRecord* get() const { return record_; }
    TextureRecord* operator->() const { return record_; }
    TextureRecord& operator*() const { return *record_; }
    explicit operator bool() const { return record_ != nullptr; }
    /// Drops the reference; the handle is empty afterwards.
    void reset();

private:
    TextureRecord* record_ = nullptr;
};

/// The name hash: letters and digits h = h * 33 + c, any other byte h = h * 32 + 95.
u32 hashTextureName(const char* text);

/// The name as the table keys it: a four-character extension (".png") is cut off.
std::string cutTextureName(const char* name);

/// The handle of image `name`, loaded and uploaded on first use; never empty.
TexturePtr getTexture(const char* name);
TexturePtr getTexture(const std::string& name);

/// Deletes the texture of every uploaded record with no handle left and frees the record.
void purgeUnreferencedTextures();

/// Deletes every record's texture and frees every record, live handles or not.
void releaseAllTextures();

/// The engine's shutdown of the texture table: releases every GL texture while the context
/// still lives. Static destruction never touches GL.
void shutdownTextures();

/// Picks the upload's internal format and pixel format for an image: RGB for 24 bits,
/// RGBA for 32 (RGB5_A1 for a font image, whose name holds "font" after its first
/// character), one luminance byte per pixel for everything else.
void textureFormats(s32 bitsPerPixel, const std::string& name, GLint& internalFormat, GLenum& pixelFormat);

/// Number of records in the table (1024 at start, grows by one when all are taken).
size_t textureTableSize();
/// The record at `index` (< textureTableSize()).
TextureRecord& textureRecordAt(size_t index);
