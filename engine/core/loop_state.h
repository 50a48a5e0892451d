// The main loop's state that the code below the shell reads or sets: whether the game runs
// (the window has the focus) and whether the player asked to quit. The shell owns the loop
// and acts on both; everything else only reads appActive and sets quitRequested.
#pragma once

#include "engine/core/types.h"

/// Set by the QuitGame menu action; the loop closes the window when it sees it.
extern u8 quitRequested;

/// 1 while the window has the focus; the game object updates only while it is 1.
extern u8 appActive;
