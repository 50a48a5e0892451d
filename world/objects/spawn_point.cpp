#include "world/objects/spawn_point.h"

void SpawnPoint::onSpawnRemoved() {
    aliveCount -= 1;
    spawnTimer = spawnInterval;
}
