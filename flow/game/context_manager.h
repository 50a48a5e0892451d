// The context manager owns the screen that is shown (the current context) and switches to
// the next one behind a loading screen. A switch starts when the current context reports
// Finished: the script hook setupTransition says what the next index means, a loading
// screen and the next context are made, and then the old context unloads while the new one
// loads, one step each per update, until the old one has left, the new one is loaded and
// the loading screen has played out; then they are swapped. Between two game contexts with
// a living player, the player and the HUD are carried over instead of rebuilt.
//
// It also owns the music stream, the sprite batch, the transition record and the script
// "game/data/luascripts/contexts.lua".
#pragma once

#include <memory>
#include <string>

#include "engine/core/types.h"
#include "flow/context/context_manager_link.h"
#include "flow/game/context_container.h"
#include "flow/game/game_services_impl.h"
#include "flow/game/music_stream.h"
#include "script/ilua_dv_context.h"

namespace qor {
class Context;
}
class LoadingScreen;

/// The menu the game opens on.
inline constexpr const char* kSplashMenuName = "splash_screen";
/// The script of the manager's transitions.
inline constexpr const char* kContextsScriptPath = "game/data/luascripts/contexts.lua";
/// The music started at the first update.
inline constexpr const char* kStartMusicPath = "game\\data\\audio\\music\\winter.ogg";
/// The loading animation and the prefix of its pictures.
inline constexpr const char* kLoadingAnimationPath = "game/data/compress/xml_bin/loading.bin";
inline constexpr const char* kLoadingPhotoPrefix = "game/data/images/loadscreen/loading_photo_";
/// The hold value of every loading screen made by a switch.
inline constexpr int kLoadingHoldValue = 5;

class ContextManager final : public IContextManager {
public:
    /// All flags false, no contexts; makes the sprite batch into `spriteBatch`.
    ContextManager();
    /// Frees everything it owns, contexts first (each game context fully unloaded).
    ~ContextManager() override;
    ContextManager(const ContextManager&) = delete;
    ContextManager& operator=(const ContextManager&) = delete;

    /// Run once after construction: empties the touch regions, makes the splash menu the
    /// next context behind a loading screen that is done at once, initialises the entity
    /// registry and loads contexts.lua.
    void setup();
    /// One step: starts the music once, runs or finishes the current context, and drives a
    /// switch in progress.
    void update();
    /// Starts a switch to `index`; needs a current context.
    void setupLoad(int index);
    /// Pauses the current context unless a switch is under way or the game is paused.
    void pause();
    /// Plays the music track `path` (see MusicStream::play).
    void playMusic(const std::string& path) { music.play(path); }
    /// Pauses the music (the window lost the focus).
    void pauseMusic() { music.pause(); }
    /// Plays the music again when it was paused.
    void resumeMusic() { music.resume(); }

    /// True while contexts switch (the game object draws the loading screen then).
    bool isSwitching() const { return switching; }

    // ---- IContextManager
    qor::Context* currentContext() override { return current; }
    void unpause() override;
    void setNextContextMode(int mode) override { contextMode = mode; }
    void setMusicVolume(float volume) override { music.setVolume(volume); }

    bool paused = false;
    bool switching = false;
    bool musicStarted = false;
    qor::Context* current = nullptr;
    qor::Context* next = nullptr;
    LoadingScreen* loadingScreen = nullptr;
    ContextContainer* container = nullptr;
    iLua_DV_Context script;
    int contextMode = 0;
    MusicStream music;
    /// What world code and the script glue reach of the game while the manager lives
    /// (gameServices, scriptGameLink).
    GameServices services{*this};

private:
    void swapInNext();
    void carryOverPlayer();
};

/// The one context manager; made by the game object's first update step.
extern ContextManager* contextManager;
