// The sound manager's life, as the shell runs it: made before the game object, deleted
// after it (its instance pointer cleared).
#pragma once

/// Makes the sound manager into its instance pointer (null when that fails).
void createSoundManager();

/// Deletes the sound manager and clears its instance pointer.
void deleteSoundManager();
