// One timed HUD message: a box with an optional background picture and an optional text
// that fades in, holds, fades out and ends. The queue shows it and draws it with its font;
// channel 1 holds popups (a release shows the alternative text), channel 2 trigger messages
// (a release opens the pause menu named by the text).
#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "flow/hud/hud_element.h"

class RasterFont;

/// 0 default, 1 popups, 2 trigger messages; the queue has one slot for each.
enum HudMessageChannel : int {
    kHudChannelDefault = 0,
    kHudChannelPopup = 1,
    kHudChannelTrigger = 2,
};
inline constexpr int kHudChannelCount = 3;

/// 0 inactive (waiting, or ended), 1 fading in, 2 holding, 3 fading out.
enum HudMessagePhase : int {
    kHudPhaseInactive = 0,
    kHudPhaseFadeIn = 1,
    kHudPhaseHold = 2,
    kHudPhaseFadeOut = 3,
};

namespace qor {

class hudMessage : public hudElement {
public:
    /// Owns `background` (may be null); inactive, not fading, alpha 0, life `holdFrames`;
    /// its touch region stays off until it is shown.
    hudMessage(Sprite* background, const std::string& text, int boxWidth, int boxHeight, int holdFrames);
    ~hudMessage() override;

    /// Before it is shown: the touch rectangle and the background's place.
    void setRect(int x, int y, int w, int h, int backgroundX, int backgroundY);
    /// Before it is shown: fades in and out over `frames` each, up to `maxAlpha`. With 0
    /// frames (or fewer) there is no fade: the message shows at `maxAlpha` at once.
    void setFade(int frames, float maxAlpha);
    /// Gives the message a new hold and brings it back to full display, where it takes presses
    /// as in its hold (see the queue).
    void renew(int newHoldFrames);
    /// Shows the message: it starts fading in, its touch region on unless it waits for the hold.
    void show();
    /// Whether a press on the message counts now: while it is shown, and with
    /// `touchDuringHold` only while it holds.
    bool touchable() const;

    /// One step of its phases; nothing while inactive.
    void update() override;
    /// Its background and text with `font` (may be null); nothing when ended or inactive.
    void draw(RasterFont* font);
    using hudElement::draw; // the queue draws a message with its font; the plain draw stays the element's
    /// Channel 2 opens the pause menu named by the text; channel 1 shows `altText`.
    void onTouchUp(float x, float y) override;

    int holdFrames = 0;
    int fadeInFrames = 0;
    int fadeOutFrames = 0;
    int totalFrames = 0;
    int textBoxWidth = 300;
    int frame = 0;
    int channel = kHudChannelDefault;
    float alpha = 0.0f;
    float alphaStep = 0.0f;
    int phase = kHudPhaseInactive;
    int boxWidth = 0;
    int boxHeight = 0;
    std::string text;
    Sprite* background = nullptr;
    u8 finished = 0;
    u8 fading = 0;
    u8 showBackground = 0;
    u8 showText = 0;
    u8 textShadow = 0;
    u8 touchDuringHold = 0;
    std::string altText;
    /// The alpha a fade-in reaches (setFade's maxAlpha, at most 1); a renewal returns to it.
    float fullAlpha = 0.0f;

private:
    std::wstring wideText;
    std::string wideOf;
};

} // namespace qor
