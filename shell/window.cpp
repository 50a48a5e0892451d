/*
 * Creates the game window and recreates it when the player switches between window and full
 * screen, and sets up the fixed-function GL state and projection that each frame is drawn with.
 * The globals here are shared with the main loop, which sets the start-up mode and reads the focus
 * flags. GL setup needs a current context, so the window comes first, and a toggle repeats that
 * setup for the new one.
 */
#include "shell/window.h"

#include <SFML/Graphics/Image.hpp>

#include <cstdio>

#include "engine/assets/archive.h"
#include "engine/core/loop_state.h"
#include "engine/core/timing.h"
#include "engine/platform/dialogs.h"
#include "engine/platform/gl_entry.h"
#include "engine/render/gl_state.h"
#include "flow/game/context_manager.h"
#include "flow/game/game.h"
#include "save/setting_names.h"
#include "save/settings.h"

bool windowedMode = false;
ScreenSize desktopSize{0, 0};
bool fullscreenModeAvailable = false;
FocusFlags focusFlags;
float projectionScale = 1.0f;
// Not owned: runGame holds the window and clears this pointer before destroying it.
sf::RenderWindow* gameWindow = nullptr;
ShellWindow shellWindow;

namespace {
// Kept after loading so that a window recreated by a toggle gets its icon again.
sf::Image windowIcon;
u32 fullscreenToggledAtMs = 0; // getMonotonicMs at the last successful toggle
int systemCursorShown = -1;    // -1: unknown (a new window shows it)
} // namespace

void createGameWindow(sf::RenderWindow& window, const sf::VideoMode& mode, bool windowed) {
    const sf::Uint32 style = windowed ? (sf::Style::Titlebar | sf::Style::Close) : sf::Style::Fullscreen;
    // 24 depth bits, 8 stencil bits, no antialiasing.
    window.create(mode, "Dravolin", style, sf::ContextSettings(24, 8, 0));
    window.setMouseCursorVisible(true);
    // Keeps the record true for the new window; a stale 0 would make showSystemCursor(false)
    // return early and leave the arrow visible.
    systemCursorShown = 1;
    const sf::Vector2u size = windowIcon.getSize();
    if (size.x * size.y != 0) window.setIcon(size.x, size.y, windowIcon.getPixelsPtr());
}

void loadWindowIcon() {
    const u8* data = getFileData("game\\icon.png");
    const u32 size = sharedFileData ? sharedFileData->size : 0;
    if (!data || size == 0 || !windowIcon.loadFromMemory(data, size)) {
        // An empty image has size 0 x 0, so later windows skip setIcon.
        windowIcon = sf::Image();
        return;
    }
    const sf::Vector2u s = windowIcon.getSize();
    if (gameWindow && s.x * s.y != 0) gameWindow->setIcon(s.x, s.y, windowIcon.getPixelsPtr());
}

void showSystemCursor(bool shown) {
    // Runs every pass, so the window is called only on a change; -1 matches neither 0 nor 1.
    if (!gameWindow || systemCursorShown == static_cast<int>(shown)) return;
    gameWindow->setMouseCursorVisible(shown);
    systemCursorShown = shown;
}

bool toggleFullscreen() {
    if (toggleRefused(windowedMode, desktopSize.width, desktopSize.height, fullscreenModeAvailable)) {
        // The box's own focus loss is not the player leaving; only then is it skipped.
        focusFlags.skipNextFocusLoss =
            platform::messageBox("Error", "Feature Not Supported At Current Desktop Resolution");
        return false;
    }
    if (!gameWindow) return false;
    // The game stays stopped until focus is gained or runPass sees more than 1 s since the toggle.
    appActive = 0;
    if (contextManager) contextManager->pauseMusic();
    createGameWindow(*gameWindow, sf::VideoMode(1024, 768, 32), !windowedMode);
    // The new window has a new GL context: everything set up in the old one is set up again,
    // and the capability cache's record of the old context means nothing in it.
    GLState::forget();
    initOpenGLState();
    if (theGame) theGame->restoreGL();
    setupProjection();
    // Flipped only after the window exists, since the call above passes the opposite of the old
    // mode.
    windowedMode = !windowedMode;
    focusFlags.fullscreenToggled = true;
    settingValue(kSettingWindowed) = windowedMode ? 1 : 0;
    fullscreenToggledAtMs = getMonotonicMs();
    return true;
}

float secondsSinceToggle() { return secondsBetween(fullscreenToggledAtMs, getMonotonicMs()); }

void setupProjection() {
    const int w = std::max(1, logicalScreenSize.width);
    const int h = std::max(1, logicalScreenSize.height);
    float scale = std::min(static_cast<float>(w) / static_cast<float>(logicalScreenSize.width),
                           static_cast<float>(h) / static_cast<float>(logicalScreenSize.height));
    // Scales near 1 snap to 1: a logical 1024 x 768 gives min(1, 1) = 1.
    if (scale >= 0.85f && scale <= 1.2f) scale = 1.0f;
    projectionScale = scale;
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top is 0 and bottom is h, so y grows downwards as in pointer coordinates.
    glOrtho(0, w, h, 0, -10000, 10000);
    glScaled(scale, scale, 1);
    glTranslated(0, 0, 0);
    glMatrixMode(GL_MODELVIEW);
}

void renderFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Resets the modelview matrix, because setupProjection leaves that mode selected.
    glLoadIdentity();
    if (theGame) {
        theGame->draw(sf::FloatRect(0, 0, static_cast<float>(logicalScreenSize.width),
                                    static_cast<float>(logicalScreenSize.height)));
    }
}

bool initOpenGLState() {
    platform::keepGLDriverLoaded();
    glClearColor(0, 0, 0, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_INDEX_ARRAY);
    platform::loadFramebufferEntryPoints();
    return true;
}
