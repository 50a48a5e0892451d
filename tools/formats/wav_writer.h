// WAV writer for the sound effects: 16-bit PCM in a RIFF "WAVE" file with one "fmt " and one
// "data" chunk, the form SFML's sound buffers read.
#pragma once

#include <vector>

#include "engine/core/types.h"

/// The WAV file of interleaved 16-bit `samples` at `sampleRate` with `channels` channels;
/// throws std::runtime_error for 0 channels, a rate of 0, or a sample count that does not
/// divide into whole frames.
std::vector<u8> encodeWav(const std::vector<s16>& samples, u32 sampleRate, u16 channels);
