// What the menus and the HUD ask of the context manager, which sits above them in flow/game:
// the context it shows, leaving the pause, the mode the next context is made in and the
// music's volume. The manager implements it; contextManagerLink() finds the one the game
// object made.
#pragma once

namespace qor {
class Context;
}

class IContextManager {
public:
    virtual ~IContextManager() = default;

    /// The context shown, or null.
    virtual qor::Context* currentContext() = 0;
    /// Unless a switch is under way: the manager is no longer paused, and the current context
    /// resumes when it is paused.
    virtual void unpause() = 0;
    /// The mode (ContextMode) the next context is made in.
    virtual void setNextContextMode(int mode) = 0;
    /// The music's volume on the library's 0..100 scale.
    virtual void setMusicVolume(float volume) = 0;
};

/// The context manager (`contextManager`), or null while there is none.
IContextManager* contextManagerLink();
