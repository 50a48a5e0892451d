// Until the context manager exists there is none: no context, not paused, no music.
// Wire these four to `contextManager` when it lands.
#include "engine/shell/context_link.h"

int currentContextType() { return -1; }

bool isGamePaused() { return false; }

void pauseMusicStream() {}

void playMusicStream() {}
