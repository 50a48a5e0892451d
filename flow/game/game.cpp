#include "flow/game/game.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/assets/archive.h"
#include "engine/assets/localization_manager.h"
#include "engine/audio/sound_manager.h"
#include "engine/render/gl_state.h"
#include "engine/render/iso_view.h"
#include "engine/render/sprite_batch.h"
#include "engine/shell/input.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/screen.h"
#include "engine/shell/window.h"
#include "flow/game/context.h"
#include "flow/game/context_manager.h"
#include "flow/game/game_context_link.h"
#include "flow/game/loading_screen.h"
#include "flow/touch/touch_region.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

qor::Game* theGame = nullptr;
u8 gameInitialized = 0;
float shakeMagnitude[kScreenShakeCount] = {};
int shakeDuration[kScreenShakeCount] = {};
int shakeFrame = 0;
GLuint offscreenTexture = 0;
GLuint offscreenFramebuffer = 0;

namespace {

bool hasFramebufferEntryPoints() {
    return glGenFramebuffersEXT && glBindFramebufferEXT && glFramebufferTexture2DEXT && glCheckFramebufferStatusEXT;
}

// Texturing and alpha-blended, alpha-tested quads from client arrays: what every renderer
// expects to find.
void setupGLDefaults() {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    GLState::enable(GL_TEXTURE_2D);
    GLState::disable(GL_LIGHTING);
    GLState::enable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    GLState::enable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

// The per-frame state the contexts draw from.
void resetFrameState() {
    GLState::disableAll();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    GLState::enable(GL_TEXTURE_2D);
    GLState::disable(GL_LIGHTING);
    GLState::disable(GL_CULL_FACE);
    GLState::enable(GL_BLEND);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    setColor(white);
    glColor4ub(255, 255, 255, 255);
    GLState::enable(GL_DEPTH_TEST);
    GLState::enable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    // Larger depth values win.
    glDepthFunc(GL_GEQUAL);
}

void setupFBO() {
    if (!hasFramebufferEntryPoints()) return;
    std::printf("Generating Texture Information \n");
    glGenTextures(1, &offscreenTexture);
    glBindTexture(GL_TEXTURE_2D, offscreenTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    std::printf("Creating Texture Memory \n");
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kOffscreenSize, kOffscreenSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::printf("Generating Frame Buffer \n");
    glGenFramebuffersEXT(1, &offscreenFramebuffer);
    std::printf("Binding Frame Buffer \n");
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, offscreenFramebuffer);
    std::printf("Associate Texture with FBO \n");
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, offscreenTexture, 0);
    std::printf("Clear Texture Bind \n");
    glBindTexture(GL_TEXTURE_2D, 0);
    std::printf("Check Status \n");
    if (glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) {
        std::printf("Failed to creat FBO \n");
    }
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

void initGame() {
    if (gameInitialized) return;
    std::printf("Setting default user data\n");
    std::printf("Initializing Sound\n");
    if (soundManager) {
        const float volume = static_cast<float>(settingValue("sound")) / 100.0f;
        soundManager->soundVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    }

    std::printf("Initializing Localization\n");
    LocalizationManager* texts = LocalizationManager::getInstance();
    int language = LocalizationManager::getLanguageSetting();
    if (language == -1) {
        std::printf("MenuContext::MenuContext: language is INVALID\n");
        std::printf("LocalizationManager->loadLanguage(EN)\n");
        language = 0;
    }
    texts->loadLanguage(language);
    gameInitialized = 1;

    std::printf("Gett profile user settings\n");
    const int profile = settingValue("profile");

    std::printf("Reading Save Data\n");
    AdventureSaveDataC* adventure = AdventureSaveDataC::getInstance();
    adventure->slot_ = profile;
    AchievementSaveDataC::getInstance()->slot_ = profile;
    adventure->load();

    // Every game context replaces this player with its own when it loads.
    std::printf("Constructing player\n");
    thePlayer = new PlayerCombatCharacterEntity(nullptr, nullptr, 0.0f, 0.0f, 0.0f);

    std::printf("Setting up FBO\n");
    setupFBO();

    clearKeys();
    pointerFirePos = {};
    std::printf("Finished init\n");
    if (!sharedFileData) sharedFileData = new FileData();
}

} // namespace

void buildIsoViewMatrix(float m[16]) {
    const float a = degreesToRadians(210.0f);
    const float b = degreesToRadians(-45.0f);
    const float rx[16] = {1, 0, 0, 0, 0, std::cos(a), std::sin(a), 0, 0, -std::sin(a), std::cos(a), 0, 0, 0, 0, 1};
    const float ry[16] = {std::cos(b), 0, -std::sin(b), 0, 0, 1, 0, 0, std::sin(b), 0, std::cos(b), 0, 0, 0, 0, 1};
    mat4MultiplyInto(m, ry, rx);
}

void addScreenShake(float magnitude, int durationFrames) {
    shakeFrame = 0;
    for (int i = 0; i < kScreenShakeCount; ++i) {
        if (shakeMagnitude[i] != 0.0f) continue;
        shakeMagnitude[i] = magnitude;
        shakeDuration[i] = durationFrames;
        return;
    }
}

void clearScreenShakes() {
    for (int i = 0; i < kScreenShakeCount; ++i) {
        shakeMagnitude[i] = 0.0f;
        shakeDuration[i] = 0;
    }
}

void decayScreenShakes() {
    for (int i = 0; i < kScreenShakeCount; ++i) {
        if (shakeDuration[i] == 0) continue;
        shakeMagnitude[i] -= 2.0f / static_cast<float>(shakeDuration[i]);
        if (shakeMagnitude[i] < 0.0f) shakeMagnitude[i] = 0.0f;
    }
    // The loop has no frame cap: a game left running for days must not overflow the count
    // (by then the swing is long still).
    if (shakeFrame < std::numeric_limits<int>::max()) ++shakeFrame;
}

float screenShakeSum() {
    float sum = 0.0f;
    for (float m : shakeMagnitude) sum += m;
    return sum;
}

vec3 screenShakeOffset(float magnitudeSum, int frame) {
    const float t = static_cast<float>(frame);
    const float s = std::sin(t);
    const float c = std::cos(t);
    const float amplitude = frame == 0 ? magnitudeSum : magnitudeSum * s / t;
    return {amplitude * s * c, amplitude * s * s, 0.0f};
}

namespace qor {

Game::~Game() {
    SurvivalSaveDataC::destroyInstance();
    AdventureSaveDataC::destroyInstance();
    LocalizationManager::deleteInstance();
    EntityRegistery::ClearRegistry();
    EntityRegistery::clearPool();
    TouchRegistry::clear();
    delete thePlayer;
    thePlayer = nullptr;
    delete contextManager;
    contextManager = nullptr;
    gameInitialized = 0;
    // Last, so that everything changed while playing is in the file.
    delete settings;
    settings = nullptr;
    freeSharedFileData();
}

bool Game::init() {
    initGL();
    return true;
}

void Game::initGL() {
    setupGLDefaults();
    initGame();
    buildIsoViewMatrix(isoViewMatrix);
    clearScreenShakes();
}

void Game::restoreGL() {
    setupGLDefaults();
    // Textures live on in the window library's shared context; framebuffers do not, so the
    // old framebuffer name means nothing in the new context.
    if (offscreenTexture) glDeleteTextures(1, &offscreenTexture);
    offscreenTexture = 0;
    offscreenFramebuffer = 0;
    setupFBO();
}

void Game::onEvent(const char* name, const float* position) {
    if (!name || !position) return;
    if (std::strcmp(name, "onMouseDown") == 0 || std::strcmp(name, "onMouseDragged") == 0) {
        TouchRegistry::touchDown(position[0], position[1]);
    } else if (std::strcmp(name, "onMouseUp") == 0) {
        TouchRegistry::touchUp(position[0], position[1]);
    }
}

void Game::update() {
    if (!appActive || !gameInitialized) return;
    if (!contextManager) {
        contextManager = new ContextManager();
        contextManager->setup();
    } else {
        contextManager->update();
    }
    for (bool& k : keysPressed) k = false;
    mouseWheelMoved = 0;
}

void Game::draw(const sf::FloatRect&) {
    if (!gameInitialized || !contextManager) return;
    resetFrameState();
    glClearDepth(0.0);
    qor::Context* current = contextManager->current;
    if (contextManager->switching) {
        GLState::disable(GL_DEPTH_TEST);
        if (contextManager->loadingScreen) contextManager->loadingScreen->draw();
        if (spriteBatch) spriteBatch->flush();
    } else if (current && current->kind == kContextKindGame) {
        glTranslatef(static_cast<float>(logicalScreenSize.width / 2 - 100),
                     static_cast<float>(logicalScreenSize.height / 2), 0.0f);
        glRotatef(210.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(-45.0f, 0.0f, 1.0f, 0.0f);
        const vec3 shake = screenShakeOffset(screenShakeSum(), shakeFrame);
        glTranslatef(shake.x, shake.y, shake.z);
        // The game context flushes its own batch.
        current->draw();
        glTranslatef(0.0f, -5.34f, 0.0f);
        glRotatef(45.0f, 0.0f, 1.0f, 0.0f);
        glRotatef(-210.0f, 1.0f, 0.0f, 0.0f);
    } else if (current) {
        current->drawInterface();
        if (spriteBatch) spriteBatch->flush();
    }
    decayScreenShakes();
}

void Game::openInGameMenu() {
    ContextManager* manager = contextManager;
    if (!manager || manager->paused || !manager->current) return;
    qor::Context* current = manager->current;
    if (current->getContextType() == kContextTypeMenu) return;
    if (current->getContextType() == kContextTypeGame) {
        if (current->state == kContextPaused) return;
        if (auto* game = dynamic_cast<IGameContext*>(current)) game->setPauseMenu("in_game_menu", false);
    }
    manager->pause();
}

} // namespace qor
