/*
 * Parses a compiled animation from a byte stream into nested arrays of sources, compositions,
 * layers and keys. AnimFile::read calls the composition reader, which calls the layer reader, and
 * all of them advance the same Reader. Fields must therefore be read in exactly the stored order,
 * alignment steps included, or everything after them is misread.
 */
#include "engine/render/anim_file.h"

#include <bit>

// Keys are copied as stored, and the files are little-endian like the machines they run on.
static_assert(std::endian::native == std::endian::little, "animation keys are stored little-endian");

using FS::loadS16LE;
using FS::loadU32LE;
using FS::readRawU32;

void AnimLayer::read(FS::Reader& reader, AnimLayer& layer) {
    FS::readString(layer.name, reader);
    // The header is decoded from fixed byte offsets, so the order and padding of the struct's
    // members do not matter here.
    u8 header[20];
    reader.read(header, sizeof header);
    layer.unused0 = loadU32LE(header);
    layer.source = loadS16LE(header + 4);
    layer.parent = loadS16LE(header + 6);
    layer.additive = loadS16LE(header + 8);
    layer.sourceX = loadS16LE(header + 10);
    layer.sourceY = loadS16LE(header + 12);
    layer.width = loadS16LE(header + 14);
    layer.height = loadS16LE(header + 16);
    layer.unused9 = loadS16LE(header + 18);

    // The count is checked before the allocation, so a damaged count cannot ask for a huge array.
    // Three keys take 120 bytes.
    const u32 keyCount = FS::readCount(reader, kAnimKeyBytes);
    layer.keys.allocate(keyCount);
    if (keyCount) reader.read(layer.keys.data(), static_cast<u32>(keyCount * kAnimKeyBytes));
    FS::alignTo4(reader);
}

void AnimComposition::read(FS::Reader& reader, AnimComposition& composition) {
    u8 header[12];
    reader.read(header, sizeof header);
    composition.unused0 = loadS16LE(header);
    composition.loop = loadS16LE(header + 2);
    composition.fps = loadS16LE(header + 4);
    composition.width = loadS16LE(header + 6);
    composition.height = loadS16LE(header + 8);
    composition.unused5 = loadS16LE(header + 10);

    const u32 layerCount = FS::readCount(reader, kAnimLayerMinBytes);
    composition.layers.allocate(layerCount);
    for (AnimLayer& layer : composition.layers) AnimLayer::read(reader, layer);
    FS::alignTo4(reader);
}

int AnimComposition::frameCount() const {
    const AnimLayer* first = layers.at(0);
    if (!first || first->keys.empty()) return 1;
    // Layer 0 alone sets the length, so later keys in other layers do not extend it. A last key at
    // frame 59 gives 60 frames; one at -5 gives -4, raised to 1 below.
    const int frames = first->keys[first->keys.count() - 1].frame + 1;
    // A last key before frame 0 would give no frame at all; the player needs at least one.
    return frames < 1 ? 1 : frames;
}

void AnimFile::read(FS::Reader& reader, AnimFile& file) {
    file.header = readRawU32(reader);
    const u32 sourceCount = FS::readCount(reader, kAnimSourceMinBytes);
    file.sources.allocate(sourceCount);
    for (NamedValue& source : file.sources) {
        FS::readString(source.name, reader);
        source.value = readRawU32(reader);
    }
    FS::alignTo4(reader);

    const u32 compositionCount = FS::readCount(reader, kAnimCompositionMinBytes);
    file.compositions.allocate(compositionCount);
    for (AnimComposition& composition : file.compositions) AnimComposition::read(reader, composition);
}

void AnimFile::clear() {
    // Only the arrays are freed; header keeps its value.
    compositions.release();
    sources.release();
}
