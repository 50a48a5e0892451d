// The compass: a pointer target in the top-left 5 × 5 pixels with no picture and no state;
// it keeps its place among the widgets the game context builds and draws.
#pragma once

#include "flow/hud/hud_element.h"

namespace qor {

class HudCompass : public hudElement {};

} // namespace qor
