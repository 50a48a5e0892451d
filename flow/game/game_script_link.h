// The game as the script glue reaches it (trigger and message hooks): the current context,
// its pause menu, the context manager's pause, and finishing the current context towards
// another index. The context manager installs it while it lives. The message calls reach the
// current game context's HUD; without one they do nothing. The next level's entry point comes
// with the game context; until then it is only kept here.
#pragma once

#include <string>

#include "script/script_game_link.h"

class GameScriptLink : public IScriptGameLink {
public:
    bool isGameContextCurrent() override;
    void setPauseMenu(const std::string& menu, bool ignoreFirstRelease) override;
    void pauseContextManager() override;
    /// The current game context's HUD queue renews its shown message; false without one.
    bool restartMessageIfShowing(const std::string& text, int channel, int holdFrames) override;
    /// Pushed onto the current game context's HUD queue; dropped without one.
    void pushHudMessage(const HudMessageRequest& request) override;
    void setEntryPointName(const std::string& name) override { entryPoint = name; }
    void finishCurrentContext(int nextIndex) override;

    /// The last entry point a script named.
    std::string entryPoint;
};
