/*
 * Follows sounds from an archive member through the sound manager to a voice, and checks which WAV
 * data may go to the sound library. Most playback tests use fake voices that record what they are
 * told, so the test decides when a play ends. Sounds reach the manager through the global
 * soundManager, which has to be set before a Sound is made and is cleared before the manager is
 * destroyed. Other tests run the real library, with and without a device. The last group builds
 * WAV files byte by byte, both well-formed and broken, to show that a broken one becomes an empty
 * buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>

#include "engine/audio/sound_manager.h"
#include "engine/core/math.h"
#include "tests/support/archive_fixture.h"
#include "tools/formats/wav_writer.h"

namespace {

// A voice that plays until the test says it has finished.
class FakeVoice : public SoundVoice {
public:
    // Taking the buffer away also ends the play, since a voice without samples has nothing left to
    // sound.
    void setBuffer(const sf::SoundBuffer* b) override {
        buffer = b;
        if (!b) playing = false;
    }
    void setVolume(float v) override { volume = v; }
    void play() override {
        playing = true;
        ++plays;
    }
    void stop() override { playing = false; }
    bool isPlaying() const override { return playing; }

    // Not owned: the pointer only shows which buffer the voice was given last, and whether it was
    // taken away again.
    const sf::SoundBuffer* buffer = nullptr;
    // A negative start value tells a voice whose volume was never set from one set to 0.
    float volume = -1.0f;
    bool playing = false;
    int plays = 0;
};

// A mono sine tone of 16-bit samples at 22050 Hz, with a peak of 8000, well inside the s16 range.
// The default 2205 samples last a tenth of a second, 22050 last one second.
std::vector<u8> toneWav(int samples = 2205) {
    std::vector<s16> pcm(samples);
    for (int i = 0; i < samples; ++i) pcm[i] = static_cast<s16>(8000 * std::sin(i * 0.1));
    return encodeWav(pcm, 22050, 1);
}

constexpr const char* kBoom = "game/data/audio/sounds/boom.wav";
constexpr const char* kClick = "game/data/audio/sounds/click.wav";

// A manager with fake voices as the global sound manager, over a small archive.
class SoundManagerTest : public ::testing::Test {
protected:
    // The archive is written first so that the sounds can be read from it. The global is set last,
    // once the manager with its voices is complete.
    void SetUp() override {
        archive.add(kBoom, toneWav());
        archive.add(kClick, toneWav(441));
        archive.write();
        // The manager owns the voices it gets from this factory; the test keeps only raw pointers,
        // in the order of creation, so fakes[i] is voice i.
        manager = std::make_unique<SoundManager>([this] {
            auto v = std::make_unique<FakeVoice>();
            fakes.push_back(v.get());
            return v;
        });
        soundManager = manager.get();
    }
    // Clears the global before the manager goes, so that it never points to a destroyed one.
    // Sounds local to a test body are already gone by now.
    void TearDown() override {
        soundManager = nullptr;
        manager.reset();
    }

    ArchiveFixture archive;
    // These pointers are valid only while the manager lives.
    std::vector<FakeVoice*> fakes;
    std::unique_ptr<SoundManager> manager;
};

} // namespace

TEST_F(SoundManagerTest, VolumeIsTheSettingTimesTheCallTimesTen) {
    // The constructor has already asked the factory for its 15 voices; none is made at the first
    // play.
    ASSERT_EQ(fakes.size(), 15u);
    manager->soundVolume = 0.5f;
    Sound s(kBoom);
    s.play(10.0f);
    EXPECT_EQ(s.voice, 0);
    // 0.5 from the setting, times 10 from the call, times 10 gives 50.
    EXPECT_FLOAT_EQ(fakes[0]->volume, 50.0f);
    EXPECT_NE(fakes[0]->buffer, nullptr);
    EXPECT_TRUE(s.isPlaying());

    // An empty sound plays nothing.
    Sound empty;
    empty.play(10.0f);
    // -1 means that the sound has no voice.
    EXPECT_EQ(empty.voice, -1);
    Sound none("");
    EXPECT_EQ(none.handle.key, 0u);
}

TEST_F(SoundManagerTest, SixteenthPlayIsDropped) {
    Sound s(kClick);
    // A new play of the same sound doesn't cut off the last one: it takes the next free voice, 0
    // to 14 in turn, until none is left.
    for (int i = 0; i < 15; ++i) {
        s.play(5.0f);
        EXPECT_EQ(s.voice, i);
    }
    s.play(5.0f);
    // The dropped play also resets the voice number, so the sound no longer refers to voice 14
    // from the play before.
    EXPECT_EQ(s.voice, -1);
    for (FakeVoice* v : fakes) EXPECT_TRUE(v->playing);
    // A finished voice is free again.
    fakes[7]->playing = false;
    // Voice 7 is the only free one, so the search has to pass the seven busy voices in front of
    // it.
    s.play(5.0f);
    EXPECT_EQ(s.voice, 7);
}

TEST_F(SoundManagerTest, OnePathSharesOneBuffer) {
    {
        Sound a(kBoom);
        Sound b(kBoom);
        EXPECT_EQ(manager->loadCount(), 1u);
        EXPECT_EQ(a.handle.buffer(), b.handle.buffer());
        // The two sounds account for two of the three references. The record outlives both and
        // goes only with releaseUnreferenced, as the checks after the scope show.
        EXPECT_EQ(a.handle.count(), 3);
        manager->releaseUnreferenced();
        EXPECT_EQ(manager->soundCount(), 1u);
    }
    EXPECT_EQ(manager->soundCount(), 1u);
    manager->releaseUnreferenced();
    EXPECT_EQ(manager->soundCount(), 0u);
    Sound again(kBoom);
    // loadCount grows with each load and isn't lowered by a release, so loading the path again
    // makes it 2.
    EXPECT_EQ(manager->loadCount(), 2u);
}

TEST_F(SoundManagerTest, LeadingDotSlashIsASecondKey) {
    Sound plain(kBoom);
    // The key comes from the path as written, so two spellings of one member give two records, two
    // loads and two buffers.
    Sound dotted((std::string("./") + kBoom).c_str());
    EXPECT_NE(plain.handle.key, dotted.handle.key);
    EXPECT_EQ(plain.handle.key, soundKey(kBoom));
    EXPECT_NE(plain.handle.buffer(), dotted.handle.buffer());
    EXPECT_EQ(manager->soundCount(), 2u);
    EXPECT_EQ(manager->loadCount(), 2u);
    // Both read the member: the dotted one is not silent.
    EXPECT_GT(dotted.handle.buffer()->getSampleCount(), 0u);
}

TEST_F(SoundManagerTest, ASoundLeavesAnotherSoundOnItsOldVoiceAlone) {
    Sound first(kBoom);
    first.stopOnDestroy = 1;
    first.play(10.0f);
    ASSERT_EQ(first.voice, 0);
    // With its play over, voice 0 is the first free one and goes to the next sound, while first
    // still remembers that number.
    fakes[0]->playing = false; // first's play finishes
    Sound second(kClick);
    second.play(10.0f);
    ASSERT_EQ(second.voice, 0);

    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    // Both the query and the stop must tell whose play is on the voice. Going by the number alone,
    // this call would silence second.
    first.stop();
    EXPECT_TRUE(second.isPlaying());
    EXPECT_TRUE(fakes[0]->playing);
    {
        // The copy is pointed at voice 0 by hand and destroyed at the closing brace; its
        // destructor must not stop a play that belongs to second.
        Sound copy = first;
        copy.voice = 0;
    }
    EXPECT_TRUE(second.isPlaying());
    second.stop();
    EXPECT_FALSE(fakes[0]->playing);
}

TEST_F(SoundManagerTest, StopOnDestroyStopsItsOwnPlay) {
    // Held by pointer so that the test can destroy the sound at a chosen moment and look at the
    // voice afterwards.
    auto s = std::make_unique<Sound>(kBoom);
    s->stopOnDestroy = 1;
    s->play(10.0f);
    s.reset();
    EXPECT_FALSE(fakes[0]->playing);

    // Without the flag a play goes on after its Sound is gone, which lets short-lived objects
    // start a sound.
    auto keep = std::make_unique<Sound>(kBoom);
    keep->play(10.0f);
    keep.reset();
    EXPECT_TRUE(fakes[0]->playing);
}

TEST_F(SoundManagerTest, DroppedBufferLivesUntilItsVoiceIsDone) {
    // A weak pointer watches the buffer without keeping it alive.
    std::weak_ptr<sf::SoundBuffer> buffer;
    {
        Sound s(kBoom);
        buffer = s.handle.record->buffer;
        s.play(10.0f);
    }
    // The record goes at once, but voice 0 is still playing from the samples. Freeing them here
    // would leave the voice with a dangling pointer.
    manager->releaseUnreferenced();
    EXPECT_EQ(manager->soundCount(), 0u);
    EXPECT_FALSE(buffer.expired());
    // A tick during the play must not free the buffer. Only the tick after the play has ended
    // takes it from the voice and lets it go.
    manager->tick();
    EXPECT_FALSE(buffer.expired());
    fakes[0]->playing = false;
    manager->tick();
    EXPECT_TRUE(buffer.expired());
    EXPECT_EQ(fakes[0]->buffer, nullptr);
}

TEST_F(SoundManagerTest, ReleaseKeepsHeldSoundsFindable) {
    Sound a(kBoom);
    { Sound b(kClick); }
    // A path without a member gets a record too, and counts as a load.
    Sound c("game/data/audio/sounds/missing.wav");
    manager->releaseUnreferenced();
    // Only the click sound, whose holder ended at its brace, is dropped; the two held records
    // stay.
    EXPECT_EQ(manager->soundCount(), 2u);
    // A held sound is found again, not read again.
    Sound a2(kBoom);
    Sound c2("game/data/audio/sounds/missing.wav");
    // Boom, click and the missing file make three loads; a2 and c2 add none.
    EXPECT_EQ(manager->loadCount(), 3u);
    EXPECT_EQ(a2.handle.buffer(), a.handle.buffer());
    // The missing member is a silent, empty buffer.
    EXPECT_EQ(c2.handle.buffer()->getSampleCount(), 0u);
    c2.play(10.0f);
    // An empty buffer is still played on a voice, unlike a Sound without a path, which gets none.
    EXPECT_GE(c2.voice, 0);
}

TEST_F(SoundManagerTest, TicksWithTheRing) {
    // Compared as a difference, so that only the one round of ticks made here counts.
    const u32 before = manager->tickCount;
    tickManagers();
    EXPECT_EQ(manager->tickCount, before + 1);
}

TEST(SoundManagerSfml, PlaysOnTheNullDevice) {
    ArchiveFixture archive;
    // One second of sound, long enough to be still playing when isPlaying is asked right after
    // play.
    archive.add(kBoom, toneWav(22050));
    archive.write();
    auto manager = std::make_unique<SoundManager>();
    soundManager = manager.get();
    {
        Sound s(kBoom);
        ASSERT_NE(s.handle.buffer(), nullptr);
        EXPECT_EQ(s.handle.buffer()->getSampleCount(), 22050u);
        EXPECT_EQ(s.handle.buffer()->getSampleRate(), 22050u);
        s.play(10.0f);
        EXPECT_EQ(s.voice, 0);
        EXPECT_TRUE(s.isPlaying());
        s.stop();
        EXPECT_FALSE(s.isPlaying());
    }
    // The inner scope has ended, so the Sound has let go of its buffer while the manager was still
    // there.
    soundManager = nullptr;
    manager.reset();
}

// Without a device the manager keeps its books (keys, sharing, releases) but makes no voice
// and no buffer, so no call reaches the sound library.
TEST(SoundManagerWithoutDevice, SoundsShareTheirKeysButHoldNoSamplesAndNeverPlay) {
    ArchiveFixture archive;
    archive.add(kBoom, toneWav());
    archive.write();
    // Counts the calls of the factory, which must stay at 0 when the manager is told that there is
    // no device.
    int voicesMade = 0;
    auto manager = std::make_unique<SoundManager>(
        [&] {
            ++voicesMade;
            return std::make_unique<FakeVoice>();
        },
        false);
    soundManager = manager.get();
    EXPECT_FALSE(manager->hasDevice());
    {
        Sound a(kBoom);
        Sound b(kBoom);
        a.stopOnDestroy = 1;
        EXPECT_EQ(a.handle.key, soundKey(kBoom));
        EXPECT_EQ(a.handle.record, b.handle.record);
        EXPECT_EQ(a.handle.count(), 3);
        EXPECT_EQ(a.handle.buffer(), nullptr);
        // One play more than there are voices, so that both the first play and one beyond the
        // limit are tried.
        for (int i = 0; i < SoundManager::kVoiceCount + 1; ++i) {
            a.play(10.0f);
            EXPECT_EQ(a.voice, -1);
            EXPECT_FALSE(a.isPlaying());
        }
        a.stop();
        // Calls the manager directly with a voice number, past the check that a Sound without a
        // voice may make. There is no voice 0 here, and the call must still return.
        manager->stopVoice(0, manager->voiceSerial(0));
        EXPECT_FALSE(manager->isVoicePlaying(0, 0));
        tickManagers();
        manager->releaseUnreferenced();
        // The two sounds still hold the record, so a release keeps it, just as it does with a
        // device.
        EXPECT_EQ(manager->soundCount(), 1u);
    }
    manager->releaseUnreferenced();
    EXPECT_EQ(manager->soundCount(), 0u);
    // A record was made, yet no sample data was loaded for it.
    EXPECT_EQ(manager->loadCount(), 0u);
    EXPECT_EQ(voicesMade, 0);
    soundManager = nullptr;
}

// The real manager where OpenAL opens no device. The library reads its driver list once, at
// its first call, so this runs in a fresh process of its own; everything the library
// reports goes to its error stream, which must stay empty.
TEST(SoundManagerSfml, WithoutADeviceTheLibraryIsNeverCalled) {
    // This style runs the test program anew for the child process; the fast style only forks, and
    // the child would inherit a library that has already read its drivers.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The driver setting is made inside the statement, so it touches the child alone. What the
    // library reports is collected, then written to stderr so that a failure shows it. The child
    // exits with 0 only if the sound stayed silent and nothing was reported.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "none", 1);
            std::ostringstream reported;
            sf::err().rdbuf(reported.rdbuf());
            ArchiveFixture archive;
            archive.add(kBoom, toneWav());
            archive.write();
            bool ok = false;
            {
                SoundManager manager;
                soundManager = &manager;
                Sound s(kBoom);
                s.stopOnDestroy = 1;
                s.play(10.0f);
                ok = !manager.hasDevice() && s.voice == -1 && !s.isPlaying() && s.handle.buffer() == nullptr;
                s.stop();
                manager.tick();
                manager.releaseUnreferenced();
            }
            soundManager = nullptr;
            std::fputs(reported.str().c_str(), stderr);
            // Straight out: the library's own clean-up at exit is not what is tested.
            std::_Exit(ok && reported.str().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(WavWriter, HandAssembledHeader) {
    const std::vector<u8> wav = encodeWav({1, -1}, 8000, 1);
    // Two mono 16-bit samples make 4 data bytes, and the RIFF length is 36 + 4 = 40. The rate 8000
    // is 0x1F40, stored as 40 1F; the byte rate is 8000 * 2 = 16000, stored as 80 3E. The sample
    // -1 ends the file as FF FF.
    const std::vector<u8> expected = {
        'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1,    0,
        0x40, 0x1F, 0,   0,   0x80, 0x3E, 0, 0, 2,   0,   16,  0,   'd', 'a', 't', 'a', 4,  0, 0, 0, 1, 0, 0xFF, 0xFF};
    EXPECT_EQ(wav, expected);
    // Three samples can't be shared out evenly between two channels.
    EXPECT_THROW(encodeWav({1, 2, 3}, 8000, 2), std::runtime_error);
}

namespace {
// A WAV file with its chunks in the order given, each {id, payload}.
std::vector<u8> riff(const std::vector<std::pair<std::string, std::vector<u8>>>& chunks) {
    // The RIFF length stays 0. Files built here are still expected to be playable, so the check
    // must not rely on that field.
    std::vector<u8> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const auto& [id, payload] : chunks) {
        // The id is copied as it is, so it has to be four characters long, as in "fmt " with its
        // space.
        out.insert(out.end(), id.begin(), id.end());
        const u32 n = static_cast<u32>(payload.size());
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(n >> (8 * i)));
        out.insert(out.end(), payload.begin(), payload.end());
    }
    return out;
}

std::vector<u8> formatChunk(u16 format, u16 channels, u32 rate, u16 bits) {
    std::vector<u8> f;
    // Appends the low bytes of v, lowest first, as WAV fields are stored.
    auto put = [&](u32 v, int bytes) {
        for (int i = 0; i < bytes; ++i) f.push_back(static_cast<u8>(v >> (8 * i)));
    };
    put(format, 2);
    put(channels, 2);
    put(rate, 4);
    // For 22050 Hz, one channel and 16 bits this is 44100 bytes a second, and the next field is 2
    // bytes per sample frame. The six fields together take 16 bytes.
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    return f;
}

// Sets the u32 length of the chunk whose header starts at `at`.
void setChunkLength(std::vector<u8>& wav, size_t at, u32 length) {
    // The length follows the four-byte id, hence at + 4. Only the field changes, not the data,
    // which is how a chunk comes to claim more than it has.
    for (int i = 0; i < 4; ++i) wav[at + 4 + i] = static_cast<u8>(length >> (8 * i));
}
} // namespace

TEST(WavCheck, OnlyWellFormedPcmWavsReachTheSoundLibrary) {
    const std::vector<u8> pcm16 = formatChunk(1, 1, 22050, 16);
    const std::vector<u8> samples(8, 0x11);
    std::vector<u8> lying = riff({{"fmt ", pcm16}, {"data", samples}});
    // The data chunk's header starts after the 12-byte RIFF header, the 8-byte header of the
    // format chunk and its 16 bytes, at 36.
    setChunkLength(lying, 12 + 8 + 16, 0x7FFFFFF0u); // far more samples than the file holds
    std::vector<u8> longChunk = riff({{"LIST", {1, 2}}, {"fmt ", pcm16}, {"data", samples}});
    // Here LIST is the first chunk, at 12, with its payload at 20. In 32 bits 20 + 0xFFFFFFF0
    // wraps to 4, so a plain sum would point back into the file.
    setChunkLength(longChunk, 12, 0xFFFFFFF0u);
    std::vector<u8> shortFormat = pcm16;
    // Cuts off the last field, the bits per sample.
    shortFormat.resize(14);
    struct Case {
        const char* what;
        std::vector<u8> bytes;
        bool playable;
    };
    const Case cases[] = {
        {"the writer's file", toneWav(), true},
        {"a chunk before the format", riff({{"LIST", {1, 2, 3, 4}}, {"fmt ", pcm16}, {"data", samples}}), true},
        {"8-bit stereo", riff({{"fmt ", formatChunk(1, 2, 8000, 8)}, {"data", samples}}), true},
        {"data longer than the file", lying, false},
        {"a chunk longer than the file", longChunk, false},
        {"data before the format", riff({{"data", samples}, {"fmt ", pcm16}}), false},
        {"no data chunk", riff({{"fmt ", pcm16}}), false},
        {"a format chunk cut short", riff({{"fmt ", shortFormat}, {"data", samples}}), false},
        {"0 bits per sample", riff({{"fmt ", formatChunk(1, 1, 22050, 0)}, {"data", samples}}), false},
        {"12 bits per sample", riff({{"fmt ", formatChunk(1, 1, 22050, 12)}, {"data", samples}}), false},
        {"no channels", riff({{"fmt ", formatChunk(1, 0, 22050, 16)}, {"data", samples}}), false},
        {"rate 0", riff({{"fmt ", formatChunk(1, 1, 0, 16)}, {"data", samples}}), false},
        {"not PCM", riff({{"fmt ", formatChunk(3, 1, 22050, 32)}, {"data", samples}}), false},
        {"an extensible format without its extension",
         riff({{"fmt ", formatChunk(0xFFFE, 1, 22050, 16)}, {"data", samples}}), false},
        {"not a RIFF file", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"the header alone", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        // For the empty case data() may be null, so the length alone has to decide.
        EXPECT_EQ(isPlayableWav(c.bytes.data(), static_cast<u32>(c.bytes.size())), c.playable) << c.what;
    }
}

TEST(WavCheck, AFormatChunkAtTheEndIsReadNoFurtherThanTheFile) {
    // The smallest such member: the header, then a "fmt " chunk of length 0 and nothing after
    // it. Its format fields would lie 16 bytes past the end; the buffer is exactly as long as
    // the member, so a read beyond it is a fault under AddressSanitizer.
    const u8 member[20] = {'R', 'I', 'F', 'F', 12, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 0, 0, 0, 0};
    // With 0 the file ends after the chunk header; with 8 the length is true, but only half of the
    // 16 format bytes are there.
    for (u32 length : {0u, 8u}) {
        std::vector<u8> bytes(member, member + sizeof member);
        bytes[16] = static_cast<u8>(length);
        bytes.resize(sizeof member + length, 0x01);
        // A vector may have spare room behind its last byte; this array ends exactly where the
        // member does.
        auto exact = std::make_unique<u8[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), exact.get());
        EXPECT_FALSE(isPlayableWav(exact.get(), static_cast<u32>(bytes.size()))) << "fmt length " << length;
    }
}

TEST(WavCheck, ABrokenWavMemberIsASilentSound) {
    // Data before its format makes the sound library divide by a sample size of 0, and a data
    // length beyond the file makes it allocate for samples that are not there.
    const std::vector<u8> pcm16 = formatChunk(1, 1, 22050, 16);
    std::vector<u8> lying = riff({{"fmt ", pcm16}, {"data", std::vector<u8>(8, 0x11)}});
    // Claims 64 MiB of samples where the chunk holds 8 bytes.
    setChunkLength(lying, 12 + 8 + 16, 64u << 20);
    ArchiveFixture archive;
    archive.add(kBoom, riff({{"data", std::vector<u8>(8, 0x11)}, {"fmt ", pcm16}}));
    archive.add(kClick, lying);
    archive.write();
    auto manager = std::make_unique<SoundManager>([] { return std::make_unique<FakeVoice>(); });
    soundManager = manager.get();
    {
        Sound backwards(kBoom);
        Sound tooLong(kClick);
        // A refused file still gets a buffer, with no samples in it, as a missing member does, so
        // callers needn't handle a null one here.
        ASSERT_NE(backwards.handle.buffer(), nullptr);
        EXPECT_EQ(backwards.handle.buffer()->getSampleCount(), 0u);
        ASSERT_NE(tooLong.handle.buffer(), nullptr);
        EXPECT_EQ(tooLong.handle.buffer()->getSampleCount(), 0u);
    }
    soundManager = nullptr;
    manager.reset();
}
