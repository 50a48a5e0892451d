/*
 * Builds a WAV file in memory: a 44-byte header, then the samples in little-endian order.
 */
#include "tools/formats/wav_writer.h"

#include <stdexcept>

namespace {

void putLe(std::vector<u8>& out, u32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<u8>(v >> (8 * i)));
}

void putTag(std::vector<u8>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

} // namespace

std::vector<u8> encodeWav(const std::vector<s16>& samples, u32 sampleRate, u16 channels) {
    if (channels == 0 || sampleRate == 0) throw std::runtime_error("wav: no channels or no sample rate");
    if (samples.size() % channels != 0) throw std::runtime_error("wav: samples do not fill whole frames");
    const u64 dataBytes = u64{samples.size()} * 2;
    // Keeps the byte count, and the RIFF size 36 above it, within the 32-bit size fields.
    if (dataBytes > 0x7FFFFFF0u) throw std::runtime_error("wav: too many samples");
    std::vector<u8> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
    putLe(out, static_cast<u32>(36 + dataBytes), 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2); // PCM
    putLe(out, channels, 2);
    putLe(out, sampleRate, 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    putLe(out, sampleRate * channels * 2, 4);
    putLe(out, channels * 2u, 2);
    putLe(out, 16, 2);
    putTag(out, "data");
    putLe(out, static_cast<u32>(dataBytes), 4);
    for (s16 s : samples) putLe(out, static_cast<u16>(s), 2);
    return out;
}
