// The ice beam's tracer: an invisible projectile that the ice beam steps itself, up to ten
// times per shot, to find where each beam segment ends. It makes no hit sound, no ricochet
// and does not count for the hit streak.
#pragma once

#include "world/combat/projectile.h"

class IceProjectile : public Projectile {
public:
    /// A projectile without hit sound, ricochet or hit credit.
    IceProjectile(const vec3& direction, const std::string& image);
    /// Nothing: the beam shows the tracer's way.
    void draw() override;
};
