/*
 * Compiles Lua scores into Ogg Vorbis members and inspects the result in two ways: decoded to
 * samples through SFML, and split by hand into Ogg pages. The compile helper writes a score into a
 * content folder and runs the source kind that matches its file name. Most expected numbers follow
 * from kTune, which lasts 2 seconds at 16000 frames a second, so 32000 frames or 64000 stereo
 * samples. The last test reads a finished track from the archive in the build folder.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <SFML/Audio/InputSoundFile.hpp>
#include <gtest/gtest.h>

#include "engine/assets/archive.h"
#include "tests/support/archive_fixture.h"
#include "tools/pack/source_kind.h"

namespace {

struct Decoded {
    unsigned channels = 0;
    unsigned rate = 0;
    float seconds = 0;
    std::vector<s16> samples;
};

Decoded decode(const std::vector<u8>& bytes) {
    Decoded d;
    sf::InputSoundFile in;
    // A stream that does not open leaves everything at zero, which the callers' checks then catch.
    if (!in.openFromMemory(bytes.data(), bytes.size())) return d;
    d.channels = in.getChannelCount();
    d.rate = in.getSampleRate();
    d.seconds = in.getDuration().asSeconds();
    d.samples.resize(static_cast<size_t>(in.getSampleCount()));
    // The sample count covers all channels together, and this second resize keeps just what was
    // really read.
    d.samples.resize(static_cast<size_t>(in.read(d.samples.data(), d.samples.size())));
    return d;
}

std::vector<dvpack::Member> compile(const std::string& source, TempDir& dir) {
    const auto file = dir.writeFile("content/game/tune.ogg.lua", source);
    const dvpack::SourceKind* kind = dvpack::findSourceKind("tune.ogg.lua");
    // ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(kind, nullptr);
    std::vector<dvpack::Member> out;
    kind->compile({file, dir.file("content"), "game/tune.ogg"}, out);
    return out;
}

// A beat lasts half a second, so the loop is 2 seconds. The second note starts at beat 3.5 and
// lasts one beat, so its last half beat falls beyond the end and has to wrap to the start.
const char* kTune = R"(
return {
  sampleRate = 16000, tempo = 120, beats = 4, gain = 0.5,
  echo = { delay = 0.5, feedback = 0.3, mix = 0.2 },
  voices = { lead = { wave = "bell", attack = 0.01, release = 0.2, decay = 0.5, gain = 0.5, pan = 0.5 } },
  notes = { { voice = "lead", beat = 0, length = 1, pitch = 69 }, { voice = "lead", beat = 3.5, length = 1, pitch = 72 } },
}
)";

TEST(MusicSource, ScoreBecomesOneLoopOfStereoVorbis) {
    TempDir dir;
    const std::vector<dvpack::Member> out = compile(kTune, dir);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].name, "game/tune.ogg");
    EXPECT_FALSE(out[0].deflate);
    const Decoded d = decode(out[0].bytes);
    EXPECT_EQ(d.channels, 2u);
    EXPECT_EQ(d.rate, 16000u);
    EXPECT_NEAR(d.seconds, 2.0f, 0.01f) << "four beats at 120 per minute";
    int peak = 0;
    for (s16 s : d.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 4000) << "it is not silent";
    // A gain of 0.5 puts the level near 16384 at most; the bound of about 19660 leaves room for
    // what lossy coding adds.
    EXPECT_LT(peak, 32767 * 0.6) << "the gain holds the level";
    // The last note rings past the end and wraps round: the very start is not silent.
    int startPeak = 0;
    // 200 samples are 100 stereo frames, or 6.25 ms.
    for (size_t i = 0; i < 200; ++i) startPeak = std::max(startPeak, std::abs(static_cast<int>(d.samples[i])));
    EXPECT_GT(startPeak, 100);

    TempDir again;
    EXPECT_EQ(compile(kTune, again)[0].bytes, out[0].bytes) << "reproducible";
}

// The pages of an Ogg stream as a checker reads them: granule position, sequence number and
// the number of packets that end on the page.
struct PageInfo {
    s64 granule = 0;
    u32 sequence = 0;
    int packetsEnded = 0;
};

std::vector<PageInfo> oggPages(const std::vector<u8>& bytes) {
    std::vector<PageInfo> pages;
    size_t at = 0;
    while (at + 27 <= bytes.size() &&
           std::equal(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4, "OggS")) {
        PageInfo p;
        // Ogg stores numbers low byte first, so reading runs from the highest byte down. The shift
        // is done unsigned because the field can hold -1.
        for (int i = 7; i >= 0; --i) p.granule = static_cast<s64>(static_cast<u64>(p.granule) << 8 | bytes[at + 6 + i]);
        for (int i = 3; i >= 0; --i) p.sequence = p.sequence << 8 | bytes[at + 18 + i];
        const size_t count = bytes[at + 26];
        size_t body = 0;
        // The segment table gives the body size, and a value below 255 ends a packet: 600 bytes
        // are 255, 255, 90, and 510 bytes need a closing 0.
        for (size_t i = 0; i < count; ++i) {
            body += bytes[at + 27 + i];
            p.packetsEnded += bytes[at + 27 + i] < 255;
        }
        pages.push_back(p);
        at += 27 + count + body;
    }
    // The loop stops at the first bytes that do not start a page, so anything left over shows
    // here.
    EXPECT_EQ(at, bytes.size()) << "the stream is whole pages";
    return pages;
}

TEST(MusicSource, AudioPagesGatherPacketsAndEndPastSampleZero) {
    TempDir dir;
    const std::vector<u8> bytes = compile(kTune, dir)[0].bytes;
    const std::vector<PageInfo> pages = oggPages(bytes);
    // The identification header alone, then the comment and set-up headers, then audio.
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages[0].packetsEnded, 1);
    EXPECT_EQ(pages[1].packetsEnded, 2);
    int packets = 0;
    s64 granule = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].sequence, i);
        if (i < 2) continue;
        packets += pages[i].packetsEnded;
        // A page of audio that ends no later than sample 0 reads as a broken encoder's.
        EXPECT_GT(pages[i].granule, granule) << "page " << i;
        granule = pages[i].granule;
    }
    EXPECT_EQ(granule, 32000) << "two seconds at 16 kHz";
    EXPECT_GT(packets, 3 * static_cast<int>(pages.size() - 2)) << "pages carry several packets";
    EXPECT_EQ(decode(bytes).samples.size(), 64000u) << "the stream still decodes whole (checksums hold)";
}

TEST(MusicSource, BadScoresAreRefusedWithTheirPlace) {
    // The third score would last five minutes: 100 beats at 20 per minute.
    const char* bad[] = {
        "return { voices = {}, notes = { { voice = 'none' } } }",
        "return { voices = { a = { wave = 'saw' } }, notes = {} }",
        "return { tempo = 20, beats = 100, voices = {}, notes = {} }",
        "return { voices = { a = { gain = 3 } }, notes = {} }",
        "return { voices = { a = {} }, notes = { { voice = 'a', pitch = 200 } } }",
        "return { sampleRate = 100, voices = {}, notes = {} }",
    };
    for (const char* source : bad) {
        TempDir dir;
        EXPECT_THROW(compile(source, dir), std::runtime_error) << source;
    }
}

TEST(MusicSource, PackedWinterThemeLoops) {
    setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin");
    u32 size = 0;
    u8* bytes = readArchiveFile("game/data/audio/music/winter.ogg", size);
    ASSERT_NE(bytes, nullptr);
    // Copied into a vector first, since the buffer belongs to the caller and is freed next.
    const Decoded d = decode(std::vector<u8>(bytes, bytes + size));
    delete[] bytes;
    closeArchive();
    setArchivePath("data.bin");
    EXPECT_EQ(d.channels, 2u);
    EXPECT_GT(d.seconds, 20.0f);
}

} // namespace
