// The base of the game's screens. A context is one screen that the context manager makes,
// loads in stages, runs and unloads: a menu screen or a level in play. The manager drives
// its life-cycle state, the game object decides from `kind` how to draw it, and the context
// itself names the context to switch to when it finishes. It derives virtually from
// Drawable, whose update and draw the manager and the game object call every step and frame.
#pragma once

#include "engine/render/drawable.h"

/// The life-cycle states; a new context holds 0 until the manager sets Loading.
enum ContextState : int {
    kContextNew = 0,
    kContextFinished = 1, ///< asks the manager to switch to nextIndex
    kContextLoading = 2,  ///< staged load running
    kContextLeaving = 3,  ///< staged unload running
    kContextPaused = 4,   ///< loaded and waiting for the swap, or paused by the player
    kContextRunning = 5,
    kContextLeft = 6, ///< unload done
};

/// What getContextType answers.
enum ContextType : int {
    kContextTypePlain = 0,
    kContextTypeGame = 1,
    kContextTypeMenu = 2,
};

/// How the game object draws a context.
enum ContextKind : int {
    kContextKindGame = 1, ///< under the isometric camera
    kContextKindMenu = 2, ///< its interface pass only
};

/// Campaign or survival play; copied from the manager into every new context.
enum ContextMode : int {
    kContextModeCampaign = 0,
    kContextModeSurvival = 1,
};

/// An int naming a context to build: 1 follows the start screen, 2..6 the survival arenas,
/// 10 and up adventure levels, 101 and up winter levels, 33 a level without HUD. The script
/// hook setupTransition says which level an index means.
using ContextIndex = int;

constexpr ContextIndex kContextIndexAfterStart = 1;
constexpr ContextIndex kContextIndexNoHud = 33;

namespace qor {

class Context : public virtual Drawable {
public:
    /// Reseeds the game's 15-bit rand with `index`, so every context starts its own sequence.
    explicit Context(int index);
    ~Context() override;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    /// state == Loading.
    virtual bool isLoading();
    /// state == Leaving.
    virtual bool isLeaving();
    /// state == Finished.
    virtual bool isFinished();
    /// The context to switch to when this one finishes.
    virtual void setNextIndex(int index);
    virtual int getNextIndex();
    /// This context's own index.
    virtual int getIndex();
    /// 0 plain, 1 game context, 2 menu context.
    virtual int getContextType();
    /// Kept for its place among the operations; nothing calls it.
    virtual void unusedHookA(int value);
    /// Kept for its place among the operations; nothing calls it.
    virtual void unusedHookB(int value);
    /// Read by level objects when they are made (spawn points scale by it); 1 here.
    virtual int getDifficulty();
    /// previousState = state; state = Paused.
    virtual void pause();
    /// Swaps state and previousState (the state before the last pause comes back).
    virtual void resume();
    /// The screen-space pass drawn over everything; nothing here.
    virtual void drawInterface();

    /// Sets previousState to the old state and state to `to`; the manager's transitions.
    void changeState(int to);

    int stepFrame = 0;
    int state = kContextNew;
    int previousState = kContextNew;
    int kind = 0;
    int loadStep = 0;
    int contextMode = kContextModeCampaign;
    int nextIndex = 0;
    int index = 0;
};

} // namespace qor
