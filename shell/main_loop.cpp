#include "shell/main_loop.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "engine/assets/archive.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/manager_ring.h"
#include "engine/core/timing.h"
#include "engine/platform/desktop.h"
#include "engine/platform/dialogs.h"
#include "engine/platform/files.h"
#include "engine/platform/input.h"
#include "engine/platform/single_instance.h"
#include "engine/platform/window_services.h"
#include "engine/render/texture.h"
#include "flow/context/context.h"
#include "flow/game/context_manager.h"
#include "flow/game/game.h"
#include "flow/touch/touch_region.h"
#include "save/setting_names.h"
#include "save/settings.h"
#include "shell/window.h"

namespace {
/// The single-instance lock, held until shutdown (the kernel drops it on a crash).
platform::SingleInstance singleInstanceMutex;
} // namespace

void pumpWin32Messages() {}

MainLoop::MainLoop() : focusGainedAtMs_(getMonotonicMs()) {}

void MainLoop::loadCursor() {
    const u8* data = getFileData("game\\data\\images\\cursor\\cursor.png");
    const u32 size = sharedFileData ? sharedFileData->size : 0;
    if (!data || size == 0 || !cursorImage_.loadFromMemory(data, size)) cursorImage_ = sf::Image();
    const sf::Vector2u s = cursorImage_.getSize();
    if (s.x * s.y != 0) cursorTexture_ = std::make_unique<sf::Texture>();
    if (cursorTexture_ && cursorTexture_->loadFromImage(cursorImage_)) {
        cursorSprite_.setTexture(*cursorTexture_, true);
    } else {
        cursorImage_ = sf::Image();
        cursorTexture_.reset();
    }
    cursorSprite_.setScale(1, 1);
    cursorSprite_.setRotation(0);
    cursorSprite_.setColor(sf::Color::White);
}

void MainLoop::handleEvent(const sf::Event& event) {
    switch (event.type) {
    case sf::Event::Closed: onClosed(); break;
    case sf::Event::LostFocus: onLostFocus(); break;
    case sf::Event::GainedFocus: onGainedFocus(); break;
    case sf::Event::KeyPressed: onKeyPressed(event.key.code); break;
    case sf::Event::KeyReleased: releaseKey(legacyKeyCode(event.key.code)); break;
    case sf::Event::MouseButtonPressed:
        pointerEvent("onMouseDown", event.mouseButton.x, event.mouseButton.y);
        mouseHeld = true;
        break;
    case sf::Event::MouseButtonReleased:
        pointerEvent("onMouseUp", event.mouseButton.x, event.mouseButton.y);
        mouseHeld = false;
        break;
    case sf::Event::MouseWheelMoved: mouseWheelMoved = 1; break;
    case sf::Event::MouseMoved: {
        const int x = event.mouseMove.x;
        const float y = correctedPointerY(event.mouseMove.y, windowedMode, cursorYOffset);
        const sf::Vector2u s = cursorImage_.getSize();
        cursorSprite_.setPosition(static_cast<float>(x) - static_cast<float>(s.x) / 2, y - static_cast<float>(s.y) / 2);
        mousePosition[0] = static_cast<float>(x);
        mousePosition[1] = y;
        mousePosition[2] = 0;
        TouchRegistry::hover(static_cast<float>(x), y);
        if (mouseHeld) pointerEvent("onMouseDown", x, event.mouseMove.y);
        break;
    }
    default: break;
    }
}

void MainLoop::onClosed() {
    if (!gameWindow) return;
    if (platform::confirmQuit(gameWindow->getSystemHandle())) {
        gameWindow->close();
        return;
    }
    gameWindow->setActive(false);
}

void MainLoop::onLostFocus() {
    // The releases of keys held now go to the window that took the focus (a box's, another
    // program's): they are released here, or a held Alt would make every later Return a
    // full-screen toggle.
    clearKeys();
    const FocusLoss loss = onFocusLost(focusFlags, secondsBetween(focusGainedAtMs_, getMonotonicMs()), windowedMode);
    if (!loss.handled) return;
    if (loss.openInGameMenu && theGame) theGame->openInGameMenu();
    if (loss.deactivateApp) {
        appActive = 0;
        if (contextManager) contextManager->pauseMusic();
    }
    if (gameWindow) {
        if (loss.minimise) platform::minimiseWindow(gameWindow->getSystemHandle());
        gameWindow->setActive(false);
    }
}

void MainLoop::onGainedFocus() {
    appActive = 1;
    if (contextManager) contextManager->resumeMusic();
    focusFlags.fullscreenToggled = false;
    if (gameWindow) gameWindow->setActive(true);
    focusGainedAtMs_ = getMonotonicMs();
}

void MainLoop::onKeyPressed(int sfmlKey) {
    const int code = legacyKeyCode(sfmlKey);
    if (!pressKey(code)) return;
    if (code == kKeyEscape && theGame) theGame->openInGameMenu();
    if (code == kKeyReturn && keysDown[kKeyLAlt]) toggleFullscreen();
}

void MainLoop::pointerEvent(const char* name, int x, int y) {
    const float position[2] = {static_cast<float>(x), correctedPointerY(y, windowedMode, cursorYOffset)};
    if (theGame) theGame->onEvent(name, position);
}

