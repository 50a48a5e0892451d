#include "engine/render/anim_file.h"

#include <bit>
#include <cstring>

// Records are copied as stored, and the files are little-endian like the machines they run on.
static_assert(std::endian::native == std::endian::little, "animation records are stored little-endian");

namespace {

s16 s16At(const u8* p) {
    s16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

u32 u32At(const u8* p) {
    u32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

u32 readRawU32(FS::Reader& reader) {
    u8 raw[4];
    reader.read(raw, 4);
    return u32At(raw);
}

// Skips to the next multiple of 4 counted from the start of the data.
void align(FS::Reader& reader) {
    const u64 at = reader.tell();
    const u64 aligned = (at + 3) & ~u64{3};
    if (aligned != at) reader.seek(static_cast<u32>(aligned));
}

// Throws unless `count` records of at least `minBytes` each can still be in the data.
void checkCount(FS::Reader& reader, u32 count, u64 minBytes) {
    if (u64{count} * minBytes > u64{reader.remaining()}) throw FS::kDataDoesNotExist;
}

} // namespace

void AnimLayer::read(FS::Reader& reader, AnimLayer& layer) {
    FS::readString(layer.name, reader);
    u8 header[20];
    reader.read(header, sizeof header);
    layer.unused0 = u32At(header);
    layer.source = s16At(header + 4);
    layer.parent = s16At(header + 6);
    layer.additive = s16At(header + 8);
    layer.sourceX = s16At(header + 10);
    layer.sourceY = s16At(header + 12);
    layer.width = s16At(header + 14);
    layer.height = s16At(header + 16);
    layer.unused9 = s16At(header + 18);

    const u32 keyCount = readRawU32(reader);
    checkCount(reader, keyCount, kAnimKeyBytes);
    layer.keys.allocate(keyCount);
    if (keyCount) reader.read(layer.keys.data(), static_cast<u32>(keyCount * kAnimKeyBytes));
    align(reader);
}

void AnimComposition::read(FS::Reader& reader, AnimComposition& composition) {
    u8 header[12];
    reader.read(header, sizeof header);
    composition.unused0 = s16At(header);
    composition.loop = s16At(header + 2);
    composition.fps = s16At(header + 4);
    composition.width = s16At(header + 6);
    composition.height = s16At(header + 8);
    composition.unused5 = s16At(header + 10);

    const u32 layerCount = readRawU32(reader);
    checkCount(reader, layerCount, kAnimLayerMinBytes);
    composition.layers.allocate(layerCount);
    for (AnimLayer& layer : composition.layers) AnimLayer::read(reader, layer);
    align(reader);
}

int AnimComposition::frameCount() const {
    const AnimLayer* first = layers.at(0);
    if (!first || first->keys.empty()) return 1;
    const int frames = first->keys[first->keys.count() - 1].frame + 1;
    // A last key before frame 0 would give no frame at all; the player needs at least one.
    return frames < 1 ? 1 : frames;
}

void AnimFile::read(FS::Reader& reader, AnimFile& file) {
    file.header = readRawU32(reader);
    const u32 sourceCount = readRawU32(reader);
    checkCount(reader, sourceCount, kAnimSourceMinBytes);
    file.sources.allocate(sourceCount);
    for (NamedValue& source : file.sources) {
        FS::readString(source.name, reader);
        source.value = readRawU32(reader);
    }
    align(reader);

    const u32 compositionCount = readRawU32(reader);
    checkCount(reader, compositionCount, kAnimCompositionMinBytes);
    file.compositions.allocate(compositionCount);
    for (AnimComposition& composition : file.compositions) AnimComposition::read(reader, composition);
}

void AnimFile::clear() {
    compositions.release();
    sources.release();
}
