// The particle systems of a busy level: 100 emitters of 500 particles each (the pool's and
// the emitter's limits). BM_ParticleUpdate runs one simulation step of every emitter (age,
// move and kill, refill by emission, distance sort): the goal is at most 1 ms per step on one
// core. BM_ParticlePlainPass reads and writes the same particles' bytes and nothing else, the
// floor of the step for this layout. BM_ParticleRender draws every emitter into the sprite
// batch and flushes it, ending with glFinish, and counts per render once warm the heap calls
// (the driver's included), the heap growth (goal: none) and the calls of the emitters' own
// part (goal: none); it needs an X display for the GL context and is left out without one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <SFML/OpenGL.hpp>
#include <SFML/Window.hpp>

#include "bench/heap_count.h"
#include "engine/render/gl_state.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"
#include "world/particles/particle_system.h"

namespace {

constexpr int kEmitters = 100;

// Full emitters: endless, emission far above what dies per step, so every step kills some
// particles and refills to 500.
std::vector<std::unique_ptr<HGE::hgeParticleSystem>> makeEmitters() {
    std::vector<std::unique_ptr<HGE::hgeParticleSystem>> out;
    for (int i = 0; i < kEmitters; ++i) {
        auto e = std::make_unique<HGE::hgeParticleSystem>(nullptr, nullptr, 20.0f);
        HGE::ParticleSystemInfo& d = e->info;
        d.emission = 20000;
        d.lifetime = -1;
        d.particleLifeMin = 0.5f;
        d.particleLifeMax = 1.5f;
        d.spread = 6.28f;
        d.speedMin = 0.5f;
        d.speedMax = 2.0f;
        d.gravityMin = -1;
        d.gravityMax = 1;
        d.radialAccelMin = -2;
        d.radialAccelMax = 2;
        d.tangentialAccelMin = -2;
        d.tangentialAccelMax = 2;
        d.sizeStart = 1;
        d.sizeEnd = 0.2f;
        d.sizeVariation = 0.5f;
        d.spinEnd = 3;
        d.colorStart[0] = d.colorStart[1] = d.colorStart[3] = 1;
        d.colorEnd[0] = 1;
        d.colorVariation = 0.2f;
        e->fireAt(100.0f + 8.0f * static_cast<float>(i), 300.0f + 3.0f * static_cast<float>(i % 10), 0);
        for (int s = 0; s < 30; ++s) e->updateStep(0.05f);
        out.push_back(std::move(e));
    }
    return out;
}

void BM_ParticleUpdate(benchmark::State& state) {
    auto emitters = makeEmitters();
    long particles = 0;
    for (auto _ : state) {
        for (auto& e : emitters) {
            e->updateStep(0.05f);
            particles += e->particlesAlive;
        }
    }
    state.counters["particles/step"] =
        benchmark::Counter(static_cast<double>(particles) / static_cast<double>(state.iterations()));
}

// The limit of the particles' layout: one pass over the same emitters that reads every live
// particle's 88 bytes and writes them back (each float plus a zero the compiler cannot see),
// the live block as one run of floats. BM_ParticleUpdate over this figure is how far the
// step is from the memory it moves.
void BM_ParticlePlainPass(benchmark::State& state) {
    auto emitters = makeEmitters();
    float zero = 0.0f;
    benchmark::DoNotOptimize(zero);
    long particles = 0;
    for (auto _ : state) {
        for (auto& e : emitters) {
            unsigned char* bytes = reinterpret_cast<unsigned char*>(e->particles());
            const size_t size = static_cast<size_t>(e->particlesAlive) * sizeof(HGE::hgeParticle);
            for (size_t at = 0; at < size; at += sizeof(float)) {
                float v;
                std::memcpy(&v, bytes + at, sizeof v);
                v += zero;
                std::memcpy(bytes + at, &v, sizeof v);
            }
            particles += e->particlesAlive;
        }
        benchmark::ClobberMemory();
    }
    state.counters["particles/step"] =
        benchmark::Counter(static_cast<double>(particles) / static_cast<double>(state.iterations()));
}

sf::Window* window = nullptr;

void BM_ParticleRender(benchmark::State& state) {
    if (!window) {
        state.SkipWithError("no X display (DISPLAY unset)");
        return;
    }
    window->setActive(true);
    GLState::forget();
    GLState::disableAll();
    GLState::enable(GL_TEXTURE_2D);
    GLState::enable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1024, 768, 0, -10000, 10000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    auto emitters = makeEmitters();
    // No such image: the table's striped stand-in is uploaded instead, which draws the same.
    const TexturePtr texture = getTexture("bench/particle");
    // Small quads (about 6 pixels), so llvmpipe's rasterising does not hide the emitters' work.
    for (auto& e : emitters) {
        e->texture = texture;
        for (int i = 0; i < e->particlesAlive; ++i) e->particles()[i].size = 0.1f;
    }
    auto batch = std::make_unique<SpriteBatch>();
    spriteBatch = batch.get();
    auto renderAll = [&] {
        for (auto& e : emitters) e->render();
        batch->flush();
        glFinish();
    };
    renderAll(); // warm: the driver has made what it keeps
    const HeapCount before = HeapCount::now();
    for (auto _ : state) renderAll();
    const HeapPerDraw heap(before, HeapCount::now(), static_cast<long>(state.iterations()));
    // The batch flushes whenever 2048 quads are in, so the driver's calls fall inside the
    // emitters' render: their own part is counted once more without a batch to fill.
    spriteBatch = nullptr;
    const HeapCount ownStart = HeapCount::now();
    for (auto& e : emitters) e->render();
    const HeapCount ownEnd = HeapCount::now();
    state.counters["allocs/render"] = heap.allocations;
    state.counters["emitter allocs/render"] = static_cast<double>(ownEnd.allocations - ownStart.allocations);
    state.counters["heap growth B/render"] = heap.growthBytes;
    spriteBatch = nullptr;
    for (auto& e : emitters) e->texture.reset();
}

// Repeated: the figure is the median of the runs, with their minimum beside it.
BENCHMARK(BM_ParticleUpdate)->Repetitions(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlePlainPass)->Repetitions(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleRender)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* display = std::getenv("DISPLAY");
    if (display && display[0]) {
        // One llvmpipe rasteriser thread unless the caller chose: the measure is one core.
        setenv("LP_NUM_THREADS", "0", 0);
        window = new sf::Window(sf::VideoMode(1024, 768), "Dravolin particle bench", sf::Style::None,
                                sf::ContextSettings(24, 8, 0));
        window->setVisible(false);
    }
    benchmark::RunSpecifiedBenchmarks();
    if (window) shutdownTextures();
    // The window stays: closing the last context unloads the GL driver mid-exit.
    return 0;
}
