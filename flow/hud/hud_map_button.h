// The map button in the top-right corner, without a picture: in campaign play a press
// pauses the level with the map ("winter_map_menu" in the winter campaign, else
// "map_menu"); a press while the game is paused resumes it. It does nothing in survival play.
#pragma once

#include "engine/core/types.h"
#include "flow/hud/hud_element.h"

namespace qor {

class hudMapButton : public hudElement {
public:
    /// Touch rectangle (x, y, w, h); touch and rest point (restX, restY).
    void setLayout(int x, int y, int w, int h, int restX, int restY);
    /// Keeps the point; no longer pressed.
    void onTouchUp(float x, float y) override;
    /// Resumes a paused game, or opens the map in campaign play.
    void onTouchDown(float x, float y) override;

    int touchX = 0, touchY = 0;
    int prevTouchX = 0, prevTouchY = 0;
    int restX = 0, restY = 0;
    u8 pressed = 0;
};

/// The map menu of a campaign: "winter_map_menu" for campaign 1, else "map_menu".
const char* mapMenuName(int campaign);

} // namespace qor
