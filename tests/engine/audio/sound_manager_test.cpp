#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <SFML/Audio/SoundBuffer.hpp>

#include "engine/audio/sound_manager.h"
#include "engine/render/math.h"
#include "tests/support/archive_fixture.h"
#include "tools/formats/wav_writer.h"

namespace {

// A voice that plays until the test says it has finished.
class FakeVoice : public SoundVoice {
public:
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

    const sf::SoundBuffer* buffer = nullptr;
    float volume = -1.0f;
    bool playing = false;
    int plays = 0;
};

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
    void SetUp() override {
        archive.add(kBoom, toneWav());
        archive.add(kClick, toneWav(441));
        archive.write();
        manager = std::make_unique<SoundManager>([this] {
            auto v = std::make_unique<FakeVoice>();
            fakes.push_back(v.get());
            return v;
        });
        soundManager = manager.get();
    }
    void TearDown() override {
        soundManager = nullptr;
        manager.reset();
    }

    ArchiveFixture archive;
    std::vector<FakeVoice*> fakes;
    std::unique_ptr<SoundManager> manager;
};

} // namespace

TEST_F(SoundManagerTest, VolumeIsTheSettingTimesTheCallTimesTen) {
    ASSERT_EQ(fakes.size(), 15u);
    manager->soundVolume = 0.5f;
    Sound s(kBoom);
    s.play(10.0f);
    EXPECT_EQ(s.voice, 0);
    EXPECT_FLOAT_EQ(fakes[0]->volume, 50.0f);
    EXPECT_NE(fakes[0]->buffer, nullptr);
    EXPECT_TRUE(s.isPlaying());

    // An empty sound plays nothing.
    Sound empty;
    empty.play(10.0f);
    EXPECT_EQ(empty.voice, -1);
    Sound none("");
    EXPECT_EQ(none.handle.key, 0u);
}

TEST_F(SoundManagerTest, SixteenthPlayIsDropped) {
    Sound s(kClick);
    for (int i = 0; i < 15; ++i) {
        s.play(5.0f);
        EXPECT_EQ(s.voice, i);
    }
    s.play(5.0f);
    EXPECT_EQ(s.voice, -1);
    for (FakeVoice* v : fakes) EXPECT_TRUE(v->playing);
    // A finished voice is free again.
    fakes[7]->playing = false;
    s.play(5.0f);
    EXPECT_EQ(s.voice, 7);
}

TEST_F(SoundManagerTest, OnePathSharesOneBuffer) {
    {
        Sound a(kBoom);
        Sound b(kBoom);
        EXPECT_EQ(manager->loadCount(), 1u);
        EXPECT_EQ(a.handle.buffer(), b.handle.buffer());
        EXPECT_EQ(a.handle.count(), 3);
        manager->releaseUnreferenced();
        EXPECT_EQ(manager->soundCount(), 1u);
    }
    EXPECT_EQ(manager->soundCount(), 1u);
    manager->releaseUnreferenced();
    EXPECT_EQ(manager->soundCount(), 0u);
    Sound again(kBoom);
    EXPECT_EQ(manager->loadCount(), 2u);
}

TEST_F(SoundManagerTest, LeadingDotSlashIsASecondKey) {
    Sound plain(kBoom);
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
    fakes[0]->playing = false; // first's play finishes
    Sound second(kClick);
    second.play(10.0f);
    ASSERT_EQ(second.voice, 0);

    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    first.stop();
    EXPECT_TRUE(second.isPlaying());
    EXPECT_TRUE(fakes[0]->playing);
    {
        Sound copy = first;
        copy.voice = 0;
    }
    EXPECT_TRUE(second.isPlaying());
    second.stop();
    EXPECT_FALSE(fakes[0]->playing);
}

TEST_F(SoundManagerTest, StopOnDestroyStopsItsOwnPlay) {
    auto s = std::make_unique<Sound>(kBoom);
    s->stopOnDestroy = 1;
    s->play(10.0f);
    s.reset();
    EXPECT_FALSE(fakes[0]->playing);

    auto keep = std::make_unique<Sound>(kBoom);
    keep->play(10.0f);
    keep.reset();
    EXPECT_TRUE(fakes[0]->playing);
}

TEST_F(SoundManagerTest, DroppedBufferLivesUntilItsVoiceIsDone) {
    std::weak_ptr<sf::SoundBuffer> buffer;
    {
        Sound s(kBoom);
        buffer = s.handle.record->buffer;
        s.play(10.0f);
    }
    manager->releaseUnreferenced();
    EXPECT_EQ(manager->soundCount(), 0u);
    EXPECT_FALSE(buffer.expired());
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
    Sound c("game/data/audio/sounds/missing.wav");
    manager->releaseUnreferenced();
    EXPECT_EQ(manager->soundCount(), 2u);
    // A held sound is found again, not read again.
    Sound a2(kBoom);
    Sound c2("game/data/audio/sounds/missing.wav");
    EXPECT_EQ(manager->loadCount(), 3u);
    EXPECT_EQ(a2.handle.buffer(), a.handle.buffer());
    // The missing member is a silent, empty buffer.
    EXPECT_EQ(c2.handle.buffer()->getSampleCount(), 0u);
    c2.play(10.0f);
    EXPECT_GE(c2.voice, 0);
}

TEST_F(SoundManagerTest, TicksWithTheRing) {
    const u32 before = manager->tickCount;
    tickManagers();
    EXPECT_EQ(manager->tickCount, before + 1);
}

TEST(SoundManagerSfml, PlaysOnTheNullDevice) {
    ArchiveFixture archive;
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
    soundManager = nullptr;
    manager.reset();
}

TEST(WavWriter, HandAssembledHeader) {
    const std::vector<u8> wav = encodeWav({1, -1}, 8000, 1);
    const std::vector<u8> expected = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                      16, 0, 0, 0, 1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0,
                                      2, 0, 16, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 1, 0, 0xFF, 0xFF};
    EXPECT_EQ(wav, expected);
    EXPECT_THROW(encodeWav({1, 2, 3}, 8000, 2), std::runtime_error);
}
