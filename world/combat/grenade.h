// A grenade of the grenade launcher: a slow shot on a high arc (drawn, not flown: its height
// only shows in the drawing) that trails smoke and explodes on its first hit or when its
// fuse runs out (the fuse burns two steps per step). The explosion hurts what it hit,
// scatters five nails in random directions from one step behind it, and plays its
// animation; the grenade stays in the world until the animation ends. A grenade explodes
// once: the explosion ends its flight, whatever deflected it.
#pragma once

#include "engine/render/ae_sprite.h"
#include "world/combat/projectile.h"
#include "world/combat/projectile_weapon_entity.h"
#include "world/particles/held_emitter.h"

class Grenade : public Projectile {
public:
    Grenade(const vec3& direction, const std::string& image);
    ~Grenade() override;

    /// The explosion's animation while it plays; else the fuse, a step of flight and a puff
    /// of smoke.
    void update() override;
    /// The grenade on its arc while in flight, then the explosion while it plays.
    void draw() override;
    /// Not while the explosion plays; else as a projectile.
    bool isFinished() override;
    /// The explosion (target null: the fuse); only the first call of a flight explodes.
    void onHit(GameEntity* target, const SegmentQueryResult* hit) override;
    /// As a projectile with speed 5 and its slow-down; not exploded.
    void reset() override;

    /// The launcher of the nails: element blast, range 100, the grenade nail's animation.
    ProjectileWeaponEntity nailLauncher;
    int minNails = 5, maxNails = 5;
    AESprite* explosion = nullptr;
    HeldEmitter smokeTrail;
    /// The grenade exploded in this flight.
    bool exploded = false;

protected:
    bool hitEndsFlight() const override;
};

/// The drawn height of a grenade with `ticksLeft` of `lifetime` steps left:
/// 240 / T^2 * t * (T - t) + 60 (60 at both ends, 120 at the top); 60 for T not above 0.
float grenadeHeight(int lifetime, int ticksLeft);
