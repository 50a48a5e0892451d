/*
 * Tries the default audio output once and keeps no handle open.
 */
#include "engine/audio/sound_device.h"

#include <AL/alc.h>

bool soundDeviceOpens() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    alcCloseDevice(device);
    return true;
}
