#include "engine/assets/archive.h"

#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>

FileData* sharedFileData = nullptr;

namespace {

/// An archive held in memory by its caller (setArchiveBytes).
struct MemoryArchive {
    const u8* data = nullptr;
    u64 size = 0;
};

/// One open stream over a MemoryArchive, with its read position.
struct MemoryStream {
    const MemoryArchive* archive;
    u64 at = 0;
};

// minizip's file functions over a buffer: reads and seeks stay inside it, writes fail.
voidpf memoryOpen(voidpf opaque, const void*, int) {
    return new MemoryStream{static_cast<const MemoryArchive*>(opaque)};
}

uLong memoryRead(voidpf, voidpf stream, void* buf, uLong size) {
    MemoryStream& s = *static_cast<MemoryStream*>(stream);
    const u64 n = std::min<u64>(size, s.archive->size - s.at);
    if (n) std::memcpy(buf, s.archive->data + s.at, static_cast<size_t>(n));
    s.at += n;
    return static_cast<uLong>(n);
}

uLong memoryWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T memoryTell(voidpf, voidpf stream) { return static_cast<MemoryStream*>(stream)->at; }

long memorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    MemoryStream& s = *static_cast<MemoryStream*>(stream);
    const u64 base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? s.at : s.archive->size;
    // A seek before the start or past the end fails, as fseek past a read-only file's end
    // leaves nothing to read.
    if (offset > s.archive->size - base) return -1;
    s.at = base + offset;
    return 0;
}

int memoryClose(voidpf, voidpf stream) {
    delete static_cast<MemoryStream*>(stream);
    return 0;
}

int memoryError(voidpf, voidpf) { return 0; }

zlib_filefunc64_def memoryFileFunctions(const MemoryArchive* archive) {
    zlib_filefunc64_def io{};
    io.zopen64_file = memoryOpen;
    io.zread_file = memoryRead;
    io.zwrite_file = memoryWrite;
    io.ztell64_file = memoryTell;
    io.zseek64_file = memorySeek;
    io.zclose_file = memoryClose;
    io.zerror_file = memoryError;
    io.opaque = const_cast<MemoryArchive*>(archive);
    return io;
}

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

    /// Opens the zip file at `path`, or `memory` when it is set; the reason when it fails.
    const char* open(const std::string& path, const MemoryArchive* memory) {
        if (memory) {
            fileSize = memory->size;
            if (fileSize == 0) return "empty";
            zlib_filefunc64_def io = memoryFileFunctions(memory);
            zip = unzOpen2_64(path.c_str(), &io);
        } else {
            std::error_code ec;
            fileSize = std::filesystem::file_size(path, ec);
            if (ec) return std::filesystem::exists(path, ec) ? "unreadable" : "missing";
            if (fileSize == 0) return "empty";
            zip = unzOpen64(path.c_str());
        }
        if (!zip) return "not a zip archive";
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
        return nullptr;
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
std::unique_ptr<MemoryArchive> memoryArchive;
std::unique_ptr<OpenArchive> archive;
// The reason last reported for the archive not opening, so a failing archive is named once
// and not again at every read that retries it.
const char* reportedFailure = nullptr;

OpenArchive* openArchive() {
    if (!archive) {
        auto a = std::make_unique<OpenArchive>();
        if (const char* reason = a->open(archivePath, memoryArchive.get())) {
            if (reason != reportedFailure) std::printf("Can't open archive: %s (%s)\n", archivePath.c_str(), reason);
            reportedFailure = reason;
            return nullptr;
        }
        reportedFailure = nullptr;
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
    memoryArchive.reset();
    reportedFailure = nullptr;
    archivePath = path;
}

void setArchiveBytes(const u8* data, u64 size, const std::string& name) {
    archive.reset();
    memoryArchive = std::make_unique<MemoryArchive>(MemoryArchive{data, data ? size : 0});
    reportedFailure = nullptr;
    archivePath = name;
}

void closeArchive() { archive.reset(); }
