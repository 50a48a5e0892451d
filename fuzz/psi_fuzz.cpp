// Feeds damaged particle definitions to the .psi reader, then runs what it read: an emitter
// with that head and clip polygon steps a few times and its particles are clipped and
// coloured as drawing would. A damaged file may give any numbers; anything but a clean return
// (a crash, a read past the end, an out-of-range conversion, a hang) is a fault. The input is
// the file itself or patches to a valid one (fuzz_input.h), so the chunk counts are reached
// at once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "tools/formats/psi_writer.h"
#include "world/particles/particle_system.h"

namespace {

std::vector<u8> validFile() {
    HGE::ParticleSystemInfo info{};
    info.emission = 200;
    info.lifetime = 0.3f;
    info.particleLifeMin = 0.1f;
    info.particleLifeMax = 0.4f;
    info.spread = 6;
    info.speedMax = 3;
    info.sizeStart = 1;
    info.colorStart[0] = info.colorStart[3] = 1;
    PsiWriter w(info);
    w.additive(1);
    w.location(5, 6);
    w.clipPolygon({{-50, -50, 0}, {50, -50, 0}, {0, 50, 0}});
    w.skipped({1, 2, 3, 4, 5, 6, 7});
    w.path({{1, 2, 3}});
    w.pathValues(0.5f, 1);
    w.byte(9);
    return w.take();
}

void runOnce(const u8* data, size_t size) {
    HGE::ParticleFile file;
    if (HGE::readParticleFile(data, size, file) == HGE::ParticleFileRead::Missing) return;
    static HGE::hgeParticleSystem* emitter = nullptr;
    if (!emitter) emitter = new HGE::hgeParticleSystem(nullptr, nullptr, 20.0f);
    HGE::hgeParticleSystem& e = *emitter;
    e.particlesAlive = 0;
    e.emissionResidue = 0;
    e.info = file.info;
    e.additive = file.additive;
    e.clipPolygon = file.clipPoints;
    e.fireAt(file.locationX, file.locationY, 0);
    for (int step = 0; step < 4; ++step) {
        e.update(0.05f);
        e.moveTo(file.locationX + static_cast<float>(step), file.locationY, 1, step & 1);
    }
    std::vector<vec3> closed = e.clipPolygon;
    if (!closed.empty()) closed.push_back(closed.front());
    volatile u32 sink = 0;
    for (int i = 0; i < e.particlesAlive; ++i) {
        const HGE::hgeParticle& p = e.particles()[i];
        sink = sink + HGE::insideClipPolygon(closed, p.x, p.y) + HGE::packParticleColor(p.color);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<u8> valid = validFile();
    const fuzz::FuzzInput file(data, size, valid);
    if (file) runOnce(file.data(), file.size());
    return 0;
}
