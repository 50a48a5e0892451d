#include "tools/formats/ogg_writer.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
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

// One Ogg page: its header fields, segment table and body.
struct OggPage {
    u8 flags = 0; // 1 continues a packet, 2 first page, 4 last page
    s64 granule = 0;
    u32 serial = 0;
    std::vector<u8> segments;
    std::vector<u8> body;
    /// Its last packet ends on this page.
    bool endsPacket() const { return !segments.empty() && segments.back() < 255; }
    int packetsEnded() const {
        int n = 0;
        for (u8 lacing : segments) n += lacing < 255;
        return n;
    }
};

u32 readLe32(const u8* p) { return u32{p[0]} | u32{p[1]} << 8 | u32{p[2]} << 16 | u32{p[3]} << 24; }

std::vector<OggPage> splitPages(const std::vector<u8>& bytes) {
    std::vector<OggPage> pages;
    size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 27 || std::memcmp(&bytes[at], "OggS", 4) != 0 || bytes[at + 4] != 0)
            throw std::runtime_error("Ogg encoder wrote a damaged page");
        OggPage page;
        page.flags = bytes[at + 5];
        u64 granule = 0;
        for (int i = 7; i >= 0; --i) granule = granule << 8 | bytes[at + 6 + i];
        page.granule = static_cast<s64>(granule);
        page.serial = readLe32(&bytes[at + 14]);
        const size_t count = bytes[at + 26];
        if (bytes.size() - at - 27 < count) throw std::runtime_error("Ogg encoder wrote a damaged page");
        page.segments.assign(bytes.begin() + static_cast<long>(at + 27),
                             bytes.begin() + static_cast<long>(at + 27 + count));
        size_t bodySize = 0;
        for (u8 lacing : page.segments) bodySize += lacing;
        const size_t bodyAt = at + 27 + count;
        if (bytes.size() - bodyAt < bodySize) throw std::runtime_error("Ogg encoder wrote a damaged page");
        page.body.assign(bytes.begin() + static_cast<long>(bodyAt),
                         bytes.begin() + static_cast<long>(bodyAt + bodySize));
        pages.push_back(std::move(page));
        at = bodyAt + bodySize;
    }
    return pages;
}

// The page checksum: CRC-32 with polynomial 0x04C11DB7, most significant bit first, from 0,
// without final inversion, over the page with its checksum field zero.
u32 oggCrc(const std::vector<u8>& page) {
    u32 crc = 0;
    for (u8 byte : page) {
        crc ^= u32{byte} << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

void appendPage(std::vector<u8>& out, const OggPage& page, u32 sequence) {
    std::vector<u8> bytes = {'O', 'g', 'g', 'S', 0, page.flags};
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<u8>(static_cast<u64>(page.granule) >> (8 * i)));
    for (u32 v : {page.serial, sequence, 0u})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<u8>(v >> (8 * i)));
    bytes.push_back(static_cast<u8>(page.segments.size()));
    bytes.insert(bytes.end(), page.segments.begin(), page.segments.end());
    bytes.insert(bytes.end(), page.body.begin(), page.body.end());
    const u32 crc = oggCrc(bytes);
    for (int i = 0; i < 4; ++i) bytes[22 + i] = static_cast<u8>(crc >> (8 * i));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The window library's encoder flushes a page after every audio packet, so the first audio
// page holds only the packet that ends at sample 0 (granule position 0, which players and
// stream checkers take for a broken encoder) and every page carries one small packet. The
// three header packets keep their pages; the audio packets are gathered into pages of up to
// 4 KiB, each page taking the granule position of the last packet it ends.
std::vector<u8> gatherAudioPages(const std::vector<u8>& bytes) {
    constexpr size_t kPageBody = 4096;
    const std::vector<OggPage> pages = splitPages(bytes);
    std::vector<OggPage> gathered;
    int headerPackets = 0;
    size_t headerPages = 0;
    for (const OggPage& page : pages) {
        const bool header = headerPackets < 3;
        headerPackets += page.packetsEnded();
        OggPage* last = gathered.size() > headerPages ? &gathered.back() : nullptr;
        if (!header && last && last->endsPacket() && !(page.flags & 1) && !(last->flags & 4) &&
            page.serial == last->serial && last->segments.size() + page.segments.size() <= 255 &&
            last->body.size() + page.body.size() <= kPageBody) {
            last->segments.insert(last->segments.end(), page.segments.begin(), page.segments.end());
            last->body.insert(last->body.end(), page.body.begin(), page.body.end());
            if (page.endsPacket()) last->granule = page.granule;
            last->flags |= page.flags & 4;
            continue;
        }
        gathered.push_back(page);
        if (header) headerPages = gathered.size();
    }
    std::vector<u8> out;
    for (size_t i = 0; i < gathered.size(); ++i) appendPage(out, gathered[i], static_cast<u32>(i));
    return out;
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
    return gatherAudioPages(bytes);
}
