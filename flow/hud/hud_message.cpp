#include "flow/hud/hud_message.h"

#include <algorithm>

#include "engine/render/raster_font.h"
#include "engine/render/sprite_batch.h"
#include "flow/hud/hud_context.h"

namespace qor {

hudMessage::hudMessage(Sprite* background, const std::string& text, int boxWidth, int boxHeight, int holdFrames)
    : holdFrames(holdFrames), totalFrames(holdFrames), boxWidth(boxWidth), boxHeight(boxHeight), text(text),
      background(background) {
    // A message waiting in the queue is not on screen: nothing there to press.
    setTouchEnabled(false);
}

hudMessage::~hudMessage() { delete background; }

void hudMessage::setRect(int x, int y, int w, int h, int backgroundX, int backgroundY) {
    if (phase != kHudPhaseInactive) return;
    ITouchable::setRect(x, y, w, h);
    if (background) background->setPosition({static_cast<float>(backgroundX), static_cast<float>(backgroundY), 0.0f});
}

// A hold of 60 with 20 fade frames and a maxAlpha of 0.8 gives 100 total frames and a step of
// 0.04. The fades are added to totalFrames, so a message takes this call once.
void hudMessage::setFade(int frames, float maxAlpha) {
    if (phase != kHudPhaseInactive) return;
    fullAlpha = std::min(maxAlpha, 1.0f);
    if (frames <= 0) {
        // No fade to step through: shown at its alpha from the start, never faded out.
        fadeInFrames = fadeOutFrames = 0;
        fading = 0;
        alpha = std::clamp(maxAlpha, 0.0f, 1.0f);
        return;
    }
    fadeInFrames = fadeOutFrames = frames;
    totalFrames += 2 * frames;
    fading = 1;
    alphaStep = maxAlpha / static_cast<float>(frames);
}

void hudMessage::renew(int newHoldFrames) {
    holdFrames = newHoldFrames;
    totalFrames = fadeInFrames + holdFrames + fadeOutFrames;
    if (frame > fadeInFrames) {
        // Back to the start of the hold at full display; one still fading in goes on fading.
        frame = fadeInFrames;
        if (fading) alpha = fullAlpha;
        // Fully shown again, as in its hold: a message renewed every step (the hero standing
        // in its trigger) steps through its last fade-in frame each time and would otherwise
        // never take a press.
        if (touchDuringHold && phase != kHudPhaseInactive && !finished) setTouchEnabled(true);
    }
}

void hudMessage::show() {
    phase = kHudPhaseFadeIn;
    setTouchEnabled(touchable());
}

bool hudMessage::touchable() const {
    if (finished || phase == kHudPhaseInactive) return false;
    return !touchDuringHold || phase == kHudPhaseHold;
}

void hudMessage::update() {
    if (phase == kHudPhaseInactive) return;
    if (frame <= fadeInFrames) {
        phase = kHudPhaseFadeIn;
        if (fading) alpha = std::min(alpha + alphaStep, 1.0f);
    } else if (frame <= fadeInFrames + holdFrames) {
        if (phase != kHudPhaseHold) {
            phase = kHudPhaseHold;
            if (touchDuringHold && !touchEnabled()) setTouchEnabled(true);
        }
    } else if (frame < totalFrames) {
        if (phase != kHudPhaseFadeOut) {
            phase = kHudPhaseFadeOut;
            if (touchDuringHold && touchEnabled()) setTouchEnabled(false);
        }
        if (fading) alpha = std::max(alpha - alphaStep, 0.0f);
    } else {
        frame = 0;
        phase = kHudPhaseInactive;
        finished = 1;
        setTouchEnabled(false);
    }
    ++frame;
}

void hudMessage::draw(RasterFont* font) {
    if (finished || phase == kHudPhaseInactive) return;
    if (showBackground && background) {
        background->colour_[3] = static_cast<s32>(alpha * 255.0f);
        background->dirty_ = 1;
        background->draw();
    }
    if (showText && !text.empty() && font) {
        if (wideOf != text) {
            wideText = utf8ToWide(text.c_str());
            wideOf = text;
        }
        const int width = static_cast<int>(static_cast<float>(textBoxWidth) * 0.8f);
        if (textShadow) {
            const float shadow[4] = {0.0f, 0.0f, 0.0f, alpha};
            setColor(shadow);
            font->drawText(centreX - 1, centreY - 1, width, wideText, 0, nullptr, 0, 7, 1.0f);
        }
        const float white[4] = {1.0f, 1.0f, 1.0f, alpha};
        setColor(white);
        font->drawText(centreX, centreY, width, wideText, 0, nullptr, 0, 7, 1.0f);
    }
}

void hudMessage::onTouchUp(float, float) {
    if (channel == kHudChannelTrigger) {
        hudPauseWithMenu(text);
    } else if (channel == kHudChannelPopup) {
        // From here on the queue matches duplicates against the alternative text.
        if (!altText.empty()) text = altText;
    }
}

} // namespace qor
