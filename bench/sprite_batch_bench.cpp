// The sprite batch against SFML's own vertex-array path, in one run over the same quads:
// N textured 16-pixel quads submitted and drawn per iteration (N = 500, 2000, 8000), each side
// ending with glFinish so the driver's work is counted. The repetitions alternate (batch,
// VertexArray, batch, ...) so drift on a shared machine reaches both sides alike; per N it
// prints the minimum and median time of each side and the batch's speed-up over SFML's
// (goal: at least 1.25 at N = 2000 and 8000), and each run counts the heap calls and growth
// per draw once warm, the driver's included (goal: no growth).
// Needs an X display for the GL context; without one it says so and measures nothing.
// Under Mesa's llvmpipe the drawing itself dominates both sides: the same pairs run again
// "unfilled", with a one-pixel scissor box that leaves the rasteriser almost nothing to fill,
// which shows what each path costs before the pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include "bench/heap_count.h"
#include "engine/render/gl_state.h"
#include "engine/render/sprite_batch.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kTextureSize = 32;

sf::RenderWindow* window = nullptr;
sf::Texture* sfmlTexture = nullptr;
SpriteBatch* batch = nullptr;

// Quad i: a 16-pixel square spread over the screen, sampling the whole texture.
struct QuadPlace {
    float x, y;
};

QuadPlace place(int i) {
    return {static_cast<float>((i * 37) % (kWidth - 16)), static_cast<float>((i * 53) % (kHeight - 16))};
}

void setupBatchState() {
    window->setActive(true);
    GLState::forget();
    GLState::disableAll();
    GLState::enable(GL_TEXTURE_2D);
    GLState::enable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, kHeight, 0, -10000, 10000);
    // SFML's draws leave a texture matrix for their pixel coordinates.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Runs `draw` once to warm up, then per iteration, and records the heap per draw.
template <class Draw>
void measure(benchmark::State& state, int n, Draw draw) {
    draw();
    const HeapCount before = HeapCount::now();
    for (auto _ : state) draw();
    const HeapPerDraw heap(before, HeapCount::now(), static_cast<long>(state.iterations()));
    state.counters["allocs/draw"] = heap.allocations;
    state.counters["heap growth B/draw"] = heap.growthBytes;
    state.SetItemsProcessed(state.iterations() * n);
}

