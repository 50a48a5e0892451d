#include "tools/formats/ogg_writer.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <SFML/Audio/OutputSoundFile.hpp>

namespace {

// A fresh, private file name with the ".ogg" ending the writer picks its format by.
std::string makeTemporaryOggPath() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dvmusic_XXXXXX.ogg").string();
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) throw std::runtime_error("cannot make a temporary file for the Ogg encoder");
    close(fd);
    return pattern;
}

} // namespace

std::vector<u8> encodeOggVorbis(const std::vector<s16>& samples, unsigned channels, unsigned sampleRate) {
    if (channels < 1 || channels > 2) throw std::runtime_error("Ogg encoder: 1 or 2 channels");
    if (samples.size() % channels != 0) throw std::runtime_error("Ogg encoder: samples do not fill whole frames");
    const std::string path = makeTemporaryOggPath();
    struct Remove {
        const std::string& path;
        ~Remove() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } remove{path};

    std::srand(1);
    {
        sf::OutputSoundFile file;
        if (!file.openFromFile(path, sampleRate, channels)) throw std::runtime_error("Ogg encoder refused the format");
        // Whole frames at a time, in blocks the encoder takes comfortably.
        constexpr size_t kBlock = 4096;
        const size_t block = kBlock - kBlock % channels;
        for (size_t at = 0; at < samples.size(); at += block) {
            const size_t n = std::min(block, samples.size() - at);
            file.write(samples.data() + at, n);
        }
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) throw std::runtime_error("Ogg encoder wrote nothing");
    return bytes;
}
