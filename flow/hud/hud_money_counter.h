// The player's money, right-aligned at its place; the game context hands it the money
// whenever it differs from the number shown, running or paused.
#pragma once

#include "flow/hud/hud_counter.h"

class hudMoneyCounter : public hudCounter {
public:
    using hudCounter::hudCounter;

    /// shown = target; text = its decimal digits (0 shows "0").
    void update();

    int shown = 0;
    int target = 0;
};
