// The clodhopper: a shock ring that hurts every entity of its query mask that it reaches and
// shakes the screen by how near the player stands. The player's special, and the fast
// zombie's melee weapon (it explodes). Its update does nothing before the first blast.
#pragma once

#include "world/combat/blast_ring.h"
#include "world/combat/weapon_entity.h"

inline constexpr const char* kExplosionRingPath = "game/data/compress/xml_bin/explosions_ring.bin";
inline constexpr const char* kExplosionBlastPath = "game/data/compress/xml_bin/explosions.bin";
inline constexpr const char* kExplosionSoundPath = "game/data/audio/sounds/SW_clod.wav";

/// The shake of a blast on a listener `distance` away on the ground from a ring of radius
/// `radius`: n = 15 within the ring, else max(1, int(15 * radius / distance)); each of its
/// three shakes has magnitude rand % n and lasts 3n + 50 frames.
int blastShakeLevel(float distance, float radius);

class ExplosionWeapon : public WeaponEntity {
public:
    ExplosionWeapon(int interval, int ammo, int maxAmmo, int minDamage, int maxDamage, float spread, float spreadGrowth,
                    float spreadCap, float range);
    ~ExplosionWeapon() override;

    /// Cooldown, ring and blast; the shake at the second step; the damage while the ring grows.
    void update() override;
    /// The ring and the blast.
    void draw() override;
    /// detonate, then the fire sound; the direction is not used and no charge is counted.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
    /// A blast at `position` catching the entities of `mask` but `owner`.
    virtual void detonate(const vec3& position, GameEntity* owner, int mask);
    /// Lets go of the caught entities (the level they lived in is gone).
    void forgetTargets() { blastRing.forget(); }

    BlastRing blastRing;
};
