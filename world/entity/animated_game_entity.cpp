/*
 * Forwards updates and animation requests to the inherited sprite; the requests do nothing unless
 * it is an AESprite.
 */
#include "world/entity/animated_game_entity.h"

AnimatedGameEntity::AnimatedGameEntity(int health, AESprite* s, float x, float y, float z, int mask)
    : GameEntity(health, s, x, y, z, mask) {}

AESprite* AnimatedGameEntity::animation() const { return dynamic_cast<AESprite*>(sprite); }

void AnimatedGameEntity::update() {
    if (sprite) sprite->update();
}

void AnimatedGameEntity::setAnimation(int index, bool carry, bool keepFrame, bool loop) {
    AESprite* a = animation();
    if (!a) return;
    // Repeating the current index returns before play(), so it does not replay a stopped
    // animation.
    if (a->compositionIndex_ == index) {
        a->setLooping(loop);
        return;
    }
    if (a->playing_ && carry) {
        // Read before the selection can change it; the cast drops the fraction, so 7.8 gives 7.
        const int frame = static_cast<int>(a->frame_);
        a->selectComposition(index);
        if (keepFrame) a->setFrame(frame);
    } else {
        a->selectComposition(index);
    }
    a->play();
    a->setLooping(loop);
}

void AnimatedGameEntity::setAnimationSpeed(float speed) {
    // Zero keeps the previous speed, so it cannot pause; negatives pass through.
    if (speed == 0.0f) return;
    if (AESprite* a = animation()) a->speed_ = speed;
}
