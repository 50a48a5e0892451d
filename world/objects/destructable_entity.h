// The breakable level prop: gravestones, banners, bookcases, ice statues and the like. Its
// animation steps through one composition per damage stage as it is hurt; it blocks movement
// and shots while it stands, and the hit that takes it to 0 loses its box and tells the level
// in play, which counts broken objects by name. A broken object stays registered and drawn
// until the level goes; later hits change nothing.
#pragma once

#include <string>

#include "world/entity/entity.h"

class AESprite;

/// The damage stage (composition) of an object at `health` of `maxHealth` with `stages`
/// stages: int((max - health) * (stages - 1) / max); the last stage without a maximum, and
/// never below 0.
int damageStage(float health, float maxHealth, int stages);

class DestructableEntity : public GameEntity {
public:
    /// `health` at `position`, mask 0 (the level build sets the box and mask), neutral; the
    /// animation of `spritePath` plays composition 0 at the position; none for an empty path.
    DestructableEntity(const std::string& spritePath, const vec3& position, int health, int damageStages);

    /// The animation's step.
    void update() override;
    /// The animation, when there is one.
    void draw() override;
    /// Loses `amount` unless immune; shows the damage stage; the hit that takes the health
    /// from above 0 to 0 breaks the object (box 0 x 0, the level told). Nothing once broken.
    void takeDamage(int amount, int flags, bool withEffects) override;
    /// Player shots that hit a prop count as hits.
    bool isTarget() override { return true; }

    /// The animation, or null.
    AESprite* animation() const;

    /// An animation was made from a non-empty path.
    u8 hasSprite = 1;
    /// The number of compositions the animation steps through as the object is damaged.
    int damageStages = 0;
};
