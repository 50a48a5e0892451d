/*
 * Tints a screen-sized sprite with a mix of two ARGB colours whose weight follows a falling time.
 * start sets the time, and each active draw mixes, draws and lowers it, until the sprite rests on
 * colourB.
 */
#include "flow/hud/hud_flash.h"

#include <cmath>

#include "engine/core/screen.h"

int flashChannel(int a, int b, float s) {
    return static_cast<int>(static_cast<float>(a) * (1.0f - s) + static_cast<float>(b) * s);
}

// At time 1.25, time⁵ is about 3.05 and s about 0.09, so a channel going from 255 to 0 gives 232.
// Times from 0 to about 1.257, the fifth root of π, keep s within 0..1; beyond that the byte mask
// can wrap a channel.
u32 flashColour(u32 colourA, u32 colourB, float time) {
    const float s = std::sin(std::pow(time, 5.0f));
    u32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((colourA >> shift) & 0xFF);
        const int b = static_cast<int>((colourB >> shift) & 0xFF);
        out |= (static_cast<u32>(flashChannel(a, b, s)) & 0xFF) << shift;
    }
    return out;
}

namespace {

void setArgb(Sprite& s, u32 argb) {
    s.colour_[0] = static_cast<s32>((argb >> 16) & 0xFF);
    s.colour_[1] = static_cast<s32>((argb >> 8) & 0xFF);
    s.colour_[2] = static_cast<s32>(argb & 0xFF);
    s.colour_[3] = static_cast<s32>((argb >> 24) & 0xFF);
    s.dirty_ = 1;
}

} // namespace

hudFlash::hudFlash(Sprite* overlay) : sprite(overlay) {
    if (!sprite) return;
    sprite->batched_ = 1;
    sprite->batchState_ |= kQuadIdentity | kQuadNoDepthTest | kQuadNoAlphaTest;
    setArgb(*sprite, 0xFF000000u);
    // sourceRect_ holds top, bottom, right, left, so the width is right minus left.
    const float w = sprite->sourceRect_[2] - sprite->sourceRect_[3];
    const float h = sprite->sourceRect_[1] - sprite->sourceRect_[0];
    const float sw = static_cast<float>(logicalScreenSize.width);
    const float sh = static_cast<float>(logicalScreenSize.height);
    // A degenerate rectangle keeps its size rather than dividing by zero.
    sprite->scale({w != 0.0f ? sw / w : 1.0f, h != 0.0f ? sh / h : 1.0f, 2.0f});
    sprite->setPosition({sw / 2.0f, sh / 2.0f, 0.0f});
}

hudFlash::~hudFlash() { delete sprite; }

void hudFlash::start(float start) {
    time = start;
    active = 1;
}

void hudFlash::draw() {
    if (!sprite) return;
    if (!active) {
        sprite->draw();
        return;
    }
    setArgb(*sprite, flashColour(colourA, colourB, time));
    sprite->draw();
    // Resting on colourB here lets the idle branch draw without setting a colour.
    setArgb(*sprite, colourB);
    time -= 0.035f;
    if (!(time > 0.0f)) active = 0;
}
