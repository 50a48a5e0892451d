// The pause button in the top-left corner: a press pauses the level with the in-game menu,
// a press while the game is paused resumes it. Drawn only while its region is enabled, so
// it is neither drawn nor pressable while the level is paused.
#pragma once

#include "engine/render/sprite.h"
#include "engine/core/types.h"
#include "flow/hud/hud_element.h"

namespace qor {

class hudPause : public hudElement {
public:
    /// Owns `button` (may be null).
    explicit hudPause(Sprite* button);
    ~hudPause() override;

    /// Touch rectangle (x, y, w, h); touch and rest point (restX, restY), the picture there.
    void setLayout(int x, int y, int w, int h, int restX, int restY);
    /// Keeps the point; no longer pressed.
    void onTouchUp(float x, float y) override;
    /// Resumes a paused game, or opens "in_game_menu" and pauses.
    void onTouchDown(float x, float y) override;
    /// The picture in white while the region is enabled.
    void draw() override;

    int touchX = 0, touchY = 0;
    int prevTouchX = 0, prevTouchY = 0;
    int restX = 0, restY = 0;
    u8 pressed = 0;
    Sprite* buttonSprite = nullptr;
};

} // namespace qor
