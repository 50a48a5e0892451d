// The map button in the top-right corner, without a picture: in campaign play a press
// pauses the level with the map ("winter_map_menu" in the winter campaign, else
// "map_menu"); a press while the game is paused resumes it. It does nothing in survival play.
#pragma once

#include "flow/hud/hud_button.h"

namespace qor {

class hudMapButton : public hudButton {
public:
    /// Resumes a paused game, or opens the map in campaign play.
    void onTouchDown(float x, float y) override;
};

/// The map menu of a campaign: "winter_map_menu" for campaign 1, else "map_menu".
const char* mapMenuName(int campaign);

} // namespace qor
