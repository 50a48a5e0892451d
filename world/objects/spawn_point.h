// A destructible object of the level that releases enemies from the recycling pool while the
// player is near it. Its enemies report back when the registry retires them, which frees a
// place for the next one.
#pragma once

#include "world/entity/entity.h"

class SpawnPoint : public GameEntity {
public:
    SpawnPoint() = default;

    /// One of this spawn point's enemies was retired: one fewer alive, and the next release
    /// waits a whole interval.
    virtual void onSpawnRemoved();

    int spawnTimer = 0;
    int spawnInterval = 0;
    int aliveCount = 0;
    int maxAlive = 0;
};
