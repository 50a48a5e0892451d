// Feeds damaged compiled animation files to the reader. A damaged file may only throw the
// reader's texts; anything else (a crash, a huge allocation, a read past the end) is a fault.
// The input is the file itself or patches to a valid one (fuzz_input.h), so the counts and
// lengths deep inside it are reached at once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/reader.h"
#include "engine/render/anim_file.h"
#include "fuzz/fuzz_input.h"
#include "tools/formats/anim_writer.h"

namespace {

std::vector<u8> validFile() {
    AnimFile f;
    f.sources.allocate(2);
    f.sources[0].name = "game/data/images/a";
    f.sources[1].name = "b";
    f.compositions.allocate(2);
    for (AnimComposition& c : f.compositions) {
        c.fps = 10;
        c.layers.allocate(2);
        for (u32 i = 0; i < 2; ++i) {
            c.layers[i].name = i ? "child" : "root";
            c.layers[i].source = static_cast<s16>(i);
            c.layers[i].parent = static_cast<s16>(i) - 1;
            c.layers[i].keys.allocate(2);
            c.layers[i].keys[1].frame = 5;
        }
    }
    return writeAnimFile(f);
}

void readOnce(const u8* data, size_t size) {
    FS::ReaderBuffer reader(data, static_cast<u32>(size), false);
    AnimFile file;
    try {
        AnimFile::read(reader, file);
    } catch (const char*) {
        return;
    }
    for (const AnimComposition& c : file.compositions) (void)c.frameCount();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    static const std::vector<u8> valid = validFile();
    const fuzz::FuzzInput file(data, size, valid);
    if (file) readOnce(file.data(), file.size());
    return 0;
}
