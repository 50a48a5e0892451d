// Whether the sound library has an output device to play on. Without one every call the
// library makes fails and is reported on the console, so the game asks once, before any
// sound or music is made, and then leaves the library alone.
#pragma once

/// True when OpenAL opens its default output device (opened and closed again at once).
bool soundDeviceOpens();
