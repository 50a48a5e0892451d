// The character an AI controller drives, as the AI sees it: the entity it is (where it
// stands, its box, team and health, whether it is registered) and the three distances that
// its behaviour works with. The enemies' class (world/combat/ai_combat_character_entity.h)
// derives from it and sets the distances from its script; the AI needs nothing more of the
// enemy, which keeps world/ai below world/combat.
#pragma once

class GameEntity;

class AIDrivenCharacter {
public:
    static constexpr float kDefaultSightRadius = 500.0f;

    /// The character as the entity it is.
    virtual GameEntity* drivenEntity() = 0;

    /// S: how far the character sees a target.
    float sightRadius = kDefaultSightRadius;
    /// P: how near it walks to its target before it stops.
    float stopDistance = 40.0f;
    /// R: how near its target must be for an attack.
    float attackRange = 60.0f;

protected:
    ~AIDrivenCharacter() = default;
};
