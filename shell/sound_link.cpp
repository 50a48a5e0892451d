// The shell makes the one sound manager before the game object and deletes it after.
#include "shell/sound_link.h"

#include "engine/audio/sound_manager.h"

void createSoundManager() { soundManager = new SoundManager(); }

void deleteSoundManager() {
    delete soundManager;
    soundManager = nullptr;
}
