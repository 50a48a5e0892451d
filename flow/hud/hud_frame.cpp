/*
 * Runs a looping animation centred on the logical screen and makes widget pictures from its first
 * layer's sprite, cloning it and then moving the clone's source rectangle.
 */
#include "flow/hud/hud_frame.h"

#include "engine/core/screen.h"

void setAtlasRect(Sprite& sprite, const AtlasRect& rect) {
    // The sprite's order is top, bottom, right, left, unlike the struct's: kAtlasStickKnob {0, 64,
    // 130, 192} is stored as 130, 192, 64, 0.
    sprite.sourceRect_[0] = static_cast<float>(rect.top);
    sprite.sourceRect_[1] = static_cast<float>(rect.bottom);
    sprite.sourceRect_[2] = static_cast<float>(rect.right);
    sprite.sourceRect_[3] = static_cast<float>(rect.left);
    sprite.dirty_ = 1;
}

hudFrame::hudFrame() {
    const int w = logicalScreenSize.width;
    const int h = logicalScreenSize.height;
    animation = new AESprite(kHudAnimationPath, true, false);
    animation->setDrawOffset({static_cast<float>(w / 2), static_cast<float>(h / 2), 0.0f});
    animation->setPosition({0.0f, 0.0f, -0.3f});
    animation->selectComposition(0);
    animation->setLooping(true);
    animation->update();
    animation->play();
    animation->setBatchState(kQuadIdentity | kQuadNoDepthTest | kQuadNoAlphaTest);
}

hudFrame::~hudFrame() { delete animation; }

Sprite* hudFrame::cutSprite(const AtlasRect& rect) const {
    Sprite* s = animation ? animation->cloneFirstLayerSprite() : nullptr;
    if (s) setAtlasRect(*s, rect);
    return s;
}
