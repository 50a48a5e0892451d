// What the script glue needs from the running game: the current context, its pause menu and
// HUD message queue, the context manager's pause and the next level's entry point. The game
// flow fills this in (`scriptGameLink`); while it is null, the glue's game effects do nothing.
//
// The world's services (world/game_services.h) extend this interface, so the one object of
// the flow that answers world code answers the glue too, and a service both ask for is
// declared and written once. Each service has a default body that does nothing (or answers
// "no"), so a test double overrides only what it records.
#pragma once

#include <string>

class IContextContainer;
class Sprite;

/// One HUD message as the glue asks for it: the queue's creator builds a `qor::hudMessage`
/// from it (background copied from `background`), applies each setting in this order and pushes it.
struct HudMessageRequest {
    const Sprite* background = nullptr;
    std::string text;
    int boxWidth = 0;
    int boxHeight = 0;
    int holdFrames = 0;
    /// setRect(x, y, w, h, backgroundX, backgroundY).
    int rectX = 0, rectY = 0, rectWidth = 0, rectHeight = 0, backgroundX = 0, backgroundY = 0;
    int channel = 0;
    bool showBackground = false;
    bool showText = false;
    bool textShadow = false;
    bool touchDuringHold = false;
    /// The priority of the message's touch region.
    int touchPriority = 0;
    /// setFade(fadeFrames, fadeMaxAlpha) when fadeFrames > 0.
    int fadeFrames = 0;
    float fadeMaxAlpha = 0.0f;
};

/// The popup on channel 1: `background` with `text` in the 300 x 50 box at the top centre of
/// the screen, held `holdFrames` with fades of `fadeFrames` (achievements, pickup help).
HudMessageRequest popupMessage(const Sprite* background, const std::string& text, int holdFrames, int fadeFrames);

/// The game as the script glue reaches it.
class IScriptGameLink {
public:
    virtual ~IScriptGameLink() = default;

    /// True when the context shown is a game context (`getContextType()` 1).
    virtual bool isGameContextCurrent() { return false; }
    /// The current game context's pause menu = `menu`; `ignoreFirstRelease` lets the menu
    /// ignore the release of the press that opened it.
    virtual void setPauseMenu(const std::string& menu, bool ignoreFirstRelease) {}
    /// The context manager's pause: when it is neither switching nor paused it becomes
    /// paused and the current context's pause() shows the pause menu.
    virtual void pauseManager() {}
    /// Renews the message of `channel` showing `text` on the current game context's HUD
    /// queue with a new hold; false when none shows.
    virtual bool restartMessageIfShowing(const std::string& text, int channel, int holdFrames) { return false; }
    /// Builds the message of `request` and pushes it onto the current game context's queue.
    virtual void pushHudMessage(const HudMessageRequest& request) {}
    /// The global `entryPointName` = name.
    virtual void setEntryPointName(const std::string& name) {}
    /// The current context's next index = index, previous state = state, state = Finished.
    virtual void finishCurrentContext(int nextIndex) {}
    /// A new transition record for "new_ContextContainer" (the script state owns it from
    /// then on); null when the game makes none, and the constructor then raises a Lua error.
    virtual IContextContainer* makeContextContainer() { return nullptr; }
};

/// The game's link, or null (tests, tools, and the time before the flow is up).
extern IScriptGameLink* scriptGameLink;
