/*
 * Keeps definitions in a map from exact path to a heap record, which store fills, find reads and
 * clear empties.
 */
#include "world/particles/particle_info_cache.h"

#include <map>
#include <memory>

namespace ParticleInfoCache {

namespace {

std::map<std::string, std::unique_ptr<Record>>& records() {
    static std::map<std::string, std::unique_ptr<Record>> map;
    return map;
}

} // namespace

const Record* find(const std::string& path) {
    auto it = records().find(path);
    return it == records().end() ? nullptr : it->second.get();
}

void store(const std::string& path, const HGE::ParticleSystemInfo& info, bool additive) {
    auto record = std::make_unique<Record>();
    record->info = info;
    record->additive = additive;
    // Replacing a path's record deletes the old one, so a pointer that find returned for it
    // earlier is no longer valid.
    records()[path] = std::move(record);
}

void clear() { records().clear(); }

size_t size() { return records().size(); }

} // namespace ParticleInfoCache
