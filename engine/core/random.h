// The game's random numbers: randomFloat in [0, 1), and the 15-bit rand/srand pair
// whose formulas the game's rules are written against (RAND_MAX 32767 on every platform).
#pragma once

#include "engine/core/types.h"

/// One step of the float generator: x * 1103515245 + 12345 (mod 2^32). The level's variant
/// pass steps the same sequence with a seed of its own.
constexpr u32 floatGeneratorStep(u32 x) { return x * 1103515245u + 12345u; }

/// One step of the 15-bit generator: x * 214013 + 2531011 (mod 2^32); its value is bits 16..30.
/// The particle emitters step the same sequence with a state of their own.
inline constexpr u32 kRand15Multiplier = 214013u;
inline constexpr u32 kRand15Increment = 2531011u;
constexpr u32 rand15GeneratorStep(u32 x) { return x * kRand15Multiplier + kRand15Increment; }

/// The next random number in [0, 1): x = x * 1103515245 + 12345, low 28 bits / 2^28.
/// The state is seeded from the wall clock (getSystemTimeMs) on the first call.
float randomFloat();

/// Sets randomFloat's state, as if it had been seeded with this value (for tests).
void seedRandomFloat(u32 state);

/// Largest value rand15 returns.
constexpr int kRand15Max = 32767;

/// The next value of the game's 15-bit generator (0..32767).
int rand15();

/// Reseeds the 15-bit generator.
void srand15(u32 seed);
