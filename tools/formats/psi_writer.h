// Writes particle definitions (".psi"), the mirror of HGE::readParticleFile: the 128-byte
// head as stored (little-endian), then tagged chunks in the order they are added. Tests use
// the chunk calls directly to build files in any order, unknown tags included; the packer
// writes a whole ParticleFile.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/types.h"
#include "world/particles/particle_system.h"

class PsiWriter {
public:
    /// Starts the file with `info` as its head.
    explicit PsiWriter(const HGE::ParticleSystemInfo& info);

    /// Tag 0: the additive flag byte.
    void additive(u8 flag);
    /// Tag 1: the emitter location.
    void location(float x, float y);
    /// Tag 2 with `skipped` bytes after it (the reader skips 4 plus the last list's count).
    void skipped(const std::vector<u8>& skipped);
    /// Tag 3: clip polygon points.
    void clipPolygon(const std::vector<vec3>& points);
    /// Tag 4: emitter path points.
    void path(const std::vector<vec3>& points);
    /// Tag 3 or 4 with a count of its own (which may disagree with the points given).
    void pointList(u8 tag, u32 count, const std::vector<vec3>& points);
    /// Tag 5: path step time and mode.
    void pathValues(float stepTime, u32 mode);
    /// Any byte, as a tag without data or as loose data.
    void byte(u8 value);

    /// The bytes written so far.
    const std::vector<u8>& bytes() const { return out; }
    /// Hands the bytes over.
    std::vector<u8> take() { return std::move(out); }

private:
    void f32(float v);
    void u32le(u32 v);
    std::vector<u8> out;
};

/// The whole file for `file`: head, tag 0 when additive, tag 1 when it has a location, tags 3
/// and 4 for non-empty lists, tag 5 when it has path values.
std::vector<u8> writeParticleFile(const HGE::ParticleFile& file);
