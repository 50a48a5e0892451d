// The glove: a chain lightning. One fire strikes up to five entities within 300 of it, each
// of which passes the lightning on to the nearest entity within 150 of it that was not struck
// in this fire; the first five are hurt at the next update, the second ones 15 steps later,
// when their beams appear. The player's special and the electro zombie's melee weapon;
// electro zombies never strike each other.
#pragma once

#include "engine/render/beam.h"
#include "world/combat/weapon_entity.h"

inline constexpr const char* kLightningBeamImage = "game/data/images/effects/lightning/lightning.png";
inline constexpr const char* kLightningSoundPath = "game/data/audio/sounds/SW_glove.wav";
inline constexpr const char* kLightningEffectPath = "game/data/particles/lightning.psi";
inline constexpr const char* kLightningEffectImage = "game/data/images/particles/particle.png";
/// The enemy type of electro zombies.
inline constexpr int kElectroZombieType = 10;

class LightningWeapon : public WeaponEntity {
public:
    static constexpr int kLevels = 2;
    static constexpr int kPerLevel = 5;

    /// Interval 50, electric; ten hidden beams.
    LightningWeapon(int ammo, int maxAmmo, int minDamage, int maxDamage, float spread, float spreadGrowth,
                    float spreadCap, float range);
    ~LightningWeapon() override;

    /// Cooldown; the damage of each chain level when its turn comes.
    void update() override;
    /// The ten beams (each shows only while fading).
    void draw() override;
    /// The fire sound, then a new chain from `position`, replacing the previous one.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
    /// Strikes from `from` at chain `level` (0 or 1; nothing at 2) the entities of `mask`.
    virtual void strike(const vec3& from, GameEntity* owner, int level, int mask);
    /// Forgets the struck entities (the level they lived in is gone).
    void forgetTargets();

    GameEntity* targets[kLevels][kPerLevel] = {};
    LightningBeam* beams[kLevels][kPerLevel] = {};
    int chainCount[kLevels] = {0, 0};
    int chainDelay = 15;
    int strikeTicks = 0;
    float chainRadius = 300.0f;
    float strikeHeight = 0.0f;
};
