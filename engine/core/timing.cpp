/*
 * Defines the game clock, which starts at zero milliseconds.
 */
#include "engine/core/timing.h"

u32 gameTimeMs = 0;
