/*
 * Collects named members in memory and turns them into a zip archive with minizip. add checks each
 * name and stores the bytes; bytes() then runs minizip over the members, with the mem callbacks
 * standing in for file access on a vector. write() saves that result through a temporary file.
 * Refusals and write failures are kept in `error` and copied to the caller's `reason` when one is
 * given, while bytes() throws and write() turns the exception into such a reason.
 */
#include "tools/formats/zip_writer.h"

#include <zip.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/assets/archive.h"

namespace {

// The 1980-01-01 00:00 of DOS time, the earliest a zip can hold.
constexpr uLong kFixedDosDate = (0u << 25 | 1u << 21 | 1u << 16);

// minizip writes through these callbacks into one growing vector: it needs seeks to go back
// and fill in each local header once the member's CRC and sizes are known.
struct MemoryStream {
    std::vector<u8>* out = nullptr;
    // Shared by reads and writes, as with a single file pointer.
    u64 position = 0;
};

// The opaque pointer is already the MemoryStream set up in bytes(), so it serves as the open
// stream and the file name is ignored.
voidpf ZCALLBACK memOpen(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK memRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* s = static_cast<MemoryStream*>(stream);
    if (s->position >= s->out->size()) return 0;
    // A read near the end is cut short: at position 10 of 12 bytes, a request for 4 returns 2.
    const u64 n = std::min<u64>(size, s->out->size() - s->position);
    std::memcpy(buf, s->out->data() + s->position, n);
    s->position += n;
    return static_cast<uLong>(n);
}

uLong ZCALLBACK memWrite(voidpf, voidpf stream, const void* buf, uLong size) {
    auto* s = static_cast<MemoryStream*>(stream);
    // Grows only when the write passes the end, so going back to fill in a header overwrites in
    // place and keeps what follows.
    if (s->position + size > s->out->size()) s->out->resize(s->position + size);
    std::memcpy(s->out->data() + s->position, buf, size);
    s->position += size;
    return size;
}

ZPOS64_T ZCALLBACK memTell(voidpf, voidpf stream) { return static_cast<MemoryStream*>(stream)->position; }

// Returns 0 on success, as minizip expects; it moves the position without resizing the vector.
long ZCALLBACK memSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<MemoryStream*>(stream);
    u64 base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = s->position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = s->out->size(); break;
    default: return -1;
    }
    s->position = base + offset;
    return 0;
}

// Nothing to release: the vector and the stream belong to bytes().
int ZCALLBACK memClose(voidpf, voidpf) { return 0; }
int ZCALLBACK memError(voidpf, voidpf) { return 0; }

} // namespace

// Returns the first reason to refuse `name`; add takes an empty result as acceptance. The longest
// name allowed is 255 bytes.
std::string zipNameRefusal(std::string_view name) {
    if (name.empty()) return "empty member name";
    if (name.size() >= 256) return "member name of 256 bytes or more: " + std::string(name.substr(0, 40)) + "...";
    if (name.find('\\') != std::string_view::npos) return "backslash in member name: " + std::string(name);
    if (name.find("/..") != std::string_view::npos) return "\"/..\" in member name: " + std::string(name);
    return "";
}

// A refused member leaves the stored ones untouched.
bool ZipWriter::add(const std::string& name, std::vector<u8> bytes, bool deflate, std::string* reason) {
    std::string refusal = zipNameRefusal(name);
    // The same folding as the archive lookup: a clash here is one member there.
    const std::string lower = memberLookupKey(name);
    if (refusal.empty()) {
        auto it = lowerNames.find(lower);
        // The map keeps the spelling first added under each folded key, so the message can name
        // the earlier member.
        if (it != lowerNames.end()) refusal = "member name " + name + " clashes with " + it->second;
    }
    if (!refusal.empty()) {
        error = refusal;
        if (reason) *reason = refusal;
        return false;
    }
    // bytes() passes each size to minizip as a 32-bit count in a single write, and opens members
    // without zip64.
    if (bytes.size() >= 0xFFFFFFFFull) {
        error = "member larger than 4 GB: " + name;
        if (reason) *reason = error;
        return false;
    }
    lowerNames.emplace(lower, name);
    members.emplace(name, Entry{std::move(bytes), deflate});
    return true;
}

bool ZipWriter::addText(const std::string& name, std::string_view text, bool deflate, std::string* reason) {
    return add(name, std::vector<u8>(text.begin(), text.end()), deflate, reason);
}

std::vector<u8> ZipWriter::bytes() const {
    std::vector<u8> out;
    // minizip holds a pointer to this until zipClose, so it must outlive `zip`.
    MemoryStream stream{&out, 0};
    zlib_filefunc64_def io{};
    io.zopen64_file = memOpen;
    io.zread_file = memRead;
    io.zwrite_file = memWrite;
    io.ztell64_file = memTell;
    io.zseek64_file = memSeek;
    io.zclose_file = memClose;
    io.zerror_file = memError;
    io.opaque = &stream;

    zipFile zip = zipOpen2_64("data.bin", APPEND_STATUS_CREATE, nullptr, &io);
    if (!zip) throw std::runtime_error("zip: cannot start the archive");
    for (const auto& [name, entry] : members) {
        zip_fileinfo info{};
        // A fixed date keeps the time of the build out of the archive.
        info.dosDate = kFixedDosDate;
        const int method = entry.deflate ? Z_DEFLATED : 0;
        const int level = entry.deflate ? 9 : 0;
        int rc = zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, 0);
        // An empty member skips the write but still gets its header and directory entry.
        if (rc == ZIP_OK && !entry.bytes.empty())
            rc = zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
        if (rc == ZIP_OK) rc = zipCloseFileInZip(zip);
        if (rc != ZIP_OK) {
            // Closing here frees minizip's state before the throw; its result no longer matters.
            zipClose(zip, nullptr);
            throw std::runtime_error("zip: cannot write member " + name);
        }
    }
    // Closing writes the central directory, so `out` is a complete archive only after this
    // succeeds.
    if (zipClose(zip, nullptr) != ZIP_OK) throw std::runtime_error("zip: cannot finish the archive");
    return out;
}

bool ZipWriter::write(const std::string& path, std::string* reason) const {
    auto fail = [&](const std::string& why) {
        error = why;
        if (reason) *reason = why;
        return false;
    };
    std::vector<u8> data;
    try {
        data = bytes();
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // Writing beside the target and renaming at the end leaves an existing file at `path`
    // untouched if the write fails.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return fail("cannot create " + temporary);
        file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        file.close();
        // Checked after close, because buffered data may fail to reach the disk only then.
        if (!file) {
            std::remove(temporary.c_str());
            return fail("cannot write " + temporary);
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return fail("cannot rename " + temporary + " to " + path + ": " + ec.message());
    }
    return true;
}
