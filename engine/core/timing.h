// Game time. getSystemTimeMs is the one place the game reads the wall clock.
#pragma once

#include "engine/core/types.h"

/// Wall-clock milliseconds: the system time in 100 ns units since 1601, divided by 10,000,
/// low 32 bits. Reads platform::clock(), so a test's manual clock drives it.
u32 getSystemTimeMs();

/// Game time in milliseconds, advanced by fixedStepMs per update step.
extern u32 gameTimeMs;

/// Length of one update step (16 ms, set before the main loop).
extern u32 fixedStepMs;
