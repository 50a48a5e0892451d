// Plays damaged animation files. The reader accepts files that break what the player counts
// on (keys out of order, layer 0 without keys, parents that are the layer itself, a cycle or
// out of range, parents with fewer keys than their children, frame counts below 1), and the
// player must still never read outside its arrays or loop for ever. Each input that reads
// becomes the only member of an archive in memory; its sources are dropped first, so no
// image is loaded and no GL call is made, while every layer's keys, opacity and transform
// are walked at each frame played.
//
// The input is the file itself or patches to a valid one (fuzz_input.h); the mode byte's
// other bits choose what is played, so each input stays quick: one composition (one of the
// first six, one before the file's range or one past it), forwards or backwards, for 1 to
// 10 frames, then frames far outside the composition.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "engine/platform/clock.h"
#include "engine/render/ae_sprite.h"
#include "fuzz/fuzz_input.h"
#include "tools/formats/anim_writer.h"
#include "tools/formats/zip_writer.h"

namespace {

platform::ManualClock fuzzClock{5000};

std::vector<u8> validFile() {
    AnimFile f;
    f.compositions.allocate(2);
    for (AnimComposition& c : f.compositions) {
        c.fps = 10;
        c.width = 64;
        c.height = 32;
        c.layers.allocate(3);
        for (u32 i = 0; i < 3; ++i) {
            AnimLayer& l = c.layers[i];
            l.source = static_cast<s16>(i % 2);
            l.parent = static_cast<s16>(i) - 1;
            l.width = 16;
            l.height = 8;
            l.keys.allocate(3);
            for (u32 k = 0; k < 3; ++k) {
                l.keys[k].frame = static_cast<s16>(k * 3);
                l.keys[k].opacity = 100;
                l.keys[k].scaleX = l.keys[k].scaleY = 100;
                l.keys[k].rotation = static_cast<float>(k * 30);
            }
        }
    }
    f.compositions[1].loop = -1;
    return writeAnimFile(f);
}

// Every layer's opacity and transform at the cursors the player uses and at ones it never
// should (before the first key, far past the last).
void walkLayers(AESprite& s) {
    const AnimComposition* c = s.currentComposition();
    if (!c) return;
    float identity[16];
    mat4Identity(identity);
    Sprite scratch(TexturePtr(), false, identity);
    const int layers = static_cast<int>(c->layers.count());
    for (int layer = -1; layer <= layers; ++layer) {
        const int cursor = layer >= 0 && layer < static_cast<int>(s.keyCursors_.size()) ? s.keyCursors_[layer] : 0;
        for (int at : {cursor, -1, 0x7FFFFFFF}) {
            (void)s.getLayerOpacity(layer, at);
            scratch.resetMatrix();
            s.computeLayerTransform(layer, at, scratch);
        }
        s.advanceLayerKey(layer);
    }
}

// The mode byte's other bits pick the composition (bits 1..3: 0..5 the first six, 6 the one
// before the file's range, 7 the one past it), the direction (bit 5: backwards) and the
// frames (bits 6..7: 1, 4, 7 or 10).
void play(AESprite& s, u8 mode) {
    const int pick = (mode >> 1) & 7;
    const int composition = pick < 6 ? pick : pick == 6 ? -1 : s.getCompositionCount();
    s.step_ = (mode & 0x20) ? -1 : 1;
    s.selectComposition(composition);
    s.playing_ = 1;
    s.forceLoop_ = 0;
    const int frames = 1 + 3 * (mode >> 6);
    for (int f = 0; f < frames; ++f) {
        fuzzClock.advanceMs(1000);
        s.update();
        s.playing_ = 1;
        s.render();
        walkLayers(s);
    }
    s.setFrame(-3);
    walkLayers(s);
    s.setFrame(40000);
    walkLayers(s);
    (void)s.getCompositionHeaderValue();
    (void)s.getLayer(0, 0);
    (void)s.getLayer(-1, 70000);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The console lines of damaged files would flood the fuzzer's output.
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    platform::setClock(&fuzzClock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 0xFFFF) return 0;
    static const std::vector<u8> valid = validFile();
    const fuzz::FuzzInput input(data, size, valid);

    AnimFile file;
    try {
        FS::ReaderBuffer reader(input.data(), static_cast<u32>(input.size()), false);
        AnimFile::read(reader, file);
    } catch (const char*) {
        return 0; // the reader's own fuzz target covers damaged bytes
    }
    // No images: the layers keep their source numbers, which now name nothing.
    file.sources.release();

    ZipWriter zip;
    zip.add("a.bin", writeAnimFile(file), false);
    const std::vector<u8> archive = zip.bytes();
    setArchiveBytes(archive.data(), archive.size());
    {
        AESprite sprite("a.bin", true, false);
        play(sprite, data[0]);
    }
    closeArchive();
    freeSharedFileData();
    return 0;
}
