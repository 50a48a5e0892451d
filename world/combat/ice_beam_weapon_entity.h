// The player's ice beam (slot 5): at every step an invisible tracer flies up to ten steps of
// 250 units from the muzzle at once, freezing what it hits, and a chain of one-segment beams
// follows it, ending where it stops and bending where it bounces. Segments gather over the
// shots since the last draw, ten at most; the draw shows them and starts the count again, so
// a frame without a shot shows no beam. The tracer stays in the world for the rest of its
// 30-step life like any shot.
#pragma once

#include "engine/render/beam.h"
#include "world/combat/projectile_weapon_entity.h"

class IceBeamWeaponEntity : public ProjectileWeaponEntity {
public:
    static constexpr int kSegments = 10;
    static constexpr float kTracerSpeed = 250.0f;

    IceBeamWeaponEntity(float spread, float spreadGrowth, float spreadCap, float range);
    ~IceBeamWeaponEntity() override;

    /// One tracer and the segments that follow it, with the hit and mist effects.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override;
    /// The segments built since the last draw, opaque white; then none.
    void draw() override;

    Beam* segments[kSegments] = {};
    int segmentCount = 0;
    float textureScroll = 0.0f;
};
