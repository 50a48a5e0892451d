#include "engine/assets/archive.h"

#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>

FileData* sharedFileData = nullptr;

namespace {

// Longest member name the lookup can find (names of 256 bytes or more never match).
constexpr size_t kMaxNameLength = 255;

/// The open archive with an index of its central directory, built once when it opens.
struct OpenArchive {
    unzFile zip = nullptr;
    u64 fileSize = 0;
    std::unordered_map<std::string, unz64_file_pos> members; // lower-cased name -> entry

    ~OpenArchive() {
        if (zip) unzClose(zip);
    }

    bool open(const std::string& path) {
        std::error_code ec;
        fileSize = std::filesystem::file_size(path, ec);
        if (ec) return false;
        zip = unzOpen64(path.c_str());
        if (!zip) return false;
        char name[kMaxNameLength + 2];
        for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
            unz_file_info64 info{};
            if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) continue;
            if (info.size_filename > kMaxNameLength) continue;
            unz64_file_pos pos{};
            if (unzGetFilePos64(zip, &pos) != UNZ_OK) continue;
            // The first member of a name wins, as a directory scan would find it.
            members.emplace(memberLookupKey(std::string_view(name, info.size_filename)), pos);
        }
        return true;
    }
};

// The sizes in the directory are outside data: before the buffer is allocated they must fit
// the archive file (deflate expands at most about 1032 to 1, a stored member not at all).
bool plausibleMemberSize(u64 method, u64 compressed, u64 uncompressed, u64 archiveSize) {
    if (uncompressed >= 0xFFFFFFFFull || compressed > archiveSize) return false;
    if (method == 0) return uncompressed == compressed;
    return uncompressed <= compressed * 1032 + 1024;
}

std::string archivePath = "data.bin";
std::unique_ptr<OpenArchive> archive;

OpenArchive* openArchive() {
    if (!archive) {
        auto a = std::make_unique<OpenArchive>();
        if (!a->open(archivePath)) return nullptr;
        archive = std::move(a);
    }
    return archive.get();
}

} // namespace

std::string memberLookupKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

void FileData::release() {
    delete[] data;
    data = nullptr;
    size = 0;
}

std::string normalizePath(const std::string& name) {
    std::string s = name;
    for (char& c : s) {
        if (c == '\\') c = '/';
    }
    for (size_t p = s.find("/.."); p != std::string::npos; p = s.find("/..")) {
        const size_t q = p == 0 ? std::string::npos : s.rfind('/', p - 1);
        // Without a '/' before it the first component is the parent: it goes with the "/..".
        const size_t keep = q == std::string::npos ? 0 : q;
        size_t rest = p + 3;
        if (q == std::string::npos && rest < s.size() && s[rest] == '/') ++rest;
        s = s.substr(0, keep) + s.substr(rest);
    }
    return s;
}

u8* readArchiveFile(const std::string& name, u32& size) {
    OpenArchive* a = openArchive();
    if (!a) return nullptr;
    const std::string path = normalizePath(name);
    if (path.size() > kMaxNameLength) return nullptr;
    auto it = a->members.find(memberLookupKey(path));
    if (it == a->members.end()) return nullptr;
    unz64_file_pos pos = it->second;
    if (unzGoToFilePos64(a->zip, &pos) != UNZ_OK) return nullptr;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(a->zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return nullptr;
    if (!plausibleMemberSize(info.compression_method, info.compressed_size, info.uncompressed_size, a->fileSize))
        return nullptr;
    const u32 n = static_cast<u32>(info.uncompressed_size);
    if (unzOpenCurrentFile(a->zip) != UNZ_OK) return nullptr;
    std::unique_ptr<u8[]> buffer(new (std::nothrow) u8[static_cast<size_t>(n) + 1]);
    if (!buffer) {
        unzCloseCurrentFile(a->zip);
        return nullptr;
    }
    // A member counts as read only when it inflated to its full size and its CRC matched.
    u32 got = 0;
    while (got < n) {
        const unsigned chunk = static_cast<unsigned>(std::min<u32>(n - got, 1u << 30));
        const int r = unzReadCurrentFile(a->zip, buffer.get() + got, chunk);
        if (r <= 0) break;
        got += static_cast<u32>(r);
    }
    const int closed = unzCloseCurrentFile(a->zip);
    if (got != n || closed != UNZ_OK) return nullptr;
    buffer[n] = 0;
    size = n;
    return buffer.release();
}

u8* loadArchiveFile(const std::string& name, u32& size) {
    u8* data = readArchiveFile(name, size);
    if (!data) std::printf("Can't open file: %s\n", name.c_str());
    return data;
}

u8* getFileData(const char* name) {
    if (!sharedFileData) sharedFileData = new FileData;
    if (name[0] == '.' && name[1] == '/') name += 2;
    sharedFileData->release();
    u32 size = 0;
    sharedFileData->data = loadArchiveFile(name, size);
    sharedFileData->size = sharedFileData->data ? size : 0;
    return sharedFileData->data;
}

void freeSharedFileData() {
    if (!sharedFileData) return;
    sharedFileData->release();
    delete sharedFileData;
    sharedFileData = nullptr;
}

void setArchivePath(const std::string& path) {
    archive.reset();
    archivePath = path;
}

void closeArchive() { archive.reset(); }
