// The snow pile an ice golem leaves when it splits: an enemy of type "snowtrail" that cannot
// be hurt. While it stands, the shared pile timer counts down; when it runs out the pile
// collapses and its golem re-forms at the pile's place. Piles are made ahead into the
// recycling pool by the golem and reused at each split.
#pragma once

#include "world/combat/ai_combat_character_entity.h"

class IceGolemCombatCharacterEntity;

/// The steps left before the active pile collapses and wakes its golem; set to 500 when a
/// golem is made and at each split, counted down by the active pile.
extern int pileTimer;

class GolemPileCombatCharacterEntity : public AICombatCharacterEntity {
public:
    static constexpr int kPileSteps = 500;

    /// The enemy at (x, y, z) without a spawn point; no golem yet.
    GolemPileCombatCharacterEntity(AICharacterController* controller, const std::string& typeName, float x, float y,
                                   float z);

    /// While active: the timer; once it has run out the pile dies and its golem re-forms
    /// here (at every step while the pile's death plays). Then the enemy's step.
    void update() override;
    /// Nothing: the pile cannot be hurt.
    void takeDamage(int amount, int flags, bool withEffects) override;

    /// The golem that re-forms from this pile; not owned.
    IceGolemCombatCharacterEntity* linkedGolem = nullptr;

protected:
    /// Never: a pile taken out of play would never count its timer down, and its golem
    /// would never re-form.
    bool leashed() const override { return false; }
};
