#include "world/objects/trigger.h"

Trigger::Trigger(float x, float y, float z) : GameEntity(0, nullptr, x, y, z, kMaskSensor) {
    layer = 3;
    active = 0;
}
