// Feeds damaged levels to the level reader. A damaged level may only throw the reader's
// texts; a crash, a read past the end or an allocation the file could not back is a fault.
// A level that reads must hold only indices its meshes can follow. The input is the level
// itself or patches to a small valid one (fuzz_input.h), so the fuzzer reaches the later
// sections at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/assets/reader.h"
#include "fuzz/fuzz_input.h"
#include "tools/formats/level_writer.h"
#include "world/level/level_file.h"

namespace {

std::vector<u8> validLevel() {
    LevelData d;
    d.objects.allocate(1);
    d.objects[0].name = "grave";
    d.meshes.allocate(1);
    LevelMeshRecord& m = d.meshes[0];
    m.name = "ground";
    m.vertices.allocate(3);
    m.triangles.allocate(1);
    m.triangles[0] = LevelTriangle{{0, 1, 2}};
    m.layerLists.allocate(1);
    m.layerLists[0].layer = 2;
    m.layerLists[0].vertices.allocate(2);
    m.layerLists[0].vertices[1] = 2;
    d.transitions.allocate(1);
    d.items.allocate(1);
    d.messageTriggers.allocate(1);
    d.dialogTriggers.allocate(1);
    d.collisions.allocate(1);
    d.spawnPoints.allocate(1);
    d.entryPoints.allocate(1);
    d.decorations.allocate(1);
    d.effects.allocate(1);
    d.shops.allocate(1);
    d.trailer.musicName = "music";
    return writeLevel(d);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    static const std::vector<u8> valid = validLevel();
    const fuzz::FuzzInput file(data, size, valid);
    if (!file) return 0;
    FS::ReaderBuffer reader(file.data(), static_cast<u32>(file.size()), false);
    LevelData level;
    try {
        LevelFile::read(reader, level);
    } catch (const char*) {
        return 0;
    }
    for (const LevelMeshRecord& mesh : level.meshes) {
        const u32 n = mesh.vertices.count();
        for (const LevelTriangle& t : mesh.triangles)
            for (u32 index : t.index)
                if (index >= n) std::abort();
        for (const LevelLayerList& list : mesh.layerLists)
            for (u32 k : list.vertices)
                if (layerListVertex(n, k) >= n) std::abort();
    }
    return 0;
}
