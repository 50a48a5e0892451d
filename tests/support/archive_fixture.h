// Test helpers for code that reads the data archive: a temporary folder that removes itself,
// and a fixture that writes a small data.bin into one, points the game's archive at it, and
// puts the game back on the real "data.bin" afterwards.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"

/// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder.
    const std::filesystem::path& path() const { return root; }
    /// The path of `name` inside the folder (not created).
    std::filesystem::path file(std::string_view name) const { return root / name; }
    /// Writes `bytes` to `name` inside the folder (folders on the way are made) and returns its path.
    std::filesystem::path writeFile(std::string_view name, const std::vector<u8>& bytes) const;
    /// Same for text.
    std::filesystem::path writeFile(std::string_view name, std::string_view text) const;

private:
    std::filesystem::path root;
};

/// The bytes of a text, for member maps.
std::vector<u8> bytesOf(std::string_view text);

/// The whole file at `path` (an archive, a written picture); empty when it cannot be read.
std::vector<u8> fileBytes(const std::filesystem::path& path);

/// True when the archive the game reads holds `member`.
bool archiveHas(const std::string& member);

/// The bytes of `member` in the archive the game reads; empty when it is missing.
std::vector<u8> archiveBytes(const std::string& member);

/// A data.bin of the test's own. Members are gathered with add/addText (or given whole to
/// write), then write() builds the archive in the temporary folder and makes the game read it
/// (setArchivePath). The destructor closes the archive, frees the shared file buffer and points
/// the game back at "data.bin".
class ArchiveFixture {
public:
    ArchiveFixture();
    ~ArchiveFixture();
    ArchiveFixture(const ArchiveFixture&) = delete;
    ArchiveFixture& operator=(const ArchiveFixture&) = delete;

    /// Queues a member for the next write(); a later add of the same name replaces it.
    void add(const std::string& name, std::vector<u8> bytes, bool deflate = true);
    /// Queues a text member.
    void addText(const std::string& name, std::string_view text, bool deflate = true);

    /// Writes the queued members into the archive and points the game at it; fails the test
    /// (ADD_FAILURE) for a name the zip writer refuses. Returns the archive's path.
    std::filesystem::path write();
    /// Writes exactly `members` (deflated, except the names in `stored`) and points the game at it.
    std::filesystem::path write(const std::map<std::string, std::vector<u8>>& members,
                                const std::set<std::string>& stored = {});

    /// Points the game at the archive path without writing it (a missing archive).
    void useWithoutWriting();

    /// The archive's path (in the temporary folder; it may not exist yet).
    const std::filesystem::path& archivePath() const { return path; }
    /// The temporary folder.
    const TempDir& dir() const { return folder; }

private:
    struct Pending {
        std::vector<u8> bytes;
        bool deflate = true;
    };
    TempDir folder;
    std::filesystem::path path;
    std::map<std::string, Pending> pending;
};
