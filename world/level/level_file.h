// The level file: a level's baked meshes, collision boxes, the records that the level build
// turns into entities, its entry points and a trailer with the music track and the snow flag.
// The file has no header: fourteen sections in a fixed order, each a u32 record count and its
// records, then the trailer. Numbers are raw little-endian 4-byte blocks, strings are aligned
// string records, positions are in level units (the build scales them by 75).
//
// The reader trusts nothing: every count is checked against the bytes left before anything is
// allocated, and a mesh whose triangles or layer lists name a vertex it does not have is
// refused. A short file throws "Data does not exist", a malformed one "Invalid Data".
#pragma once

#include <string>

#include "engine/assets/reader.h"
#include "engine/core/area_array.h"
#include "engine/core/types.h"
#include "engine/render/mesh_record.h"

/// Section 1: a prop, destructible or character placed in the level.
struct LevelObjectRecord {
    float x = 0, y = 0, z = 0;
    float boxWidth = 0, boxDepth = 0;
    s32 health = 0;
    s32 damageStages = 0;
    s32 angle = 0;
    s32 extra = 0;
    std::string name;
    std::string spritePath;
    u32 kind = 0;
    std::string effectPath;
    std::string effectTexturePath;
};

// Section 3, the baked meshes, is LevelMeshRecord (engine/render/mesh_record.h): the static
// geometry reads it too.

/// Section 5: a level exit with its transition script.
struct TransitionRecord {
    float x = 0, y = 0, z = 0;
    float boxWidth = 0, boxDepth = 0;
    std::string spritePath;
    std::string scriptPath;
};

/// Section 6: an item pickup (a negative id is the level-exit pickup).
struct ItemRecord {
    float x = 0, y = 0, z = 0;
    s32 id = 0;
};

/// Section 7: a spot that shows a message while the player is within its radius.
struct MessageTriggerRecord {
    float x = 0, y = 0, z = 0;
    float squaredRadius = 0; // level units squared
    std::string picturePath;
    std::string scriptPath;
};

/// Section 8: a spot that shows a dialog once.
struct DialogTriggerRecord {
    float x = 0, y = 0, z = 0;
    s32 frameSet = 0;
    std::string spritePath;
    std::string scriptPath;
    u32 startsActive = 0;
};

/// Section 9: a collision box on the ground ("FLOOR" names a floor rectangle).
struct CollisionRecord {
    float centreX = 0, centreZ = 0;
    float width = 0, depth = 0;
    std::string name;
    s32 layer = -1; // -1 always present, 0 and above an optional level layer
};

/// Section 10: a spawn point.
struct SpawnPointRecord {
    float x = 0, y = 0, z = 0;
    float boxWidth = 0, boxDepth = 0;
    s32 health = 0;
    s32 activationRadius = 0;
    s32 interval = 0;
    s32 intervalStep = 0;
    s32 maxAlive = 0;
    std::string name;
    std::string scriptPath;
    u32 unused = 0;
    u32 portal = 0;
};

/// Section 11: a named place where the player can arrive.
struct EntryPointRecord {
    std::string name;
    float x = 0, y = 0, z = 0;
};

/// Section 12: an animated decoration.
struct DecorationRecord {
    std::string animationPath;
    s32 animation = 0;
    float x = 0, y = 0, z = 0;
};

/// Section 13: a particle effect.
struct EffectRecord {
    std::string particlePath;
    std::string texturePath;
    float x = 0, y = 0, z = 0;
};

/// Section 14: an upgrade shop.
struct ShopRecord {
    float x = 0, y = 0, z = 0;
    s32 squaredRadius = 0; // world units squared, used as stored
};

/// The level's music and settings after the last section.
struct LevelTrailer {
    std::string musicName;
    std::string secondName;
    u32 red = 0, green = 0, blue = 0, alpha = 0;
    u32 snow = 0;
};

/// A level file in memory. Sections 2 and 4 carry no records; only their counts are kept.
struct LevelData {
    AreaArray<LevelObjectRecord> objects;
    u32 reserved2Count = 0;
    AreaArray<LevelMeshRecord> meshes;
    u32 reserved4Count = 0;
    AreaArray<TransitionRecord> transitions;
    AreaArray<ItemRecord> items;
    AreaArray<MessageTriggerRecord> messageTriggers;
    AreaArray<DialogTriggerRecord> dialogTriggers;
    AreaArray<CollisionRecord> collisions;
    AreaArray<SpawnPointRecord> spawnPoints;
    AreaArray<EntryPointRecord> entryPoints;
    AreaArray<DecorationRecord> decorations;
    AreaArray<EffectRecord> effects;
    AreaArray<ShopRecord> shops;
    LevelTrailer trailer;
};

/// The smallest number of bytes each record can take in the file (every string at least 8);
/// the reader refuses a count whose records could not fit in the bytes left.
namespace LevelRecordSize {
inline constexpr u32 kObject = 9 * 4 + 2 * 8 + 4 + 2 * 8;
inline constexpr u32 kMesh = 8 + 4 + 4 + 4 + 4;
inline constexpr u32 kLayerList = 8;
inline constexpr u32 kTransition = 5 * 4 + 2 * 8;
inline constexpr u32 kItem = 4 * 4;
inline constexpr u32 kMessageTrigger = 4 * 4 + 2 * 8;
inline constexpr u32 kDialogTrigger = 4 * 4 + 2 * 8 + 4;
inline constexpr u32 kCollision = 4 * 4 + 8 + 4;
inline constexpr u32 kSpawnPoint = 10 * 4 + 2 * 8 + 2 * 4;
inline constexpr u32 kEntryPoint = 8 + 3 * 4;
inline constexpr u32 kDecoration = 8 + 4 + 3 * 4;
inline constexpr u32 kEffect = 2 * 8 + 3 * 4;
inline constexpr u32 kShop = 4 * 4;
} // namespace LevelRecordSize

/// The bit of a level layer in a 32-bit layer mask: layer n is bit n mod 32.
inline u32 levelLayerBit(u32 layer) { return 1u << (layer % 32u); }

/// The vertex that layer-list entry k names in a mesh of vertexCount vertices; k must be
/// below vertexCount (the reader refuses other entries).
inline u32 layerListVertex(u32 vertexCount, u32 k) { return vertexCount - 1u - k; }

namespace LevelFile {

/// Reads a whole level into `data` (every section replaced). Throws FS::kDataDoesNotExist
/// when the bytes run out or a count cannot fit, FS::kInvalidData for a malformed record.
void read(FS::Reader& reader, LevelData& data);

/// Reads one mesh record: name, flags, vertices, triangles, align, layer lists.
void readMesh(LevelMeshRecord& mesh, FS::Reader& reader);

/// Reads one layer list: layer, entries, align (the mesh checks the entries).
void readIndexList(LevelLayerList& list, FS::Reader& reader);

} // namespace LevelFile
