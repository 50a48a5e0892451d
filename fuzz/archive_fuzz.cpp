// Opens damaged archives as data.bin, from memory as setArchiveBytes holds them, and reads
// every member the directory names plus a few fixed names: a damaged archive must give null
// (and the console line), never a crash or an allocation the file could not back. The input
// is the archive itself or patches to a small valid one (fuzz_input.h), so the fuzzer
// reaches the member headers without having to find the zip layout first.
#include <unzip.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "fuzz/fuzz_input.h"
#include "tools/formats/zip_writer.h"

namespace {

struct Bytes {
    const u8* data;
    size_t size;
};

// minizip's stdio functions, over a stream that fmemopen makes of the input.
voidpf openInMemory(voidpf opaque, const void*, int) {
    const Bytes& b = *static_cast<const Bytes*>(opaque);
    return fmemopen(const_cast<u8*>(b.data), b.size, "rb");
}

// The names in the archive's directory, as a second reader of the zip layout lists them.
std::vector<std::string> memberNames(const u8* data, size_t size) {
    std::vector<std::string> names;
    if (size == 0) return names;
    Bytes bytes{data, size};
    zlib_filefunc64_def io;
    fill_fopen64_filefunc(&io);
    io.zopen64_file = openInMemory;
    io.opaque = &bytes;
    unzFile zip = unzOpen2_64("", &io);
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

std::vector<u8> validArchive() {
    ZipWriter zip;
    zip.addText("a", "first member, deflated, first member, deflated");
    zip.addText("game/icon.png", "stored bytes", false);
    zip.add("game/empty", {});
    return zip.bytes();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The console lines of failed reads would flood the fuzzer's output.
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<u8> valid = validArchive();
    const fuzz::FuzzInput file(data, size, valid);
    if (!file) return 0;
    setArchiveBytes(file.data(), file.size(), "data.bin");

    std::vector<std::string> names = memberNames(file.data(), file.size());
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
