// The full-screen flash: an overlay stretched over the whole screen and drawn every frame,
// Paused or Running, before the rest of the HUD. Started (the clodhopper special sets time
// 1.25), it runs from near white through black back to white over 36 draws; idle, it keeps
// its last colour, opaque black from the start.
#pragma once

#include "engine/core/types.h"
#include "engine/render/sprite.h"

/// One 8-bit channel of the flash: (int)(a × (1 − s) + b × s).
int flashChannel(int a, int b, float s);
/// The ARGB colour of the flash at `time` between `colourA` and `colourB`: s = sin(time⁵).
u32 flashColour(u32 colourA, u32 colourB, float time);

class hudFlash {
public:
    /// Owns `overlay`: batched with state bits 1, 2 and 4 added, opaque black, scaled over the
    /// logical screen and centred on it.
    explicit hudFlash(Sprite* overlay);
    ~hudFlash();
    hudFlash(const hudFlash&) = delete;
    hudFlash& operator=(const hudFlash&) = delete;

    /// Starts the flash at `start` (1.25 for the clodhopper).
    void start(float start);
    /// One frame: while active the colour of this draw, then the time steps down by 0.035.
    void draw();

    Sprite* sprite = nullptr;
    u32 colourA = 0xFFFFFFFFu;
    u32 colourB = 0xFF000000u;
    float time = 0.0f;
    u8 active = 0;
};
