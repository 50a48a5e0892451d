#include "engine/render/anim_cache.h"

#include <cstdio>

#include "engine/assets/reader.h"

AnimCache animCache;

AnimCache::~AnimCache() {
    // At exit only the array goes: entries still in use belong to sprites that may outlive
    // this object during static destruction.
    slots_.clear();
}

int AnimCache::acquire(const char* path) {
    int freeSlot = -1;
    for (int i = 0; i < slotCount(); ++i) {
        AnimCacheEntry* e = slots_[i];
        if (!e) {
            freeSlot = i; // the last free slot of the scan is taken
            continue;
        }
        if (e->path == path) {
            ++e->refcount;
            return i;
        }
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

    if (freeSlot >= 0) {
        slots_[freeSlot] = e;
        return freeSlot;
    }
    slots_.push_back(e);
    return slotCount() - 1;
}

void AnimCache::release(int index, const char* path) {
    AnimCacheEntry* e = entry(index);
    if (!e || e->path != path) return;
    if (--e->refcount == 0) {
        delete e;
        slots_[index] = nullptr;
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
