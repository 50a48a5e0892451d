// Feeds bytes to the sound effects' WAV check and hands what it lets through to the sound
// library's decoder, as the sound manager does with a data.bin member. The input is tried as
// it is and as patches to a valid file (pairs of place and byte, the first byte choosing a
// length), so damaged headers are reached without a corpus.
#include <SFML/Audio/SoundBuffer.hpp>

#include <cstddef>
#include <vector>

#include "engine/audio/sound_manager.h"
#include "tools/formats/wav_writer.h"

namespace {

void decode(const u8* data, size_t size) {
    if (!isPlayableWav(data, static_cast<u32>(size))) return;
    sf::SoundBuffer buffer;
    buffer.loadFromMemory(data, size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    if (size > 0xFFFFu) return 0;
    decode(data, size);
    if (size == 0) return 0;

    static const std::vector<u8> valid = encodeWav({100, -100, 2000, -2000, 30000, -30000, 0, 1}, 8000, 2);
    std::vector<u8> patched = valid;
    patched.resize(patched.size() - 16 + data[0] % 32);
    for (size_t i = 1; i + 1 < size; i += 2) patched[data[i] % patched.size()] = data[i + 1];
    decode(patched.data(), patched.size());
    return 0;
}
