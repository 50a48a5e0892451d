// No sound manager exists yet. Make and delete SoundManager here when it lands.
#include "engine/shell/sound_link.h"

void createSoundManager() {}

void deleteSoundManager() {}
