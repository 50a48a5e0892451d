// One shared OpenGL window per test executable for the GL tests (*_gltest.cpp): made on first
// use, 1024 x 768 like the game's logical screen, never shown, with the game's depth and
// stencil sizes. Tests draw into its back buffer and read pixels back; nothing is displayed.
// When DISPLAY is unset there is no window: tests skip through skipIfNoDisplay() or GlTest.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/types.h"

namespace sf {
class Window;
}

namespace testgl {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

/// True when an X display is named (DISPLAY set and not empty).
bool hasDisplay();

/// The shared window, made on first use; its GL context is made current.
sf::Window& window();

/// Makes the shared window's context current (made when needed).
void activate();

/// The game's per-frame GL defaults: cached capabilities off, client arrays on, texturing,
/// blending (source alpha, one minus source alpha), depth test with GL_GEQUAL and clear
/// depth 0, alpha test > 0, colour white, lighting and culling off; the 1024 x 768 screen
/// projection (y down, depth range -10000..10000) and an identity modelview.
void resetGlDefaults();

/// resetGlDefaults, then colour and depth cleared (clear colour opaque black).
void beginFrame();

struct Pixel {
    u8 r = 0, g = 0, b = 0, a = 0;
};

/// The back buffer's pixel at screen point (x, y), y growing downward from the top.
Pixel readPixel(int x, int y);

/// The back buffer's w x h rectangle with its top-left corner at (x, y), rows top first.
std::vector<Pixel> readRect(int x, int y, int w, int h);

/// The depth value at screen point (x, y), y growing downward.
float readDepth(int x, int y);

} // namespace testgl

/// Skips the current test when there is no X display.
#define skipIfNoDisplay()                                                                                              \
    do {                                                                                                               \
        if (!::testgl::hasDisplay()) GTEST_SKIP() << "no X display (DISPLAY unset)";                                   \
    } while (0)

/// A fixture for GL tests: skips without a display, else activates the shared window and
/// starts a cleared frame with the game's GL defaults.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
};
