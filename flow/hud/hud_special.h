// The special-attack button: an animation of "hudSpecial.bin" that shows the special item
// picked up and is used through the "player_special_attack" key (its touch region lies left
// of the screen). Empty until an item arrives; arriving, then ready (looping), used when
// pressed, and empty again when the use animation ends. A press latches a request that the
// player controller takes once.
#pragma once

#include "engine/core/types.h"
#include "engine/render/ae_sprite.h"
#include "flow/hud/hud_element.h"
#include "world/player/special_latch.h"

inline constexpr const char* kHudSpecialAnimationPath = "game/data/compress/xml_bin/hudSpecial.bin";

/// Each state is named by the composition of hudSpecial.bin it plays.
enum SpecialButtonState : int {
    kSpecialReady = 0,        ///< composition 0, looping
    kSpecialArriving = 1,     ///< composition 1, once
    kSpecialUsed = 2,         ///< composition 2, once
    kSpecialReadyPressed = 3, ///< composition 3, looping
    kSpecialEmpty = 4,        ///< no item: neither updated nor drawn
};

/// The picture of special item `kind` (0 clodhopper, 1 glove, 2 skullcap), or null.
const char* specialItemImage(int kind);
/// How many times the animation is drawn per frame in `state`: 4, 3, 1, 2, 0 for states 1, 0,
/// 2, 3, 4 (the arriving item the brightest).
int specialDrawCount(int state);

namespace qor {

class hudSpecial : public hudElement, public ISpecialLatch {
public:
    /// Region priority 2 at (−234, 0, 50, 50); empty; the animation in screen space, batched
    /// with state 7, placed at about (789, 384).
    hudSpecial();
    ~hudSpecial() override;

    /// Shows item `kind` arriving (touch enabled); a kind outside 0..2 is ignored.
    void setItem(int kind);
    /// Uses the special (ignored while used or empty): latches the request, plays the use.
    void onTouchDown(float x, float y) override;
    /// The key, then the animation's steps for the state.
    void update() override;
    /// The animation, as many times as the state says.
    void draw() override;
    /// The latched press, cleared.
    bool takeSpecialPress() override;

    AESprite* buttonAnim = nullptr;
    int touchX = 0, touchY = 0;
    int prevTouchX = 0, prevTouchY = 0;
    u8 pressed = 0;
    int state = kSpecialEmpty;

private:
    void play(int composition, bool loop);
};

} // namespace qor
