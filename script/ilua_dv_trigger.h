// A trigger's script object: the transition hook of level exits, and the two operations of
// message and dialog triggers, which need no Lua and show `text_` through the game link.
#pragma once

#include <string>

#include "script/lua_script.h"

class Sprite;

class iLua_DV_Trigger : public LuaScriptIphone_DV {
public:
    /// Runs "triggerTransition": names the next entry point and finishes the current context.
    void triggerTransition();
    /// The next context index the script's "triggerTransition" names, or -1.
    int getTransitionId();
    /// Opens the pause menu named text_ and pauses (game contexts only).
    void showDialog();
    /// Shows text_ on HUD channel 2 with `background`, unless it is already showing.
    void showMessage(const Sprite* background);

    /// The message or the menu name of a message or dialog trigger (the trigger's own copy).
    std::string text_;
};
