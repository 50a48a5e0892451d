// A GameEntity whose render object is a layered animation (AESprite) that it plays: the base
// of the characters, and the level's decorations. Its update advances the animation.
#pragma once

#include "engine/render/ae_sprite.h"
#include "world/entity/entity.h"

class AnimatedGameEntity : public GameEntity {
public:
    /// As GameEntity, with the animation as its owned sprite.
    AnimatedGameEntity(int health, AESprite* sprite, float x, float y, float z, int collisionMask);

    /// The animation's frame clock.
    void update() override;

    /// Shows composition `animation`. Already shown: only the loop flag changes. Otherwise
    /// the composition is selected (keeping the frame number when `carry` and `keepFrame`
    /// and the animation was playing) and played, looping when `loop`.
    virtual void setAnimation(int animation, bool carry, bool keepFrame, bool loop);
    /// The animation's speed factor; exactly 0 is ignored.
    virtual void setAnimationSpeed(float speed);

    /// The sprite as the animation it is, or null when there is none.
    AESprite* animation() const;
};
