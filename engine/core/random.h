// The game's random numbers: randomFloat in [0, 1), and the 15-bit rand/srand pair
// whose formulas the game's rules are written against (RAND_MAX 32767 on every platform).
#pragma once

#include "engine/core/types.h"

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
