// The pause button in the top-left corner: a press pauses the level with the in-game menu,
// a press while the game is paused resumes it. Drawn only while its region is enabled, so
// it is neither drawn nor pressable while the level is paused.
#pragma once

#include "engine/render/sprite.h"
#include "flow/hud/hud_button.h"

namespace qor {

class hudPause : public hudButton {
public:
    /// Owns `button` (may be null).
    explicit hudPause(Sprite* button);
    ~hudPause() override;

    /// Touch rectangle (x, y, w, h); touch and rest point (restX, restY), the picture there.
    void setLayout(int x, int y, int w, int h, int restX, int restY);
    /// Resumes a paused game, or opens "in_game_menu" and pauses.
    void onTouchDown(float x, float y) override;
    /// The picture in white while the region is enabled.
    void draw() override;

    Sprite* buttonSprite = nullptr;
};

} // namespace qor
