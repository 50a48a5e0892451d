#include "engine/render/anim_cache.h"

#include <cstdio>

#include "engine/assets/reader.h"

AnimCache animCache;

AnimCache::~AnimCache() {
    // At exit only the array goes: entries still in use belong to sprites that may outlive
    // this object during static destruction.
    slots_.clear();
    slotOfPath_.clear();
    freeSlots_.clear();
}

int AnimCache::acquire(const char* path) {
    if (const auto found = slotOfPath_.find(std::string_view(path)); found != slotOfPath_.end()) {
        ++slots_[found->second]->refcount;
        return found->second;
    }

    auto* e = new AnimCacheEntry;
    e->refcount = 1;
    e->path = path;
    try {
        FS::ReaderFile reader(path);
        AnimFile::read(reader, e->file);
    } catch (const char* error) {
        std::printf("Can't read animation '%s': %s\n", path, error);
        delete e;
        return -1;
    }

    int slot;
    if (!freeSlots_.empty()) {
        // The highest free slot is taken, as a scan keeping the last free slot it met would.
        slot = *freeSlots_.rbegin();
        freeSlots_.erase(slot);
        slots_[slot] = e;
    } else {
        slots_.push_back(e);
        slot = slotCount() - 1;
    }
    slotOfPath_.emplace(e->path, slot);
    return slot;
}

void AnimCache::release(int index, const char* path) {
    AnimCacheEntry* e = entry(index);
    if (!e || e->path != path) return;
    if (--e->refcount == 0) {
        slotOfPath_.erase(e->path);
        delete e;
        slots_[index] = nullptr;
        freeSlots_.insert(index);
    }
}

AnimCacheEntry* AnimCache::entry(int index) {
    if (index < 0 || index >= slotCount()) return nullptr;
    return slots_[index];
}

AnimFile* AnimCache::file(int index) {
    AnimCacheEntry* e = entry(index);
    return e ? &e->file : nullptr;
}
