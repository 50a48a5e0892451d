// The animation cache: one parsed AnimFile per path, shared by every AESprite that plays it
// and counted by them. An entry lives from the first AESprite of its path to the destruction
// of the last one; freed slots are reused (the highest free one first), so slot indices stay
// small. Paths are compared byte for byte (case-sensitive) and found through a hash table.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/anim_file.h"

/// One cached file and the number of its users.
struct AnimCacheEntry {
    u32 refcount = 0;
    std::string path;
    AnimFile file;

    AnimCacheEntry() = default;
    // The file belongs to the slot; a copy would share nothing and count wrongly.
    AnimCacheEntry(const AnimCacheEntry&) = delete;
    AnimCacheEntry& operator=(const AnimCacheEntry&) = delete;
};

class AnimCache {
public:
    AnimCache() = default;
    ~AnimCache();
    AnimCache(const AnimCache&) = delete;
    AnimCache& operator=(const AnimCache&) = delete;

    /// The slot of `path`, its count raised by one; reads the file on first use. A file that
    /// is missing or damaged prints one console line, leaves no entry and gives -1.
    int acquire(const char* path);

    /// Lowers the count of slot `index` when it holds `path`; at 0 the entry is deleted and
    /// the slot becomes free. Anything else (-1, a foreign path) is ignored.
    void release(int index, const char* path);

    /// The entry in slot `index`, or null for a free or unknown slot.
    AnimCacheEntry* entry(int index);

    /// The file in slot `index`, or null.
    AnimFile* file(int index);

    /// The number of slots, free ones included.
    int slotCount() const { return static_cast<int>(slots_.size()); }

private:
    // Looks up a path given as a C string without making a string of it.
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };

    std::vector<AnimCacheEntry*> slots_;
    std::unordered_map<std::string, int, PathHash, std::equal_to<>> slotOfPath_;
    std::set<int> freeSlots_;
};

/// The one cache of the game.
extern AnimCache animCache;
