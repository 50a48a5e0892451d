// Member reads from an archive of many members: the lookup goes through the index built
// when the archive opens, so a read costs the same wherever the member sits.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/assets/archive.h"
#include "tools/formats/zip_writer.h"

namespace {

std::string buildArchive(int members) {
    ZipWriter zip;
    for (int i = 0; i < members; ++i)
        zip.addText("game/data/members/member" + std::to_string(i) + ".txt", std::string(200, 'a' + i % 26));
    const std::string path = "/tmp/dravolin-archive-bench-" + std::to_string(getpid()) + ".bin";
    zip.write(path);
    return path;
}

void ReadLastOfManyMembers(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    const std::string path = buildArchive(members);
    setArchivePath(path);
    const std::string name = "GAME/DATA/MEMBERS/MEMBER" + std::to_string(members - 1) + ".TXT";
    for (auto _ : state) {
        u32 size = 0;
        u8* data = readArchiveFile(name, size);
        benchmark::DoNotOptimize(data);
        delete[] data;
    }
    closeArchive();
    setArchivePath("data.bin");
    std::remove(path.c_str());
}
BENCHMARK(ReadLastOfManyMembers)->Arg(10)->Arg(3000);

} // namespace

BENCHMARK_MAIN();
