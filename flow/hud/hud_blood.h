// The blood widget: a pointer target in the top-left 5 × 5 pixels that draws nothing. Its
// construction sets the game's 15-bit generator to the same place after every HUD build,
// whatever was seeded before, so the level's random sequence does not depend on it.
#pragma once

#include "flow/hud/hud_element.h"

namespace qor {

class hudBlood : public hudElement {
public:
    /// Seeds rand15 with 24554 and discards 100000 values.
    hudBlood();

    /// A blood pulse from a hit; it shows nothing.
    void addPulse() {}
};

} // namespace qor
