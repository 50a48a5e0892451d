#include "world/objects/spawn_point.h"

void SpawnPoint::onSpawnRemoved() {
    aliveCount -= 1;
    spawnTimer = spawnInterval;
}

void notifySpawnRemoved(SpawnPoint* spawnPoint) { spawnPoint->onSpawnRemoved(); }
