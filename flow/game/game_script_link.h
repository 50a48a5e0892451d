// The game as the script glue reaches it (trigger and message hooks): the current context,
// its pause menu, the context manager's pause, and finishing the current context towards
// another index. The context manager installs it while it lives. The HUD's message queue and
// the next level's entry point come with the game context; until then the message calls do
// nothing and the entry point is only kept here.
#pragma once

#include <string>

#include "script/script_game_link.h"

class GameScriptLink : public IScriptGameLink {
public:
    bool isGameContextCurrent() override;
    void setPauseMenu(const std::string& menu, bool ignoreFirstRelease) override;
    void pauseContextManager() override;
    /// No HUD queue yet: never showing.
    bool restartMessageIfShowing(const std::string& text, int channel, int holdFrames) override;
    /// No HUD queue yet: the message is dropped.
    void pushHudMessage(const HudMessageRequest& request) override;
    void setEntryPointName(const std::string& name) override { entryPoint = name; }
    void finishCurrentContext(int nextIndex) override;

    /// The last entry point a script named.
    std::string entryPoint;
};
