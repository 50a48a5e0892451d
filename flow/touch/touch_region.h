// Pointer targets. Every on-screen thing the pointer can press (HUD elements, menu buttons,
// check boxes, sliders) is a qor::ITouchable owning one rectangle in the global table of 64
// touch regions. TouchRegistry dispatches presses to the topmost region under the pointer,
// releases to the regions under it, and turns moves into hover enter/move/leave calls. A press
// that hits no region becomes the player's fire point.
#pragma once

#include "engine/core/math.h"
#include "engine/core/types.h"

namespace qor {
class ITouchable;
}

/// One entry of the touch table. A point hits it when x <= px <= x + w and y <= py <= y + h.
struct TouchRegion {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int reserved = 0;
    u8 enabled = 1;
    int priority = 1; ///< higher wins; among equals the lower slot wins
    qor::ITouchable* owner = nullptr;

    bool hits(float px, float py) const;
};

constexpr int kTouchRegionCount = 64;

/// The table; a null entry is free.
extern TouchRegion* touchRegions[kTouchRegionCount];

/// Screen point (x, y, 0) of the last press that hit no region; zero after a release.
extern vec3 pointerFirePos;

namespace TouchRegistry {

/// Gives the first free slot a new region; returns its index, or -1 when all 64 are in use.
int add(int x, int y, int w, int h, qor::ITouchable* owner);

/// Deletes every region and empties all slots.
void clear();

/// The hit enabled region with the highest priority (lowest index on a tie), or -1.
int findTopAt(float x, float y);

/// Appends each hit enabled region whose priority beats every one appended before it;
/// `out` has room for 64. Returns the count.
int collectAt(float x, float y, int* out);

/// A press: the topmost region's owner gets onTouchDown, or the point becomes pointerFirePos.
void touchDown(float x, float y);

/// A release: clears pointerFirePos, then the collected regions' owners get onTouchUp.
void touchUp(float x, float y);

/// A pointer move: hover enter, move and leave for every enabled region.
void hover(float x, float y);

/// Checks the table's invariants (each filled slot's owner points back at it); for tests.
bool validate();

} // namespace TouchRegistry

namespace qor {

/// The base of every pointer target. Construction takes a 5 x 5 region at (0, 0); when the
/// table is full the object has no region and never receives pointer calls.
class ITouchable {
public:
    ITouchable();
    virtual ~ITouchable();
    ITouchable(const ITouchable&) = delete;
    ITouchable& operator=(const ITouchable&) = delete;

    virtual void setTouchEnabled(bool enabled);
    virtual void setVisible(bool v) { visible = v ? 1 : 0; }
    virtual void onTouchUp(float x, float y) {}
    virtual void onTouchDown(float x, float y) {}
    virtual void onHoverEnter() { hovered = 1; }
    virtual void onHoverLeave() { hovered = 0; }
    virtual void onHoverMove() {}

    /// Sets the size, the centre (integer halves) and the region's rectangle.
    void setRect(int x, int y, int w, int h);

    /// The region this object still owns, or null (table full, cleared, or slot reused).
    TouchRegion* region() const;

    int regionIndex = -1;
    int centreX = 0;
    int centreY = 0;
    int width = 5;
    int height = 5;
    u8 visible = 1;
    int hovered = 0;
};

} // namespace qor
