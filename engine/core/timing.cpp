#include "engine/core/timing.h"

#include "engine/platform/clock.h"

u32 gameTimeMs = 0;
u32 fixedStepMs = 16;

u32 getSystemTimeMs() { return static_cast<u32>(platform::clock().now100ns() / 10000); }