// The scissor box of the unfilled runs: one pixel, so the quads are set up but not filled.
void clipToOnePixel(bool on) {
    if (on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void runBatch(benchmark::State& state, bool unfilled) {
    const int n = static_cast<int>(state.range(0));
    std::vector<TexturedVertex> quads(static_cast<size_t>(n) * 4);
    for (int i = 0; i < n; ++i) {
        const QuadPlace p = place(i);
        TexturedVertex* q = &quads[static_cast<size_t>(i) * 4];
        q[0] = {0, 1, 255, 255, 255, 255, p.x, p.y + 16, 0};
        q[1] = {1, 1, 255, 255, 255, 255, p.x + 16, p.y + 16, 0};
        q[2] = {1, 0, 255, 255, 255, 255, p.x + 16, p.y, 0};
        q[3] = {0, 0, 255, 255, 255, 255, p.x, p.y, 0};
    }
    setupBatchState();
    const GLuint texture = sfmlTexture->getNativeHandle();
    // Interface quads: no depth or alpha test, as SFML draws.
    const u32 quadState = kQuadNoDepthTest | kQuadNoAlphaTest;
    clipToOnePixel(unfilled);
    measure(state, n, [&] {
        for (int i = 0; i < n; ++i) batch->addQuad(texture, &quads[static_cast<size_t>(i) * 4], quadState);
        batch->flush();
        glFinish();
    });
    clipToOnePixel(false);
}

void runVertexArray(benchmark::State& state, bool unfilled) {
    const int n = static_cast<int>(state.range(0));
    std::vector<sf::Vertex> source(static_cast<size_t>(n) * 6);
    const float t = static_cast<float>(kTextureSize);
    for (int i = 0; i < n; ++i) {
        const QuadPlace p = place(i);
        const sf::Vertex a({p.x, p.y + 16}, {0, t}), b({p.x + 16, p.y + 16}, {t, t}), c({p.x + 16, p.y}, {t, 0}),
            d({p.x, p.y}, {0, 0});
        sf::Vertex* v = &source[static_cast<size_t>(i) * 6];
        v[0] = d, v[1] = a, v[2] = b, v[3] = d, v[4] = b, v[5] = c;
    }
    window->setActive(true);
    window->resetGLStates();
    sf::VertexArray array(sf::Triangles);
    sf::RenderStates states(sfmlTexture);
    clipToOnePixel(unfilled);
    measure(state, n, [&] {
        array.clear();
        for (const sf::Vertex& v : source) array.append(v);
        window->draw(array, states);
        glFinish();
    });
    clipToOnePixel(false);
}

void BM_SpriteBatch(benchmark::State& state) { runBatch(state, false); }
void BM_SfmlVertexArray(benchmark::State& state) { runVertexArray(state, false); }
void BM_SpriteBatchUnfilled(benchmark::State& state) { runBatch(state, true); }
void BM_SfmlVertexArrayUnfilled(benchmark::State& state) { runVertexArray(state, true); }

constexpr int kRounds = 7;
constexpr int kSizes[] = {500, 2000, 8000};

// Each round runs both sides once per N, batch first, filled and then unfilled; the reporter
// pairs them up.
void registerInterleaved() {
    for (int round = 0; round < kRounds; ++round) {
        for (const int n : kSizes) {
            benchmark::RegisterBenchmark("BM_SpriteBatch", BM_SpriteBatch)->Arg(n)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("BM_SfmlVertexArray", BM_SfmlVertexArray)
                ->Arg(n)
                ->Unit(benchmark::kMicrosecond);
        }
        for (const int n : kSizes) {
            benchmark::RegisterBenchmark("BM_SpriteBatchUnfilled", BM_SpriteBatchUnfilled)
                ->Arg(n)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("BM_SfmlVertexArrayUnfilled", BM_SfmlVertexArrayUnfilled)
                ->Arg(n)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

// Keeps every run's time per iteration so min and median can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            times[run.run_name.args][run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
    }
    void printRatios() const {
        for (const bool unfilled : {false, true}) {
            for (const auto& [n, byName] : times) {
                const auto b = byName.find(unfilled ? "BM_SpriteBatchUnfilled" : "BM_SpriteBatch");
                const auto s = byName.find(unfilled ? "BM_SfmlVertexArrayUnfilled" : "BM_SfmlVertexArray");
                if (b == byName.end() || s == byName.end()) continue;
                const double bMin = minimum(b->second), bMed = median(b->second);
                const double sMin = minimum(s->second), sMed = median(s->second);
                if (bMin <= 0 || bMed <= 0) continue;
                std::printf("N = %s%s: batch min %.0f median %.0f us, sf::VertexArray min %.0f median %.0f us; "
                            "batch speed-up min %.2f median %.2f%s\n",
                            n.c_str(), unfilled ? ", unfilled" : "", bMin, bMed, sMin, sMed, sMin / bMin, sMed / bMed,
                            unfilled ? "" : " (goal 1.25 at N = 2000 and 8000)");
            }
        }
    }

private:
    static double minimum(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    // N -> benchmark -> real time per iteration of every run.
    std::map<std::string, std::map<std::string, std::vector<double>>> times;
};

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !display[0]) {
        std::printf("sprite_batch_bench: no X display (DISPLAY unset), nothing measured\n");
        return 0;
    }
    // llvmpipe rasterises on as many threads as there are cores; on a shared machine their
    // wall time follows the other load more than the code measured. One rasteriser thread
    // (unless the caller chose) keeps both sides comparable.
    setenv("LP_NUM_THREADS", "0", 0);
    benchmark::Initialize(&argc, argv);
    window = new sf::RenderWindow(sf::VideoMode(kWidth, kHeight), "Dravolin batch bench", sf::Style::None,
                                  sf::ContextSettings(24, 8, 0));
    window->setVisible(false);
    window->setActive(true);
    sf::Image image;
    image.create(kTextureSize, kTextureSize, sf::Color(200, 120, 40, 255));
    sfmlTexture = new sf::Texture();
    sfmlTexture->loadFromImage(image);
    batch = new SpriteBatch();

    registerInterleaved();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();

    delete batch;
    delete sfmlTexture;
    // The window stays: closing the last context unloads the GL driver mid-exit.
    return 0;
}
