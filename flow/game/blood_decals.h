// The blood that dying enemies leave on the floor of a level: a ring of 30 flat pictures,
// each one of the seven 64 x 64 cells of blood_set2 rolled when the ring is made. A dying
// enemy takes the next slot, lays it clear beside its body, turned from the player, and
// fades it in and out; the ring wraps, so the oldest blood goes first. Every slot is drawn
// each frame, laid or not: a slot no enemy has laid yet waits clear at the world origin.
#pragma once

#include "engine/core/math.h"

class Sprite;

namespace qor {

inline constexpr int kBloodDecalCount = 30;
inline constexpr const char* kBloodDecalImage = "game/data/images/Characters/blood_set2";

/// The cell of blood_set2 (column, row of 64 x 64) for a roll c of 0..6.
inline int bloodCellColumn(int c) { return c % 4; }
inline int bloodCellRow(int c) { return c / 4; }

class BloodDecals {
public:
    /// Makes the 30 pictures (one rand15 roll each for its cell), flat, batched and clear at
    /// (0, 25, 0).
    BloodDecals();
    ~BloodDecals();
    BloodDecals(const BloodDecals&) = delete;
    BloodDecals& operator=(const BloodDecals&) = delete;

    /// The next slot of the ring, from 0 round to 29 and again.
    int take();
    /// Lays slot `index` (wrapped into the ring; nothing for a negative one) clear in (red,
    /// green, blue), `distance` beyond `position` on the side away from `viewer` and turned
    /// about the vertical by its bearing from `viewer`; each slot lies a hundredth higher
    /// than the one before, so no two fight for the same depth.
    void place(int index, int distance, const vec3& position, const vec3& viewer, int red, int green, int blue);
    /// Adds `delta` to slot `index`'s opacity, held to 0..255; nothing for a slot outside
    /// the ring.
    void fade(int index, int delta);
    /// Draws every slot.
    void draw();

    Sprite* operator[](int slot) const { return slots_[slot]; }
    Sprite* const* begin() const { return slots_; }
    Sprite* const* end() const { return slots_ + kBloodDecalCount; }

private:
    Sprite* slots_[kBloodDecalCount] = {};
    int next_ = 0;
};

} // namespace qor
