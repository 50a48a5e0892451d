/*
 * Keeps a fixed table of rectangles and sends pointer events to the objects behind them. An
 * ITouchable asks for a slot in its constructor and gives it back in its destructor; in between it
 * reaches its rectangle through region(), which checks that the slot is still its own. A press
 * goes to one region at most, a release can reach several, and hovering is worked out for each
 * enabled region in turn.
 */
#include "flow/touch/touch_region.h"

#include <algorithm>
#include <climits>

TouchRegion* touchRegions[kTouchRegionCount] = {};
// Where the last press that hit no region went down; a release sets it back to zero.
vec3 pointerFirePos;

bool TouchRegion::hits(float px, float py) const {
    // Rectangles come from menu files: the far edges are summed in 64 bits so that no size
    // can overflow.
    const float right = static_cast<float>(static_cast<s64>(x) + w);
    const float bottom = static_cast<float>(static_cast<s64>(y) + h);
    // All four edges count as inside, so two rectangles that share an edge are both hit on it.
    return static_cast<float>(x) <= px && px <= right && static_cast<float>(y) <= py && py <= bottom;
}

namespace TouchRegistry {

int add(int x, int y, int w, int h, qor::ITouchable* owner) {
    for (int i = 0; i < kTouchRegionCount; ++i) {
        if (touchRegions[i]) continue;
        auto* r = new TouchRegion;
        r->x = x;
        r->y = y;
        r->w = w;
        r->h = h;
        r->owner = owner;
        touchRegions[i] = r;
        return i;
    }
    // With a full table the object gets no slot: region() answers null for -1, and no pointer
    // event reaches it.
    return -1;
}

void clear() {
    for (TouchRegion*& r : touchRegions) {
        delete r;
        r = nullptr;
    }
}

int findTopAt(float x, float y) {
    int best = -1;
    for (int i = 0; i < kTouchRegionCount; ++i) {
        const TouchRegion* r = touchRegions[i];
        if (!r || !r->enabled || !r->hits(x, y)) continue;
        // The comparison is strict, so among equal priorities the lowest slot wins.
        if (best < 0 || r->priority > touchRegions[best]->priority) best = i;
    }
    return best;
}

int collectAt(float x, float y, int* out) {
    int count = 0;
    for (int i = 0; i < kTouchRegionCount; ++i) {
        const TouchRegion* r = touchRegions[i];
        if (!r || !r->enabled || !r->hits(x, y)) continue;
        // Each region taken must outrank the one taken before it, so slot order matters:
        // priorities 1, 3, 2, 5 in slots 0 to 3 give slots 0, 1 and 3. `out` needs room for
        // kTouchRegionCount entries.
        if (count == 0 || r->priority > touchRegions[out[count - 1]]->priority) out[count++] = i;
    }
    return count;
}

void touchDown(float x, float y) {
    const int i = findTopAt(x, y);
    if (i >= 0) {
        touchRegions[i]->owner->onTouchDown(x, y);
    } else {
        pointerFirePos = {x, y, 0.0f};
    }
}

void touchUp(float x, float y) {
    pointerFirePos = {};
    int hit[kTouchRegionCount];
    // The hits are collected before the first call, so a handler that moves or disables regions
    // does not change which slots are visited.
    const int n = collectAt(x, y, hit);
    for (int k = 0; k < n; ++k) {
        // An earlier owner's onTouchUp may have destroyed a later region.
        if (TouchRegion* r = touchRegions[hit[k]]) r->owner->onTouchUp(x, y);
    }
}

void hover(float x, float y) {
    for (int i = 0; i < kTouchRegionCount; ++i) {
        TouchRegion* r = touchRegions[i];
        if (!r || !r->enabled) continue;
        qor::ITouchable* owner = r->owner;
        if (r->hits(x, y)) {
            // `hovered` is only read here; setting and clearing it is left to the owner's
            // handlers.
            if (owner->hovered == 1) {
                owner->onHoverMove();
            } else {
                owner->onHoverEnter();
            }
        } else if (owner->hovered == 1) {
            owner->onHoverLeave();
        }
    }
}

// Checks that each filled slot and its owner point at each other; empty slots pass.
bool validate() {
    for (int i = 0; i < kTouchRegionCount; ++i) {
        const TouchRegion* r = touchRegions[i];
        if (r && (!r->owner || r->owner->regionIndex != i)) return false;
    }
    return true;
}

} // namespace TouchRegistry

namespace qor {

// The 5 x 5 rectangle at the origin only holds the slot until setRect gives the real one.
ITouchable::ITouchable() { regionIndex = TouchRegistry::add(0, 0, 5, 5, this); }

ITouchable::~ITouchable() {
    // Only a slot this object still owns is freed: after a clear the slot may belong to another.
    if (region()) {
        delete touchRegions[regionIndex];
        touchRegions[regionIndex] = nullptr;
    }
}

TouchRegion* ITouchable::region() const {
    if (regionIndex < 0 || regionIndex >= kTouchRegionCount) return nullptr;
    TouchRegion* r = touchRegions[regionIndex];
    return r && r->owner == this ? r : nullptr;
}

void ITouchable::setTouchEnabled(bool enabled) {
    if (TouchRegion* r = region()) r->enabled = enabled ? 1 : 0;
}

namespace {
/// The middle of a span from a menu file, summed in 64 bits and held to int's range.
int spanCentre(int start, int size) {
    // Half of an odd size is cut towards zero: start 10 with size 5 gives 12.
    const s64 centre = static_cast<s64>(start) + size / 2;
    return static_cast<int>(std::clamp<s64>(centre, INT_MIN, INT_MAX));
}
} // namespace

void ITouchable::setRect(int x, int y, int w, int h) {
    // Size and centre are kept even without a slot, because drawing code such as Menu_Temp's
    // places its picture by them.
    width = w;
    height = h;
    centreX = spanCentre(x, w);
    centreY = spanCentre(y, h);
    if (TouchRegion* r = region()) {
        r->x = x;
        r->y = y;
        r->w = w;
        r->h = h;
    }
}

} // namespace qor
