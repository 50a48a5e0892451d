// Builds zip archives like data.bin over minizip's zip.h: stored and deflated members, written
// in name order with one fixed time stamp, so the same members always give the same bytes.
// Names the game's archive lookup could never find are refused when they are added.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"

/// Why the archive lookup could never find a member of this name, or "" when it could: a
/// backslash (lookups turn them into '/'), "/.." (lookups collapse it), 256 bytes or more,
/// an empty name.
std::string zipNameRefusal(std::string_view name);

class ZipWriter {
public:
    /// Adds one member (deflated or stored). Returns false, with the reason in `reason` (when
    /// given) and in lastError(), when the name is refused or another member has the same
    /// name apart from the case of ASCII letters.
    bool add(const std::string& name, std::vector<u8> bytes, bool deflate = true, std::string* reason = nullptr);
    /// Same as add, for text.
    bool addText(const std::string& name, std::string_view text, bool deflate = true, std::string* reason = nullptr);

    /// The archive's bytes: every member, sorted by name (byte order), fixed time stamps.
    /// Throws std::runtime_error when minizip fails.
    std::vector<u8> bytes() const;
    /// Writes the archive to `path` (through a temporary file beside it, renamed at the end,
    /// so a failed run never leaves half an archive). False with the reason when it fails.
    bool write(const std::string& path, std::string* reason = nullptr) const;

    /// The members added so far.
    size_t count() const { return members.size(); }
    /// The reason of the last refused add or failed write.
    const std::string& lastError() const { return error; }

private:
    struct Entry {
        std::vector<u8> bytes;
        bool deflate = true;
    };
    std::map<std::string, Entry> members;
    std::map<std::string, std::string> lowerNames; // lower-cased name -> name as added
    mutable std::string error;
};
