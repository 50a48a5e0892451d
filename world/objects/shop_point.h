// An invisible spot of the level where the upgrade shop opens when the player walks into its
// radius. The queries never see it (mask 0); the HUD lists it on the radar.
#pragma once

#include "world/entity/entity.h"

class ShopPoint : public GameEntity {
public:
    /// Health 1, no sprite, at `position`, mask 0, neutral.
    ShopPoint(const vec3& position, int squaredRadius);

    /// The square of the opening radius in world units.
    int squaredRadius = 0;
};

/// Whether a player at squared distance `distanceSq` stands inside a shop's squared radius
/// (strictly). A negative squared radius reaches nothing: compared without sign it would
/// open the shop everywhere.
bool insideShopRadius(float distanceSq, int squaredRadius);
