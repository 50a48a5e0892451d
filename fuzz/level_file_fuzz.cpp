// Feeds arbitrary bytes to the level reader. A damaged level may only throw the reader's
// texts; a crash, a read past the end or an allocation the file could not back is a fault.
// A level that reads must hold only indices its meshes can follow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/assets/reader.h"
#include "world/level/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    FS::ReaderBuffer reader(data, static_cast<u32>(size), true);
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
