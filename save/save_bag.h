// The property bag: the one container behind every file the game writes (settings, profile
// saves, achievements, high scores). Four ordered maps keyed by the CRC-32 of a key name,
// stored in a fixed little-endian binary layout:
//
//   header (35 bytes): u32 22, "serialization::archive", u8 7 (library version),
//                      u8 4, u8 4, u8 4, u8 8 (sizes of int, long, float, double), i32 1
//   then intMap, intVectorMap, stringMap, stringVectorMap, each as
//     u8 0, u8 0 (class information), u32 entry count, u32 0 (item version), entries
//     in ascending key order; before a map's first entry u8 0, u8 0 (the pair's class)
//   entry: u32 key, then the value:
//     int            i32
//     int vector     [u8 0, u8 0 before the file's first one] u32 count, count x i32
//     string         u32 length, the bytes
//     string vector  [u8 0, u8 0 before the file's first one] u32 count, u32 0, strings
//
// Key names are never stored. Files are outside input: the decoder checks every count and
// length against the bytes left, and any fault gives four empty maps.
#pragma once

#include "engine/core/types.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class SaveBag {
public:
    struct LoadResult;

    std::map<u32, s32> intMap;
    std::map<u32, std::vector<s32>> intVectorMap;
    std::map<u32, std::string> stringMap;
    std::map<u32, std::vector<std::string>> stringVectorMap;

    SaveBag() = default;
    SaveBag(const SaveBag&) = default;
    virtual ~SaveBag() = default;

    /// Replaces each of the four maps with a copy of the other bag's.
    SaveBag& operator=(const SaveBag& other);

    /// The key of a name: standard CRC-32 (zlib's crc32) over its bytes; "" gives 0.
    static u32 keyOf(const std::string& name);

    /// The integer stored under the name; 0 when the bag lacks it.
    s32 getInt(const std::string& name) const;
    /// The string stored under the name; an empty string when the bag lacks it.
    const std::string& getString(const std::string& name) const;
    /// The integer vector stored under the name, or null when there is none of that type.
    const std::vector<s32>* findIntVector(const std::string& name) const;
    /// The string vector stored under the name, or null when there is none of that type.
    const std::vector<std::string>* findStringVector(const std::string& name) const;
    /// The integer vector stored under the name; empty when there is none of that type.
    const std::vector<s32>& getIntVector(const std::string& name) const;
    /// The string vector stored under the name; empty when there is none of that type.
    const std::vector<std::string>& getStringVector(const std::string& name) const;

    /// True when all four maps are empty.
    bool empty() const;
    /// True when the four maps hold the same entries.
    bool sameContents(const SaveBag& other) const;

    /// The bag in the file layout.
    std::vector<u8> toBytes() const;
    /// Fills the bag from a buffer in the file layout; on any fault the four maps end empty
    /// and the result is false. Bytes after the fourth map are ignored.
    bool fromBytes(const u8* data, std::size_t size);

    /// Reads a bag file. A file that cannot be opened prints "IOS Fail"; any fault gives an
    /// empty bag with loadFailed set.
    static LoadResult load(const std::filesystem::path& path);

    /// Writes the bag to "<path>.tmp" in the same folder, flushes it and renames it over the
    /// file, so a failed write leaves the old file as it was. Reports nothing; false on failure.
    bool writeFile(const std::filesystem::path& path) const;
};

struct SaveBag::LoadResult {
    SaveBag bag;
    bool loadFailed = true;
};

/// A bag that writes itself to its file when it is destroyed (exactly once).
class SaveBagWriter : public SaveBag {
public:
    /// An empty bag bound to the file it will write.
    explicit SaveBagWriter(const std::filesystem::path& path);
    SaveBagWriter(const SaveBagWriter&) = delete;
    SaveBagWriter& operator=(const SaveBagWriter&) = delete;
    /// Takes a copy of another bag's four maps; the path stays.
    using SaveBag::operator=;
    /// Writes the bag to its file; a failure leaves the old file and is not reported.
    ~SaveBagWriter() override;

    /// The file this writer writes.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
