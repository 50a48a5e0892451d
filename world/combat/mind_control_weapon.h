// The skullcap: the clodhopper's ring without the shake, charming the enemies it reaches
// instead of hurting them (enemies immune to charm stay as they are). It always looks for
// enemy bodies, whatever mask it is fired with.
#pragma once

#include "world/combat/blast_ring.h"
#include "world/combat/weapon_entity.h"

inline constexpr const char* kMindControlPath = "game/data/compress/xml_bin/explosions_special_skullcap.bin";
inline constexpr const char* kMindControlSoundPath = "game/data/audio/sounds/SW_mind.wav";

class MindControlWeapon : public WeaponEntity {
public:
    /// Interval 50, no ammunition of 10, damage 40.
    MindControlWeapon(float spread, float spreadGrowth, float spreadCap, float range);
    ~MindControlWeapon() override;

    /// Cooldown, ring and blast at every call; the charm while the ring grows.
    void update() override;
    /// The ring and the blast.
    void draw() override;
    /// The fire sound, then cast; the direction and mask are not used.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
    /// A blast at `position` catching the enemy bodies but `owner`.
    virtual void cast(const vec3& position, GameEntity* owner);
    /// Lets go of the caught entities (the level they lived in is gone).
    void forgetTargets() { blastRing.forget(); }

    BlastRing blastRing;
};
