#include "world/level/level_file.h"

#include <cstring>

namespace {

// Every number of the file is a raw 4-byte block in the order it is stored.
template <class T>
T readRaw(FS::Reader& reader) {
    static_assert(sizeof(T) == 4);
    T value;
    reader.read(&value, 4);
    return value;
}

float readF32(FS::Reader& reader) { return readRaw<float>(reader); }
s32 readS32(FS::Reader& reader) { return readRaw<s32>(reader); }
u32 readU32(FS::Reader& reader) { return readRaw<u32>(reader); }

std::string readText(FS::Reader& reader) {
    std::string text;
    FS::readString(text, reader);
    return text;
}

// Moves to the next multiple of 4 from the start of the file.
void align(FS::Reader& reader) {
    const u32 at = reader.tell();
    const u64 next = (u64{at} + 3) & ~u64{3};
    if (next > reader.size()) throw FS::kDataDoesNotExist;
    reader.seek(static_cast<u32>(next));
}

// Reads a record count and refuses one whose records could not fit in the bytes left, so a
// damaged count never makes the reader allocate more than the file could describe.
u32 readCount(FS::Reader& reader, u32 minRecordSize) {
    const u32 count = readU32(reader);
    if (u64{count} * minRecordSize > reader.remaining()) throw FS::kDataDoesNotExist;
    return count;
}

template <class T, class ReadOne>
void readSection(FS::Reader& reader, AreaArray<T>& section, u32 minRecordSize, ReadOne readOne) {
    const u32 count = readCount(reader, minRecordSize);
    section.allocate(count);
    for (u32 i = 0; i < count; ++i) readOne(section[i]);
}

} // namespace

