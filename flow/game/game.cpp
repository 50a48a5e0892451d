/*
 * Drives the game through global state: a guarded one-time start fills it, update and draw work
 * from it, and the destructor takes it down. The GL set-up is split in two, defaults set once per
 * GL context and a fuller reset made at the start of each drawn frame, so one renderer's leftovers
 * do not reach the next frame. Update creates the context manager and draw reads it, so no frame
 * is drawn before the first active update step. Pointer events bypass both and go straight to the
 * touch registry.
 */
#include "flow/game/game.h"

#include <SFML/OpenGL.hpp>

#include <cstdio>
#include <cstring>

#include "engine/assets/archive.h"
#include "engine/assets/localization_manager.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/loop_state.h"
#include "engine/core/math.h"
#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/render/gl_state.h"
#include "engine/render/iso_view.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/screen_shake.h"
#include "engine/render/sprite_batch.h"
#include "flow/context/context.h"
#include "flow/context/game_context_link.h"
#include "flow/game/context_manager.h"
#include "flow/game/loading_screen.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_context.h"
#include "flow/touch/touch_region.h"
#include "save/save_data.h"
#include "save/setting_names.h"
#include "save/settings.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

qor::Game* theGame = nullptr;
u8 gameInitialized = 0;

namespace {

// Texturing and alpha-blended, alpha-tested quads from client arrays: what every renderer
// expects to find.
void setupGLDefaults() {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    GLState::enable(GL_TEXTURE_2D);
    GLState::disable(GL_LIGHTING);
    GLState::enable(GL_ALPHA_TEST);
    // Fragments with zero alpha are dropped before they can write depth, so the empty parts of a
    // picture do not hide what lies behind them.
    glAlphaFunc(GL_GREATER, 0.0f);
    GLState::enable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

// The per-frame state the contexts draw from.
void resetFrameState() {
    // Everything is switched off first and the needed states are then turned on one by one, so a
    // state that a renderer left on in the last frame cannot leak into this one.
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

// Returns at once when the game has already started, so a second initGL sets the GL defaults but
// loads no save and makes no second player. It needs a current GL context, because it creates the
// off-screen target.
void initGame() {
    if (gameInitialized) return;
    std::printf("Setting default user data\n");
    std::printf("Initializing Sound\n");
    if (soundManager && !soundManager->hasDevice())
        std::printf("No sound device opens: the game plays without sound\n");
    if (soundManager) {
        // The setting is a percentage: 70 gives 0.7, while 150 and -20 are held to 1 and 0.
        const float volume = static_cast<float>(settingValue(kSettingSound)) / 100.0f;
        soundManager->soundVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    }

    std::printf("Initializing Localization\n");
    LocalizationManager* texts = LocalizationManager::getInstance();
    int language = settingValue(kSettingLanguage);
    // A stored -1 falls back to language 0 for this run; the setting itself is not rewritten here.
    if (language == -1) {
        std::printf("MenuContext::MenuContext: language is INVALID\n");
        std::printf("LocalizationManager->loadLanguage(EN)\n");
        language = 0;
    }
    texts->loadLanguage(language);
    gameInitialized = 1;

    std::printf("Gett profile user settings\n");
    const int profile = settingValue(kSettingProfile);

    std::printf("Reading Save Data\n");
    AdventureSaveDataC* adventure = AdventureSaveDataC::getInstance();
    // Both saves are pointed at the chosen profile's slot before load runs.
    adventure->slot_ = profile;
    AchievementSaveDataC::getInstance()->slot_ = profile;
    adventure->load();

    // Every game context replaces this player with its own when it loads.
    std::printf("Constructing player\n");
    // This player has neither controller nor body. It is there so that code reading thePlayer
    // before the first level finds an object.
    thePlayer = new PlayerCombatCharacterEntity(nullptr, nullptr, 0.0f, 0.0f, 0.0f);

    std::printf("Setting up FBO\n");
    createOffscreenTarget();

    clearKeys();
    pointerFirePos = {};
    // The splash menu, the first thing shown, is built whole in one update: four full-screen
    // pictures and a font, more than one step's time to decode and upload. Its pictures are
    // decoded from now on, while the first frames are drawn, so that its build only uploads
    // them.
    qor::EntityMenu::decodePicturesAhead(qor::menuFilePath(kSplashMenuName));
    std::printf("Finished init\n");
    if (!sharedFileData) sharedFileData = new FileData();
}

} // namespace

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
    // Lowering the flag also lets a later initGL run the full start again.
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
    // The GL defaults come before the game start, which already creates a GL resource, the
    // off-screen target.
    setupGLDefaults();
    initGame();
    buildIsoViewMatrix(isoViewMatrix);
    clearScreenShakes();
}

// Leaves out initGame: the saves, the player and the contexts live outside the GL context and
// carry on as they were.
void Game::restoreGL() {
    setupGLDefaults();
    recreateOffscreenTarget();
}

void Game::onEvent(const char* name, const float* position) {
    if (!name || !position) return;
    // A drag is passed on as another touchDown at the new position, so a region sees a held
    // pointer as repeated downs until the touchUp. Other event names are ignored.
    if (std::strcmp(name, "onMouseDown") == 0 || std::strcmp(name, "onMouseDragged") == 0) {
        TouchRegistry::touchDown(position[0], position[1]);
    } else if (std::strcmp(name, "onMouseUp") == 0) {
        TouchRegistry::touchUp(position[0], position[1]);
    }
}

void Game::update() {
    // This return also skips the clearing at the end, so key presses recorded while the
    // application is inactive are not dropped here.
    if (!appActive || !gameInitialized) return;
    if (!contextManager) {
        // The step that creates the manager only sets it up; its first update comes one step
        // later.
        contextManager = new ContextManager();
        contextManager->setup();
    } else {
        contextManager->update();
    }
    // Presses and wheel movement last for one step. They are cleared after the contexts have run,
    // so each context updated in this step sees them and the next step does not.
    for (bool& k : keysPressed) k = false;
    mouseWheelMoved = 0;
}

void Game::draw(const sf::FloatRect&) {
    if (!gameInitialized || !contextManager) return;
    resetFrameState();
    // Sets the value for the next depth clear and clears nothing itself. Zero is the farthest
    // depth under the GL_GEQUAL test, so anything drawn after such a clear passes.
    glClearDepth(0.0);
    qor::Context* current = contextManager->current;
    // A switch takes precedence over the current context, which may be half loaded or half
    // unloaded at that time.
    if (contextManager->switching) {
        GLState::disable(GL_DEPTH_TEST);
        if (contextManager->loadingScreen) contextManager->loadingScreen->draw();
        if (spriteBatch) spriteBatch->flush();
    } else if (current && current->kind == kContextKindGame) {
        // The view's origin lies 100 units left of the screen's centre: a 1280 by 720 screen gives
        // (540, 360).
        glTranslatef(static_cast<float>(logicalScreenSize.width / 2 - 100),
                     static_cast<float>(logicalScreenSize.height / 2), 0.0f);
        glRotatef(kIsoPitchDegrees, 1.0f, 0.0f, 0.0f);
        glRotatef(kIsoYawDegrees, 0.0f, 1.0f, 0.0f);
        // The shake is applied after both rotations, so it moves the picture along the world's
        // axes and not the screen's.
        const vec3 shake = screenShakeOffset(screenShakeSum(), shakeFrame);
        glTranslatef(shake.x, shake.y, shake.z);
        // The game context flushes its own batch.
        current->draw();
        glTranslatef(0.0f, -5.34f, 0.0f);
        // The rotations come off in reverse order, yaw before pitch, because each call multiplies
        // onto the right of the matrix. The translations stay on it, and nothing here loads or
        // pushes the matrix.
        glRotatef(-kIsoYawDegrees, 0.0f, 1.0f, 0.0f);
        glRotatef(-kIsoPitchDegrees, 1.0f, 0.0f, 0.0f);
    } else if (current) {
        current->drawInterface();
        if (spriteBatch) spriteBatch->flush();
    }
    // Shakes fade per drawn frame, not per update step, and also fade behind the loading screen
    // and the menus.
    decayScreenShakes();
}

void Game::openInGameMenu() {
    ContextManager* manager = contextManager;
    if (!manager || manager->paused || !manager->current) return;
    qor::Context* current = manager->current;
    if (current->getContextType() == kContextTypeMenu) return;
    if (current->getContextType() == kContextTypeGame) {
        if (current->state == kContextPaused) return;
        // The name is set before the pause because GameContext::pause shows whichever menu was
        // named last.
        if (auto* game = dynamic_cast<IGameContext*>(current)) game->setPauseMenu("in_game_menu", false);
    }
    manager->pause();
}

} // namespace qor
