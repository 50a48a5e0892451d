// The game as the script glue reaches it (trigger and message hooks): the current context,
// its pause menu, the context manager's pause, and finishing the current context towards
// another index. The context manager installs it while it lives. Messages go to the HUD's
// queue through the game services; the entry point is the global `entryPointName`.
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
    /// The game services' pushHudMessage (dropped without them).
    void pushHudMessage(const HudMessageRequest& request) override;
    void setEntryPointName(const std::string& name) override;
    void finishCurrentContext(int nextIndex) override;
};
