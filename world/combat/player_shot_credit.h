// What a player's shot asks of the player when it hits something: the hit streak and the
// multi-kill achievements. The player implements it; a projectile finds it on the player of
// the moment (playerEntity(), world/entity/player_entity.h) with dynamic_cast, so without a
// player (or with a stand-in that is not one) a hit credits nothing.
#pragma once

class IPlayerShotCredit {
public:
    virtual ~IPlayerShotCredit() = default;
    /// A player's shot hit a target (`hit` true) or something that is not one (false).
    virtual void onShotResult(bool hit) = 0;
    /// True when the achievement `name` is unlocked (exact, case-sensitive).
    virtual bool hasAchievement(const char* name) = 0;
    /// Unlocks the achievement `name`; the caller checks hasAchievement first.
    virtual void unlockAchievementByName(const char* name) = 0;
};
