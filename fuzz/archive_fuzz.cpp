// Opens damaged archives as data.bin and reads every member the directory names, plus a few
// fixed names: a damaged archive must give null (and the console line), never a crash or an
// allocation the file could not back. An input that starts with "PK" is the archive itself;
// any other input is a list of (offset, byte) patches to a small valid archive, so the
// fuzzer reaches the member headers without having to find the zip layout first.
#include <unistd.h>
#include <unzip.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "tools/formats/zip_writer.h"

namespace {

std::string scratchPath;
std::vector<u8> baseArchive;

void removeScratch() { std::remove(scratchPath.c_str()); }

std::vector<std::string> memberNames(const std::string& path) {
    std::vector<std::string> names;
    unzFile zip = unzOpen64(path.c_str());
    if (!zip) return names;
    char name[300];
    int rc = unzGoToFirstFile(zip);
    for (int i = 0; rc == UNZ_OK && i < 64; ++i, rc = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK)
            names.emplace_back(name, info.size_filename < sizeof name ? info.size_filename : sizeof name - 1);
    }
    unzClose(zip);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The console lines of failed reads would flood the fuzzer's output.
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    scratchPath = "/tmp/dravolin-archive-fuzz-" + std::to_string(getpid()) + ".bin";
    std::atexit(removeScratch);
    ZipWriter zip;
    zip.addText("a", "first member, deflated, first member, deflated");
    zip.addText("game/icon.png", "stored bytes", false);
    zip.add("game/empty", {});
    baseArchive = zip.bytes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = scratchPath;
    std::vector<u8> archive;
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
        archive.assign(data, data + size);
    } else {
        archive = baseArchive;
        for (size_t i = 0; i + 2 < size; i += 3) archive[((data[i] << 8) | data[i + 1]) % archive.size()] = data[i + 2];
    }
    closeArchive();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(archive.data(), 1, archive.size(), file);
    std::fclose(file);
    setArchivePath(path);

    std::vector<std::string> names = memberNames(path);
    names.push_back("a");
    names.push_back("game/icon.png");
    for (const std::string& name : names) {
        u32 length = 0;
        u8* bytes = readArchiveFile(name, length);
        if (bytes && bytes[length] != 0) __builtin_trap();
        delete[] bytes;
        getFileData(name.c_str());
    }
    closeArchive();
    freeSharedFileData();
    return 0;
}
