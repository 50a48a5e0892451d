/*
 * Fills a LevelData in one forward pass over an FS::Reader. The stream carries no tags or offsets,
 * so the order of the reads is the format: a field skipped, added or swapped shifts everything
 * after it. Most sections are a count followed by that many records; readSection runs the loop and
 * the lambdas in read supply the fields. Meshes hold arrays of their own, which readMesh and
 * readIndexList load and check before the level build uses them as indices.
 */
#include "world/level/level_file.h"

namespace {

// Every number of the file is a raw 4-byte little-endian block, as stored.
using FS::readRawF32;
using FS::readRawS32;
using FS::readRawU32;

std::string readText(FS::Reader& reader) {
    std::string text;
    FS::readString(text, reader);
    return text;
}

// Allocates once, then lets readOne fill each slot in place; a count of 0 leaves an empty section.
// minRecordSize is a lower bound, not a stride, because the texts inside records vary in length.
template <class T, class ReadOne>
void readSection(FS::Reader& reader, AreaArray<T>& section, u32 minRecordSize, ReadOne readOne) {
    const u32 count = FS::readCount(reader, minRecordSize);
    section.allocate(count);
    for (u32 i = 0; i < count; ++i) readOne(section[i]);
}

} // namespace

namespace LevelFile {

void readIndexList(LevelLayerList& list, FS::Reader& reader) {
    list.layer = readRawU32(reader);
    const u32 count = FS::readCount(reader, 4);
    list.vertices.allocate(count);
    // Copies all entries as one block, so they must stay 4 bytes wide in memory.
    if (count) reader.read(list.vertices.data(), count * 4);
    FS::alignTo4(reader);
}

// The vertices have to come first: their count is the limit for both the triangle indices and the
// layer list entries.
void readMesh(LevelMeshRecord& mesh, FS::Reader& reader) {
    mesh.name = readText(reader);
    mesh.flags = readRawU32(reader);

    const u32 vertexCount = FS::readCount(reader, sizeof(LevelVertex));
    mesh.vertices.allocate(vertexCount);
    // Raw copy into the structs: the memory layout of LevelVertex is the file layout, so changing
    // or reordering its members breaks existing levels. The same holds for LevelTriangle below.
    if (vertexCount) reader.read(mesh.vertices.data(), vertexCount * u32{sizeof(LevelVertex)});

    const u32 triangleCount = FS::readCount(reader, sizeof(LevelTriangle));
    mesh.triangles.allocate(triangleCount);
    if (triangleCount) reader.read(mesh.triangles.data(), triangleCount * u32{sizeof(LevelTriangle)});
    // The geometry indexes its vertex array with these: one beyond it would read outside.
    for (const LevelTriangle& t : mesh.triangles)
        for (u32 index : t.index)
            if (index >= vertexCount) throw FS::kInvalidData;

    // Padding is skipped here, after both blocks, and not straight after the name.
    FS::alignTo4(reader);
    const u32 listCount = FS::readCount(reader, LevelRecordSize::kLayerList);
    mesh.layerLists.allocate(listCount);
    // With 4 vertices, entry 0 names vertex 3 and entry 3 names vertex 0; entry 4 would give 4 - 1
    // - 4, below zero.
    for (LevelLayerList& list : mesh.layerLists) {
        readIndexList(list, reader);
        // Entry k names vertex (vertexCount - 1 - k): k must leave a vertex to name.
        for (u32 k : list.vertices)
            if (k >= vertexCount) throw FS::kInvalidData;
    }
}

// Writes straight into data, so an exception part way leaves the earlier sections filled; a caller
// that wants an empty level must discard them.
void read(FS::Reader& reader, LevelData& data) {
    using namespace LevelRecordSize;

    readSection(reader, data.objects, kObject, [&](LevelObjectRecord& r) {
        r.x = readRawF32(reader);
        r.y = readRawF32(reader);
        r.z = readRawF32(reader);
        r.boxWidth = readRawF32(reader);
        r.boxDepth = readRawF32(reader);
        r.health = readRawS32(reader);
        r.damageStages = readRawS32(reader);
        r.angle = readRawS32(reader);
        r.extra = readRawS32(reader);
        r.name = readText(reader);
        r.spritePath = readText(reader);
        r.kind = readRawU32(reader);
        r.effectPath = readText(reader);
        r.effectTexturePath = readText(reader);
    });

    // Section 2 describes no records: only its count is kept.
    data.reserved2Count = readRawU32(reader);

    readSection(reader, data.meshes, kMesh, [&](LevelMeshRecord& r) { readMesh(r, reader); });
    FS::alignTo4(reader);

    // Another lone count without records; it must be consumed, or the transitions would take it
    // for their own count.
    data.reserved4Count = readRawU32(reader);

    readSection(reader, data.transitions, kTransition, [&](TransitionRecord& r) {
        r.x = readRawF32(reader);
        r.y = readRawF32(reader);
        r.z = readRawF32(reader);
        r.boxWidth = readRawF32(reader);
        r.boxDepth = readRawF32(reader);
        r.spritePath = readText(reader);
        r.scriptPath = readText(reader);
    });
    // Padding follows only some sections. Objects and message triggers also end in text but have
    // none, so an alignment cannot be added for symmetry.
    FS::alignTo4(reader);

    readSection(reader, data.items, kItem, [&](ItemRecord& r) {
        r.x = readRawF32(reader);
        r.y = readRawF32(reader);
        r.z = readRawF32(reader);
        r.id = readRawS32(reader);
    });

    readSection(reader, data.messageTriggers, kMessageTrigger, [&](MessageTriggerRecord& r) {
        r.x = readRawF32(reader);
        r.y = readRawF32(reader);
        r.z = readRawF32(reader);
        r.squaredRadius = readRawF32(reader);
        r.picturePath = readText(reader);
        r.scriptPath = readText(reader);
    });

    readSection(reader, data.dialogTriggers, kDialogTrigger, [&](DialogTriggerRecord& r) {
        r.x = readRawF32(reader);
        r.y = readRawF32(reader);
        r.z = readRawF32(reader);
        r.frameSet = readRawS32(reader);
        r.spritePath = readText(reader);
        r.scriptPath = readText(reader);
        r.startsActive = readRawU32(reader);
    });
    FS::alignTo4(reader);

    readSection(reader, data.collisions, kCollision, [&](CollisionRecord& r) {
        r.centreX = readRawF32(reader);
        r.centreZ = readRawF32(reader);
        r.width = readRawF32(reader);
        r.depth = readRawF32(reader);
        r.name = readText(reader);
        r.layer = readRawS32(reader);
    });

    readSection(reader, data.spawnPoints, kSpawnPoint, [&](SpawnPointRecord& r) {
        r.x = readRawF32(reader);
        r.y = readRawF32(reader);
        r.z = readRawF32(reader);
        r.boxWidth = readRawF32(reader);
        r.boxDepth = readRawF32(reader);
        r.health = readRawS32(reader);
        r.activationRadius = readRawS32(reader);
        r.interval = readRawS32(reader);
        r.intervalStep = readRawS32(reader);
        // Feeds the enemy prefill: points of 20 and 15 with none pooled give 10 + 35 = 45, which
        // difficulty 1 caps at 30.
        r.maxAlive = readRawS32(reader);
        r.name = readText(reader);
        r.scriptPath = readText(reader);
        // Read only to keep the position right: without it, portal would receive this value.
        r.unused = readRawU32(reader);
        r.portal = readRawU32(reader);
    });

    // File order matters: Area falls back to the first entry point when no name matches.
    readSection(reader, data.entryPoints, kEntryPoint, [&](EntryPointRecord& r) {
        r.name = readText(reader);
        r.x = readRawF32(reader);
        r.y = readRawF32(reader);
        r.z = readRawF32(reader);
    });

    readSection(reader, data.decorations, kDecoration, [&](DecorationRecord& r) {
        r.animationPath = readText(reader);
        r.animation = readRawS32(reader);
        r.x = readRawF32(reader);
        r.y = readRawF32(reader);
        r.z = readRawF32(reader);
    });
    FS::alignTo4(reader);

    readSection(reader, data.effects, kEffect, [&](EffectRecord& r) {
        r.particlePath = readText(reader);
        r.texturePath = readText(reader);
        r.x = readRawF32(reader);
        r.y = readRawF32(reader);
        r.z = readRawF32(reader);
    });
    FS::alignTo4(reader);

    readSection(reader, data.shops, kShop, [&](ShopRecord& r) {
        r.x = readRawF32(reader);
        r.y = readRawF32(reader);
        r.z = readRawF32(reader);
        // Already squared, so a radius of 100 is stored as 10000. It is an integer here but a
        // float in the message triggers, and the two reads are not interchangeable.
        r.squaredRadius = readRawS32(reader);
    });

    // The trailer occurs once, so no count precedes it.
    LevelTrailer& t = data.trailer;
    t.musicName = readText(reader);
    t.secondName = readText(reader);
    t.red = readRawU32(reader);
    t.green = readRawU32(reader);
    t.blue = readRawU32(reader);
    t.alpha = readRawU32(reader);
    t.snow = readRawU32(reader);
}

} // namespace LevelFile
