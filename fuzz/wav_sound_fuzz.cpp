// Feeds bytes to the sound effects' WAV check and hands what it lets through to the sound
// library's decoder, as the sound manager does with a data.bin member. The input is the file
// itself or patches to a valid one (fuzz_input.h), so damaged headers are reached without a
// corpus. OpenAL's null driver stands in for a sound card, and one sound buffer takes every
// input, so the audio device opens once instead of at every input.
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "engine/audio/sound_manager.h"
#include "fuzz/fuzz_input.h"
#include "tools/formats/wav_writer.h"

namespace {

sf::SoundBuffer* keptOpen = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Before SFML opens the device; a driver the caller chose stays.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The decoder's complaints about damaged files would flood the fuzzer's output.
    sf::err().rdbuf(nullptr);
    keptOpen = new sf::SoundBuffer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    if (size > 0xFFFFu) return 0;
    static const std::vector<u8> valid = encodeWav({100, -100, 2000, -2000, 30000, -30000, 0, 1}, 8000, 2);
    const fuzz::FuzzInput file(data, size, valid);
    if (!file || !isPlayableWav(file.data(), static_cast<u32>(file.size()))) return 0;
    keptOpen->loadFromMemory(file.data(), file.size());
    return 0;
}
