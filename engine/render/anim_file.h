// Compiled animation files ("game/data/compress/xml_bin/*.bin"): a list of source images and a
// list of compositions, each made of layers that carry keyframes of position, anchor, scale,
// rotation and opacity. Every number in the file is little-endian and read as a raw block;
// strings are the readers' string records. The records here are the file as stored; AESprite
// plays them.
//
// The reader checks each count against the bytes left before it allocates, so a damaged file
// throws FS::kDataDoesNotExist (or FS::kInvalidData for a zero-length string) instead of
// allocating or reading past its end. It does not check the invariants the player relies on
// (ascending keys, parents before children, sources in range): the player guards its own
// indexing, and the packer refuses sources that break them.
#pragma once

#include <string>

#include "engine/assets/reader.h"
#include "engine/core/area_array.h"
#include "engine/core/types.h"

/// One keyframe, 40 bytes, copied as stored.
struct AnimKeyframe {
    s16 frame; // the frame at which the key starts
    s16 unused;
    float x, y, z;  // position, pixels (z: depth steps)
    float scaleX;   // percent
    float scaleY;   // percent
    float rotation; // degrees
    float opacity;  // percent
    float anchorX;  // image pixels; also the source x of a layer whose own is -1
    float anchorY;  // image pixels; also the source y of a layer whose own is -1
};
static_assert(sizeof(AnimKeyframe) == 40, "AnimKeyframe is stored as a 40-byte block");

/// A source image: its name as getTexture takes it, and a word the game does not use.
struct NamedValue {
    std::string name;
    u32 value = 0;
};

/// One layer of a composition.
struct AnimLayer {
    std::string name;
    u32 unused0 = 0;
    s16 source = -1;  // index into the file's sources; -1 = draws nothing (a pure parent)
    s16 parent = -1;  // index of the parent layer in the same composition; negative = none
    s16 additive = 0; // non-zero = additive blending
    s16 sourceX = 0;  // pixels in the image; -1 = each key's anchor x
    s16 sourceY = 0;  // pixels in the image; -1 = each key's anchor y
    s16 width = 0;    // the layer's rectangle
    s16 height = 0;
    s16 unused9 = 0;
    AreaArray<AnimKeyframe> keys;

    /// Reads one layer record (name, 20 header bytes, key count, keys, alignment).
    static void read(FS::Reader& reader, AnimLayer& layer);
};

/// One composition: its six header words and its layers.
struct AnimComposition {
    s16 unused0 = 0;
    s16 loop = 0;   // 0 or more: loops; negative: plays once
    s16 fps = 0;    // frames per second
    s16 width = 0;  // pixels
    s16 height = 0; // pixels
    s16 unused5 = 0;
    AreaArray<AnimLayer> layers;

    /// Reads one composition record (12 header bytes, layer count, layers, alignment).
    static void read(FS::Reader& reader, AnimComposition& composition);

    /// The frame count: the frame of layer 0's last key plus 1; 1 when layer 0 has no key.
    int frameCount() const;
};

/// A whole compiled animation file.
struct AnimFile {
    u32 header = 0;
    AreaArray<NamedValue> sources;
    AreaArray<AnimComposition> compositions;

    /// Reads the whole file; throws the reader's texts on damaged or short data, leaving
    /// `file` partly filled (callers discard it).
    static void read(FS::Reader& reader, AnimFile& file);

    /// Frees the compositions (with their layers and keys) and the sources.
    void clear();
};

/// Smallest bytes each stored record can take; the reader checks count × these against the
/// bytes left before it allocates.
inline constexpr u64 kAnimSourceMinBytes = 8 + 4;     // shortest string record + value
inline constexpr u64 kAnimCompositionMinBytes = 16;   // header + layer count
inline constexpr u64 kAnimLayerMinBytes = 8 + 20 + 4; // shortest name + header + key count
inline constexpr u64 kAnimKeyBytes = sizeof(AnimKeyframe);
