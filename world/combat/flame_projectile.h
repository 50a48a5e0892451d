// A flame of the flame thrower: a slow shot (speed 5, slowing by 5 over its lifetime) drawn
// only by the fire emitter that follows it and rises as it ages. Its hits count as misses
// for the hit streak and make no hit effects or sounds.
#pragma once

#include "world/combat/projectile.h"
#include "world/particles/held_emitter.h"

class FlameProjectile : public Projectile {
public:
    FlameProjectile(const vec3& direction, const std::string& image);

    /// Flies, then carries the emitter and its particles along, raised by its age.
    void update() override;
    /// Nothing: the emitter shows the flame.
    void draw() override;
    /// Finished as a projectile; the emitter is stopped then.
    bool isFinished() override;
    /// As a projectile; a flame out of steps stops its emitter.
    void onHit(GameEntity* target, const SegmentQueryResult* hit) override;
    /// As a projectile with speed 5 and its slow-down; in a game context a new fire emitter,
    /// tinted by the shot modifiers.
    void reset() override;

    HeldEmitter flameEmitter;
};

/// The height a flame's emitter rises to: (lifetime - ticksLeft) / lifetime^3 * 10000; 0 for
/// a lifetime that is not above 0.
float flameRise(int lifetime, int ticksLeft);
