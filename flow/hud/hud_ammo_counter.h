// The ammunition number of the player's current weapon, right-aligned at its place; no
// number at all when there is no ammunition.
#pragma once

#include "flow/hud/hud_counter.h"

class hudAmmoCounter : public hudCounter {
public:
    using hudCounter::hudCounter;

    /// text = the decimal digits of value when above 0, else empty.
    void update();

    int value = 0;
};
