// The HUD frame: the decorative animation drawn over the level ("hud.bin", composition 0,
// looping) and the holder of the HUD atlas, the image of its source 0. Every widget picture
// except the special button is a copy of that source's sprite showing one atlas rectangle.
#pragma once

#include "engine/render/ae_sprite.h"
#include "engine/render/sprite.h"

inline constexpr const char* kHudAnimationPath = "game/data/compress/xml_bin/hud.bin";

/// A rectangle of the HUD atlas in atlas pixels.
struct AtlasRect {
    int left, right, top, bottom;
};

/// Shows `rect` of the sprite's texture; its quad is rebuilt at the next draw.
void setAtlasRect(Sprite& sprite, const AtlasRect& rect);

class hudFrame {
public:
    /// The animation of hud.bin in screen space, batched with state 7, centred on the
    /// logical screen at depth -0.3, composition 0 looping and playing.
    hudFrame();
    ~hudFrame();
    hudFrame(const hudFrame&) = delete;
    hudFrame& operator=(const hudFrame&) = delete;

    /// A new copy of the atlas sprite showing `rect` (the caller owns it), or null when the
    /// animation has no source.
    Sprite* cutSprite(const AtlasRect& rect) const;

    AESprite* animation = nullptr;
};
