// What the shell asks of the context manager: the current context's type for the cursor
// rule, the paused flag, and the music stream on focus changes. Before the game's first update
// step there is no context manager, and every function answers as such.
#pragma once

/// The current context's getContextType() (0 plain, 1 game, 2 menu); -1 when there is no
/// context manager or no current context.
int currentContextType();

/// The context manager's paused flag; false while there is no context manager.
bool isGamePaused();

/// Pauses the context manager's music stream, when there is one.
void pauseMusicStream();

/// Plays the context manager's music stream again, when there is one.
void playMusicStream();