namespace LevelFile {

void readIndexList(LevelLayerList& list, FS::Reader& reader) {
    list.layer = readU32(reader);
    const u32 count = readCount(reader, 4);
    list.vertices.allocate(count);
    if (count) reader.read(list.vertices.data(), count * 4);
    align(reader);
}

void readMesh(LevelMeshRecord& mesh, FS::Reader& reader) {
    mesh.name = readText(reader);
    mesh.flags = readU32(reader);

    const u32 vertexCount = readCount(reader, sizeof(LevelVertex));
    mesh.vertices.allocate(vertexCount);
    if (vertexCount) reader.read(mesh.vertices.data(), vertexCount * u32{sizeof(LevelVertex)});

    const u32 triangleCount = readCount(reader, sizeof(LevelTriangle));
    mesh.triangles.allocate(triangleCount);
    if (triangleCount) reader.read(mesh.triangles.data(), triangleCount * u32{sizeof(LevelTriangle)});
    // The geometry indexes its vertex array with these: one beyond it would read outside.
    for (const LevelTriangle& t : mesh.triangles)
        for (u32 index : t.index)
            if (index >= vertexCount) throw FS::kInvalidData;

    align(reader);
    const u32 listCount = readCount(reader, LevelRecordSize::kLayerList);
    mesh.layerLists.allocate(listCount);
    for (LevelLayerList& list : mesh.layerLists) {
        readIndexList(list, reader);
        // Entry k names vertex (vertexCount - 1 - k): k must leave a vertex to name.
        for (u32 k : list.vertices)
            if (k >= vertexCount) throw FS::kInvalidData;
    }
}

void read(FS::Reader& reader, LevelData& data) {
    using namespace LevelRecordSize;

    readSection(reader, data.objects, kObject, [&](LevelObjectRecord& r) {
        r.x = readF32(reader);
        r.y = readF32(reader);
        r.z = readF32(reader);
        r.boxWidth = readF32(reader);
        r.boxDepth = readF32(reader);
        r.health = readS32(reader);
        r.damageStages = readS32(reader);
        r.angle = readS32(reader);
        r.extra = readS32(reader);
        r.name = readText(reader);
        r.spritePath = readText(reader);
        r.kind = readU32(reader);
        r.effectPath = readText(reader);
        r.effectTexturePath = readText(reader);
    });

    // Section 2 describes no records: only its count is kept.
    data.reserved2Count = readU32(reader);

    readSection(reader, data.meshes, kMesh, [&](LevelMeshRecord& r) { readMesh(r, reader); });
    align(reader);

    data.reserved4Count = readU32(reader);

    readSection(reader, data.transitions, kTransition, [&](TransitionRecord& r) {
        r.x = readF32(reader);
        r.y = readF32(reader);
        r.z = readF32(reader);
        r.boxWidth = readF32(reader);
        r.boxDepth = readF32(reader);
        r.spritePath = readText(reader);
        r.scriptPath = readText(reader);
    });
    align(reader);

    readSection(reader, data.items, kItem, [&](ItemRecord& r) {
        r.x = readF32(reader);
        r.y = readF32(reader);
        r.z = readF32(reader);
        r.id = readS32(reader);
    });

    readSection(reader, data.messageTriggers, kMessageTrigger, [&](MessageTriggerRecord& r) {
        r.x = readF32(reader);
        r.y = readF32(reader);
        r.z = readF32(reader);
        r.squaredRadius = readF32(reader);
        r.picturePath = readText(reader);
        r.scriptPath = readText(reader);
    });

    readSection(reader, data.dialogTriggers, kDialogTrigger, [&](DialogTriggerRecord& r) {
        r.x = readF32(reader);
        r.y = readF32(reader);
        r.z = readF32(reader);
        r.frameSet = readS32(reader);
        r.spritePath = readText(reader);
        r.scriptPath = readText(reader);
        r.startsActive = readU32(reader);
    });
    align(reader);

    readSection(reader, data.collisions, kCollision, [&](CollisionRecord& r) {
        r.centreX = readF32(reader);
        r.centreZ = readF32(reader);
        r.width = readF32(reader);
        r.depth = readF32(reader);
        r.name = readText(reader);
        r.layer = readS32(reader);
    });

    readSection(reader, data.spawnPoints, kSpawnPoint, [&](SpawnPointRecord& r) {
        r.x = readF32(reader);
        r.y = readF32(reader);
        r.z = readF32(reader);
        r.boxWidth = readF32(reader);
        r.boxDepth = readF32(reader);
        r.health = readS32(reader);
        r.activationRadius = readS32(reader);
        r.interval = readS32(reader);
        r.intervalStep = readS32(reader);
        r.maxAlive = readS32(reader);
        r.name = readText(reader);
        r.scriptPath = readText(reader);
        r.unused = readU32(reader);
        r.portal = readU32(reader);
    });

    readSection(reader, data.entryPoints, kEntryPoint, [&](EntryPointRecord& r) {
        r.name = readText(reader);
        r.x = readF32(reader);
        r.y = readF32(reader);
        r.z = readF32(reader);
    });

    readSection(reader, data.decorations, kDecoration, [&](DecorationRecord& r) {
        r.animationPath = readText(reader);
        r.animation = readS32(reader);
        r.x = readF32(reader);
        r.y = readF32(reader);
        r.z = readF32(reader);
    });
    align(reader);

    readSection(reader, data.effects, kEffect, [&](EffectRecord& r) {
        r.particlePath = readText(reader);
        r.texturePath = readText(reader);
        r.x = readF32(reader);
        r.y = readF32(reader);
        r.z = readF32(reader);
    });
    align(reader);

    readSection(reader, data.shops, kShop, [&](ShopRecord& r) {
        r.x = readF32(reader);
        r.y = readF32(reader);
        r.z = readF32(reader);
        r.squaredRadius = readS32(reader);
    });

    LevelTrailer& t = data.trailer;
    t.musicName = readText(reader);
    t.secondName = readText(reader);
    t.red = readU32(reader);
    t.green = readU32(reader);
    t.blue = readU32(reader);
    t.alpha = readU32(reader);
    t.snow = readU32(reader);
}

} // namespace LevelFile
