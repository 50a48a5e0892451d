// The player's side of a kill: an enemy that dies asks the player of the moment
// (playerEntity(), world/entity/player_entity.h) for this interface (by dynamic_cast) and
// reports its type and the element flags of the killing hit, which the player turns into
// the enemyKill hook's achievements and, in survival play, the kill score.
#pragma once

class IPlayerKillCredit {
public:
    virtual ~IPlayerKillCredit() = default;
    /// An enemy of `enemyType` died of a hit of `flags`.
    virtual void onEnemyKilled(int enemyType, int flags) = 0;
};
