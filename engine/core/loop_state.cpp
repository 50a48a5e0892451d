/*
 * Defines both flags, starting as active with no quit requested.
 */
#include "engine/core/loop_state.h"

u8 quitRequested = 0;
u8 appActive = 1;
