/*
 * Builds a particle file in one growing byte vector. The constructor lays down the fixed head,
 * each chunk call appends a tag and its data, and writeParticleFile runs the calls a whole
 * ParticleFile needs. Nothing is sorted or checked, so the order of calls is the order in the
 * file.
 */
#include "tools/formats/psi_writer.h"

#include <bit>
#include <cstring>

// The struct's memory is the file's head byte for byte, so changing its fields or padding changes
// the format.
PsiWriter::PsiWriter(const HGE::ParticleSystemInfo& info) {
    static_assert(std::endian::native == std::endian::little, "the head is written as stored");
    out.resize(sizeof info);
    std::memcpy(out.data(), &info, sizeof info);
}

void PsiWriter::u32le(u32 v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(v >> (8 * i)));
}

void PsiWriter::f32(float v) { u32le(std::bit_cast<u32>(v)); }

void PsiWriter::additive(u8 flag) {
    out.push_back(HGE::kChunkAdditive);
    out.push_back(flag);
}

void PsiWriter::location(float x, float y) {
    out.push_back(HGE::kChunkLocation);
    f32(x);
    f32(y);
}

void PsiWriter::skipped(const std::vector<u8>& bytes) {
    out.push_back(HGE::kChunkSkipped);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// `count` is written as given while all points follow: two points with count 2 take 1 + 4 + 24 =
// 29 bytes.
void PsiWriter::pointList(u8 tag, u32 count, const std::vector<vec3>& points) {
    out.push_back(tag);
    u32le(count);
    for (const vec3& p : points) {
        f32(p.x);
        f32(p.y);
        f32(p.z);
    }
}

void PsiWriter::clipPolygon(const std::vector<vec3>& points) {
    pointList(HGE::kChunkClipPolygon, static_cast<u32>(points.size()), points);
}

void PsiWriter::path(const std::vector<vec3>& points) {
    pointList(HGE::kChunkPath, static_cast<u32>(points.size()), points);
}

void PsiWriter::pathValues(float stepTime, u32 mode) {
    out.push_back(HGE::kChunkPathValues);
    f32(stepTime);
    u32le(mode);
}

void PsiWriter::byte(u8 value) { out.push_back(value); }

// Absent parts leave no chunk at all.
std::vector<u8> writeParticleFile(const HGE::ParticleFile& file) {
    PsiWriter w(file.info);
    if (file.additive) w.additive(1);
    if (file.hasLocation) w.location(file.locationX, file.locationY);
    if (!file.clipPoints.empty()) w.clipPolygon(file.clipPoints);
    if (!file.pathPoints.empty()) w.path(file.pathPoints);
    if (file.hasPathValues) w.pathValues(file.pathStepTime, static_cast<u32>(file.pathMode));
    return w.take();
}
