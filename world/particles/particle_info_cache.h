// The particle-definition cache: every .psi file read so far, by its path exactly as it was
// passed, so that a definition is read from the archive once per level. Only the head and the
// additive flag are kept; a cached load applies nothing else of the file. The game context's
// destructor empties it, so the next level reads each definition again. Main thread only.
#pragma once

#include <cstddef>
#include <string>

#include "world/particles/particle_system.h"

namespace ParticleInfoCache {

/// What a cached definition holds.
struct Record {
    HGE::ParticleSystemInfo info{};
    bool additive = false;
};

/// The record of `path` (compared exactly), or null.
const Record* find(const std::string& path);
/// Stores (or replaces) the record of `path`.
void store(const std::string& path, const HGE::ParticleSystemInfo& info, bool additive);
/// Deletes every record.
void clear();
/// Number of cached definitions.
size_t size();

} // namespace ParticleInfoCache
