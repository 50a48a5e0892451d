/*
 * Gives tests a temporary folder and a data archive of their own inside it. Members are queued by
 * name, write() builds the zip and points the game's global archive path at it, and the destructor
 * undoes that. The path is shared by the whole process, so two fixtures alive together would
 * redirect each other.
 */
#include "tests/support/archive_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/assets/archive.h"
#include "tools/formats/zip_writer.h"

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dravolin-test-XXXXXX").string();
    // mkdtemp makes the folder and replaces the six X characters in place, so the buffer must be
    // writable.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    root = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form reports a failed removal without throwing, which in a destructor would
    // end the program.
    std::filesystem::remove_all(root, ec);
}

std::filesystem::path TempDir::writeFile(std::string_view name, const std::vector<u8>& bytes) const {
    const std::filesystem::path target = root / name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + target.string());
    return target;
}

std::filesystem::path TempDir::writeFile(std::string_view name, std::string_view text) const {
    return writeFile(name, bytesOf(text));
}

std::vector<u8> bytesOf(std::string_view text) { return std::vector<u8>(text.begin(), text.end()); }

std::vector<u8> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

bool archiveHas(const std::string& member) {
    u32 size = 0;
    // The buffer belongs to the caller and is null for a missing member, which delete[] accepts.
    u8* bytes = readArchiveFile(member, size);
    delete[] bytes;
    return bytes != nullptr;
}

std::vector<u8> archiveBytes(const std::string& member) {
    u32 size = 0;
    u8* bytes = readArchiveFile(member, size);
    std::vector<u8> out;
    if (bytes) out.assign(bytes, bytes + size);
    delete[] bytes;
    return out;
}

// folder is declared before path, so it already exists when path is built from it.
ArchiveFixture::ArchiveFixture() : path(folder.file("data.bin")) {}

ArchiveFixture::~ArchiveFixture() {
    // Runs before the members are destroyed, so the archive is closed before its folder is
    // removed.
    closeArchive();
    freeSharedFileData();
    setArchivePath("data.bin");
}

void ArchiveFixture::add(const std::string& name, std::vector<u8> bytes, bool deflate) {
    pending[name] = Pending{std::move(bytes), deflate};
}

void ArchiveFixture::addText(const std::string& name, std::string_view text, bool deflate) {
    add(name, bytesOf(text), deflate);
}

// The queue is kept afterwards, so a second call writes the earlier members again along with new
// ones. A refused member fails the test, but the rest are still written.
std::filesystem::path ArchiveFixture::write() {
    ZipWriter zip;
    for (const auto& [name, member] : pending) {
        std::string reason;
        if (!zip.add(name, member.bytes, member.deflate, &reason)) ADD_FAILURE() << "member refused: " << reason;
    }
    std::string reason;
    // The open archive is closed first: a handle on the previous file must not outlive it.
    closeArchive();
    if (!zip.write(path.string(), &reason)) ADD_FAILURE() << "archive not written: " << reason;
    setArchivePath(path.string());
    return path;
}

std::filesystem::path ArchiveFixture::write(const std::map<std::string, std::vector<u8>>& members,
                                            const std::set<std::string>& stored) {
    pending.clear();
    for (const auto& [name, bytes] : members) add(name, bytes, stored.count(name) == 0);
    return write();
}

void ArchiveFixture::useWithoutWriting() {
    closeArchive();
    setArchivePath(path.string());
}
