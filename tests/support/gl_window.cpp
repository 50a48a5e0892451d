#include "tests/support/gl_window.h"

#include <cstdlib>

#include <SFML/OpenGL.hpp>
#include <SFML/Window.hpp>

#include "engine/render/gl_state.h"
#include "engine/render/texture.h"

namespace testgl {
namespace {

// Never destroyed: closing the last context unloads the GL driver, and the driver's own
// allocations would then show up as leaks of an unknown module.
sf::Window*& sharedWindow() {
    static sf::Window* w = nullptr;
    return w;
}

// Releases what the tests left in GL while the context still lives, as the game's own
// shutdown does.
class GlWindowEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        sf::Window* w = sharedWindow();
        if (!w) return;
        w->setActive(true);
        shutdownTextures();
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GlWindowEnvironment);

} // namespace

bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && display[0] != '\0';
}

sf::Window& window() {
    auto& w = sharedWindow();
    if (!w) {
        sf::ContextSettings settings(24, 8, 0);
        w = new sf::Window(sf::VideoMode(kWidth, kHeight), "Dravolin GL test", sf::Style::None, settings);
        w->setVisible(false);
        w->setActive(true);
        // A new context knows none of the cached states.
        GLState::forget();
    }
    w->setActive(true);
    return *w;
}

void activate() { window(); }

void resetGlDefaults() {
    activate();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    GLState::disableAll();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    GLState::enable(GL_TEXTURE_2D);
    GLState::disable(GL_LIGHTING);
    GLState::disable(GL_CULL_FACE);
    GLState::enable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4ub(255, 255, 255, 255);
    GLState::enable(GL_DEPTH_TEST);
    glDepthFunc(GL_GEQUAL);
    glDepthMask(GL_TRUE);
    glClearDepth(0.0);
    GLState::enable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, kHeight, 0, -10000, 10000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
}

void beginFrame() {
    resetGlDefaults();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<Pixel> readRect(int x, int y, int w, int h) {
    activate();
    std::vector<Pixel> flipped(static_cast<size_t>(w) * static_cast<size_t>(h));
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom; the rectangle's top row is the highest GL row.
    glReadPixels(x, kHeight - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    std::vector<Pixel> rows(flipped.size());
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            rows[static_cast<size_t>(row) * w + col] = flipped[static_cast<size_t>(h - 1 - row) * w + col];
        }
    }
    return rows;
}

Pixel readPixel(int x, int y) { return readRect(x, y, 1, 1)[0]; }

float readDepth(int x, int y) {
    activate();
    float depth = 0.0f;
    glFinish();
    glReadPixels(x, kHeight - 1 - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

} // namespace testgl

void GlTest::SetUp() {
    skipIfNoDisplay();
    testgl::beginFrame();
}