bool MainLoop::runPass() {
    if (!gameWindow || !gameWindow->isOpen()) return false;

    // 1. The toggle's own focus changes are over: the game runs again.
    if (focusFlags.fullscreenToggled && secondsSinceToggle() > 1.0f) {
        appActive = 1;
        if (contextManager) contextManager->resumeMusic();
        focusFlags.fullscreenToggled = false;
    }

    // 2. Window events, in arrival order.
    sf::Event event;
    while (gameWindow->isOpen() && gameWindow->pollEvent(event)) handleEvent(event);
    // A closed window has no GL context left: nothing more runs in this pass.
    if (!gameWindow->isOpen()) return false;

    // 3. Time, on the monotonic clock: setting the wall clock forward must not make the
    // loop run a step for every 16 ms it skipped.
    const u32 steps = beginPass(timer_, getMonotonicMs());

    // 4. The QuitGame action.
    if (quitRequested) {
        gameWindow->close();
        return false;
    }

    // 5. Cursor rule.
    applyCursorRule();

    // A focus loss or the quit dialog left the context inactive; the steps draw and load
    // textures, so it is made current before them.
    gameWindow->setActive(true);

    // 6. and 7. The managers, then the fixed steps.
    tickManagers();
    for (u32 i = 0; i < steps; ++i) {
        pumpWin32Messages();
        tickManagers();
        gameTimeMs += fixedStepMs;
        if (theGame) theGame->update();
        endStep(timer_);
    }
    if (!gameWindow->isOpen()) return false;

    // 8. The frame.
    drawFrame();
    return gameWindow->isOpen();
}

void MainLoop::applyCursorRule() {
    const sf::Vector2u s = cursorImage_.getSize();
    const int contextType = contextManager && contextManager->current ? contextManager->current->getContextType() : -1;
    const bool paused = contextManager && contextManager->paused;
    customCursor_ = customCursorOn(contextType, paused, s.x, s.y);
    showSystemCursor(!customCursor_);
}

void MainLoop::drawCursor() {
    if (!customCursor_ || !gameWindow) return;
    gameWindow->pushGLStates();
    gameWindow->draw(cursorSprite_);
    gameWindow->popGLStates();
}

void MainLoop::drawFrame() {
    gameWindow->setActive(true);
    renderFrame();
    glPushMatrix();
    drawCursor();
    glPopMatrix();
    gameWindow->display();
    setupProjection();
    if (!firstFrameDrawn_) {
        // The moment the window first shows the game: start-up ends here.
        firstFrameDrawn_ = true;
        std::printf("MainLoop: first frame drawn\n");
    }
}

int runGame(int argc, char** argv) {
    // Console lines leave one at a time, so a log written to a file or a pipe is complete up
    // to the moment of a crash and can be read while the game runs.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    // 1. The working directory is the program's folder: data.bin lives there.
    {
        const std::filesystem::path folder = platform::programFolder();
        std::error_code ec;
        std::filesystem::current_path(folder, ec);
    }

    // 2. One game at a time.
    const std::filesystem::path lockFile = platform::instanceLockPath();
    switch (singleInstanceMutex.acquire(lockFile)) {
    case platform::SingleInstance::Result::Acquired: break;
    case platform::SingleInstance::Result::AlreadyRunning:
        platform::messageBox("Error", "Dravolin Already Running");
        return -1;
    case platform::SingleInstance::Result::Unavailable:
        std::printf("Can't take the single-instance lock %s; starting anyway\n", lockFile.c_str());
        break;
    }

    // The window library aborts without a display; there is no video to initialise then.
    if (!platform::hasDisplay()) {
        std::printf("Can't open the X display\n");
        platform::messageBox("Error", "Couldn't Initialize Video");
        return -1;
    }

    // 3. to 5. Desktop, setting and video mode.
    desktopSize = platform::desktopSize();
    loadSettings();
    sf::VideoMode mode(1024, 768, 32);
    fullscreenModeAvailable = platform::findFullscreenMode(1024, 768, mode);
    const WindowPlan plan =
        planWindow(settingValue(kSettingWindowed), desktopSize.width, desktopSize.height, fullscreenModeAvailable);
    if (plan.settingForcedToZero) settingValue(kSettingWindowed) = 0;
    if (!plan.ok) {
        std::printf("A %d x %d desktop holds no window and lists no 1024 x 768 full-screen mode\n", desktopSize.width,
                    desktopSize.height);
        platform::messageBox("Error", "Couldn't Initialize Video");
        return -1;
    }
    if (plan.windowedFallback) std::printf("No 1024 x 768 full-screen mode: the game opens in a window\n");
    windowedMode = plan.windowed;

    // 6. The arguments are not used.
    (void)argc;
    (void)argv;

    // 7. The window.
    auto window = std::make_unique<sf::RenderWindow>();
    gameWindow = window.get();
    createGameWindow(*window, windowedMode ? sf::VideoMode(1024, 768, 32) : mode, windowedMode);
    windowServices = &shellWindow;

    // 8. and 9. Sound, GL state, the game object.
    soundManager = new SoundManager();
    initOpenGLState();
    theGame = new qor::Game;
    theGame->initGL();
    initOpenGLState();
    setupProjection();

    // 10. to 12. Cursor, pointer correction, icon, loop state (the step length is fixedStepMs).
    auto loop = std::make_unique<MainLoop>();
    loop->loadCursor();
    loop->cursorYOffset = cursorYOffsetFor(desktopSize.height, kTitleBarCorrection);
    loadWindowIcon();
    loop->mouseHeld = false;

    while (loop->runPass()) {}

    // Shutdown: the game (which writes the settings), the sound manager, the lock, the window.
    delete theGame;
    theGame = nullptr;
    {
        // The window may be closed by now; a context of its own shares the texture names.
        sf::Context glContext;
        shutdownTextures();
    }
    delete soundManager;
    soundManager = nullptr;
    singleInstanceMutex.release();
    loop.reset();
    windowServices = nullptr;
    gameWindow = nullptr;
    window.reset();
    return 0;
}
