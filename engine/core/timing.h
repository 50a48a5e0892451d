// Game time: the fixed step length, the game clock the steps advance, and the two readings
// of real time. getSystemTimeMs and getMonotonicMs are the one place the game reads time;
// the platform layer defines them over its clock (the only code that knows the operating
// system's clocks), so a test's manual clock drives both.
#pragma once

#include "engine/core/types.h"

/// Length of one update step in milliseconds.
inline constexpr u32 fixedStepMs = 16;

/// Game time in milliseconds, advanced by fixedStepMs per update step.
extern u32 gameTimeMs;

/// Wall-clock milliseconds: the system time in 100 ns units since 1601, divided by 10,000,
/// low 32 bits. May jump either way when the system time is set.
u32 getSystemTimeMs();

/// Milliseconds of a clock that only moves forward at the real rate (it does not count a
/// suspended machine and ignores changes of the system time), low 32 bits. For measuring
/// intervals: the loop's steps, the focus and toggle delays.
u32 getMonotonicMs();

/// Seconds from `startMs` to `nowMs`, both getMonotonicMs readings (the 32-bit wrap
/// included).
constexpr float secondsBetween(u32 startMs, u32 nowMs) { return static_cast<float>(nowMs - startMs) / 1000.0f; }
