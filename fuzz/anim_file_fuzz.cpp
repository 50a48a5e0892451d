// Feeds arbitrary bytes to the compiled animation reader. A damaged file may only throw the
// reader's texts; anything else (a crash, a huge allocation, a read past the end) is a fault.
#include <cstddef>
#include <cstdint>

#include "engine/assets/reader.h"
#include "engine/render/anim_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    FS::ReaderBuffer reader(data, static_cast<u32>(size), true);
    AnimFile file;
    try {
        AnimFile::read(reader, file);
    } catch (const char*) {
        return 0;
    }
    // A file that reads must be walkable by the player's own bounds.
    for (const AnimComposition& c : file.compositions) {
        (void)c.frameCount();
        for (const AnimLayer& layer : c.layers) {
            for (const AnimKeyframe& k : layer.keys) (void)k.frame;
        }
    }
    return 0;
}
