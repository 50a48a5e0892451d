// An invisible spot of the level where the upgrade shop opens: when the player walks into
// its radius a door sound plays and the level pauses under the current campaign's upgrade
// menu. The queries never see it (mask 0); the HUD lists it on the radar.
//
// The shop opens once per visit: the level in play keeps one latch for all its shop points,
// set by the shop that opened and cleared only by that shop once the player has left its
// radius, so another shop far away cannot reopen it while the player still stands inside.
#pragma once

#include "engine/audio/sound_manager.h"
#include "world/entity/entity.h"

inline constexpr const char* kDoorOpenSound = "game/data/audio/sounds/door_open.wav";
inline constexpr const char* kUpgradeMenu = "upgrade_menu_1";
inline constexpr const char* kWinterUpgradeMenu = "winter_upgrade_menu_1";

class ShopPoint : public GameEntity {
public:
    /// Health 1, no sprite, at `position`, mask 0, neutral.
    ShopPoint(const vec3& position, int squaredRadius);

    /// Opens the shop when the player has walked in, and lets go of the latch once it has left.
    void update() override;

    /// The square of the opening radius in world units.
    int squaredRadius = 0;
    Sound doorSound;
};

/// Whether a player at squared distance `distanceSq` stands inside a shop's squared radius
/// (strictly). A negative squared radius reaches nothing: compared without sign it would
/// open the shop everywhere.
bool insideShopRadius(float distanceSq, int squaredRadius);
