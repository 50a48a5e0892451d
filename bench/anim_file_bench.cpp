// Reading a compiled animation of a typical character size (20 layers of 30 keys in each of
// 6 compositions), and finding a cached file again among many: the scan a new AESprite of an
// already loaded path costs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "engine/render/anim_cache.h"
#include "tools/formats/anim_writer.h"
#include "tools/formats/zip_writer.h"

namespace {

// Builds synthetic animation files in memory, serialises them with writeAnimFile, and times two
// uses of the bytes: parsing them through AnimFile::read, and acquiring one again from an
// AnimCache that loaded it from a temporary zip. The cache benchmark redirects the process-wide
// archive path, so it closes the archive and puts "data.bin" back before it returns.
std::vector<u8> characterFile() {
    AnimFile f;
    f.sources.allocate(4);
    for (u32 s = 0; s < 4; ++s) f.sources[s].name = "game/data/images/characters/part" + std::to_string(s);
    f.compositions.allocate(6);
    for (AnimComposition& c : f.compositions) {
        c.fps = 30;
        c.layers.allocate(20);
        for (u32 l = 0; l < 20; ++l) {
            c.layers[l].name = "layer" + std::to_string(l);
            // The remainder keeps the index inside the four sources: layer 6 takes source 2, and
            // each source serves five of the 20 layers.
            c.layers[l].source = static_cast<s16>(l % 4);
            c.layers[l].keys.allocate(30);
            for (u32 k = 0; k < 30; ++k) c.layers[l].keys[k].frame = static_cast<s16>(k);
        }
    }
    return writeAnimFile(f);
}

void ReadCharacterAnimation(benchmark::State& state) {
    const std::vector<u8> bytes = characterFile();
    for (auto _ : state) {
        // Reader and file are made anew in each pass, so allocating and freeing the layers and
        // keys counts in the measured time.
        FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
        AnimFile file;
        AnimFile::read(reader, file);
        benchmark::DoNotOptimize(file.compositions.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(ReadCharacterAnimation);

void AcquireCachedAmongMany(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    ZipWriter zip;
    const std::vector<u8> small = [] {
        AnimFile f;
        f.compositions.allocate(1);
        f.compositions[0].layers.allocate(1);
        f.compositions[0].layers[0].keys.allocate(1);
        return writeAnimFile(f);
    }();
    for (int i = 0; i < files; ++i) zip.add("game/data/compress/xml_bin/anim" + std::to_string(i) + ".bin", small);
    // The process id keeps two runs at the same time from overwriting each other's archive.
    const std::string path = "/tmp/dravolin-anim-bench-" + std::to_string(getpid()) + ".bin";
    zip.write(path);
    setArchivePath(path);

    AnimCache cache;
    std::vector<std::string> names;
    for (int i = 0; i < files; ++i) {
        names.push_back("game/data/compress/xml_bin/anim" + std::to_string(i) + ".bin");
        // This first hold lasts through the timed loop, so the release there is never the file's
        // last.
        cache.acquire(names.back().c_str());
    }
    const std::string& last = names.back();
    for (auto _ : state) {
        const int slot = cache.acquire(last.c_str());
        cache.release(slot, last.c_str());
    }
    // Passing i as the slot relies on the empty cache having given out slots 0, 1, 2 and on in
    // acquire order.
    for (int i = 0; i < files; ++i) cache.release(i, names[i].c_str());
    closeArchive();
    freeSharedFileData();
    setArchivePath("data.bin");
    std::remove(path.c_str());
}
BENCHMARK(AcquireCachedAmongMany)->Arg(10)->Arg(200);

} // namespace

BENCHMARK_MAIN();
