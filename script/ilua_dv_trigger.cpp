/*
 * Carries out what a trigger does: a level exit asks its script where to go, while dialogs and
 * messages use only text_. All effects on the game pass through scriptGameLink, and without it
 * nothing happens beyond the Lua call itself.
 */
#include "script/ilua_dv_trigger.h"

#include "script/hook_call.h"
#include "script/script_game_link.h"

using script::callHook;
using script::noArguments;
using script::readHookInt;
using script::readHookText;

void iLua_DV_Trigger::triggerTransition() {
    std::optional<std::string> entryPoint;
    bool named = false;
    int index = 0;
    const bool ok = callHook(state_, "triggerTransition", 2, noArguments, [&](lua_State* L) {
        entryPoint = readHookText(L, -1);
        lua_pop(L, 1);
        // Kept apart from index because 0 is also a possible answer, so index alone cannot show
        // that none was given.
        named = readHookInt(L, -1, index);
        lua_pop(L, 1);
    });
    // The game is touched only after the protected call has ended, and the entry point is set
    // before the context is finished.
    if (!ok || !scriptGameLink) return;
    if (entryPoint) scriptGameLink->setEntryPointName(*entryPoint);
    if (named) scriptGameLink->finishCurrentContext(index);
}

int iLua_DV_Trigger::getTransitionId() {
    int index = -1;
    // Runs the same hook as triggerTransition, so whatever the script function does besides
    // answering happens here too; only the index is kept.
    callHook(state_, "triggerTransition", 2, noArguments, [&](lua_State* L) {
        lua_pop(L, 1);
        int value;
        if (readHookInt(L, -1, value)) index = value;
        lua_pop(L, 1);
    });
    return index;
}

void iLua_DV_Trigger::showDialog() {
    // A dialog trigger without a text shows nothing.
    if (!scriptGameLink || text_.empty() || !scriptGameLink->isGameContextCurrent()) return;
    scriptGameLink->setPauseMenu(text_, true);
    scriptGameLink->pauseManager();
}

void iLua_DV_Trigger::showMessage(const Sprite* background) {
    if (!scriptGameLink || text_.empty() || !scriptGameLink->isGameContextCurrent()) return;
    // A message already showing is restarted instead of pushed twice. The 2 and 400 match the
    // channel and holdFrames of the request below and must change together with them.
    if (scriptGameLink->restartMessageIfShowing(text_, 2, 400)) return;
    HudMessageRequest request;
    request.background = background;
    request.text = text_;
    request.boxWidth = 100;
    request.boxHeight = 100;
    request.holdFrames = 400;
    request.rectX = 0;
    request.rectY = 93;
    request.rectWidth = 64;
    request.rectHeight = 64;
    request.backgroundX = 35;
    request.backgroundY = 125;
    request.channel = 2;
    request.showBackground = true;
    request.showText = false;
    request.textShadow = false;
    request.touchDuringHold = true;
    request.touchPriority = 2;
    request.fadeFrames = 60;
    request.fadeMaxAlpha = 1.0f;
    scriptGameLink->pushHudMessage(request);
}
