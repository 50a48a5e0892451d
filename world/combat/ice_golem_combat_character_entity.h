// The ice golem, a boss: an enemy of type "golem" with rules of its own. Only fire hurts it.
// Below two thirds and again below one third of its health it splits: a split animation
// plays, the golem vanishes, a snow pile (world/combat/golem_pile_combat_character_entity.h)
// and two ice rats take its place, and when the pile collapses the golem re-forms there with
// its weapon's damage doubled. In the middle of each attack it summons one to three ice
// rats. Its death kills every spawn point and every plain enemy, shakes the screen and ends
// the level through the boss handler.
#pragma once

#include "world/combat/ai_combat_character_entity.h"

class IceGolemCombatCharacterEntity : public AICombatCharacterEntity {
public:
    static constexpr const char* kSplitPath = "game/data/compress/xml_bin/golemsplit.bin";

    /// The enemy at (x, y, z) without a spawn point; a pile and an ice rat made ahead into the
    /// recycling pool; its four sounds; the split animation; off the radar.
    IceGolemCombatCharacterEntity(AICharacterController* controller, const std::string& typeName, float x, float y,
                                  float z);
    /// Deletes the split animation.
    ~IceGolemCombatCharacterEntity() override;

    /// The split animation alone while it plays (also while switched off), else the enemy's.
    void draw() override;
    /// Fire only, and not while splitting or re-forming: the splits at two and one third of
    /// the health, the death at 0.
    void takeDamage(int amount, int flags, bool withEffects) override;
    /// As the enemy's, with the golem's death (which kills the spawn points and the plain
    /// enemies), the split animation while it splits, and its attack sound.
    void faceDirection(vec3 dir) override;

    /// Switches the golem on (at once, or re-forming through the split animation played
    /// backwards) or off (no collisions, not drawn).
    virtual void activate(bool active, bool immediate);
    /// The split: the pile, two ice rats, the golem switched off, its damage doubled.
    void spawnSnowTrail();
    /// The attack's summon: one to three ice rats at the golem.
    void summonRats();

    int splitCount = 0;
    AESprite* splitAnim = nullptr;
    int splitState = 0;
    int deathCounter = 0;
    int minionFrame = 20;

protected:
    /// Never leashed, no burning or freezing; counts the steps of its death for the shake.
    void beginStep() override;
    /// While the split animation plays.
    bool splitting() const override;
    /// The weapon fires from the golem's own position, without a sound (the attack's sound
    /// plays as the attack starts).
    void fireAttack() override;
    /// At the minion frame, unless its sound still plays: the golem shows on the radar and
    /// summons its ice rats.
    void summonStep() override;
    /// The split animation steps with the others; at its end a split leaves the pile. Nothing
    /// fires while it splits or re-forms.
    void splitStep(const vec3& offset) override;
    /// Its walk holds its frame while it stands.
    bool holdsWalkAtRest() const override { return true; }

private:
    void loadSounds();
    void stopBody();
};

/// The split threshold after `splitCount` splits: maxHealth / 3 * (2 - splitCount).
float golemSplitThreshold(float maxHealth, int splitCount);
