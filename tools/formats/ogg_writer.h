// Writes Ogg Vorbis sound files through the window library's sound-file writer, which needs
// no display and no audio device. The encoder writes only to a named file, so the bytes pass
// through a private temporary file. The stream serial comes from std::rand, which is reseeded
// first, so the same samples always give the same bytes. The encoder's audio pages are then
// gathered into pages of several packets (see gatherAudioPages), as other programs expect.
#pragma once

#include <string>
#include <vector>

#include "engine/core/types.h"

/// The Ogg Vorbis file of interleaved 16-bit `samples` (`channels` 1 or 2, `sampleRate` in
/// Hz). Throws std::runtime_error when the encoder refuses the format or cannot write.
std::vector<u8> encodeOggVorbis(const std::vector<s16>& samples, unsigned channels, unsigned sampleRate);
