// Sound effects: WAV members of the data archive played on a fixed set of 15 voices.
// SoundManager owns the decoded buffers, shared under the sound-path CRC (crcName) of the path
// a Sound was loaded with, and the voices; Sound is the handle a game object keeps for each
// effect. A buffer stays while any Sound holds it and is dropped by releaseUnreferenced at a
// change of context; a dropped buffer that a voice still plays is freed only once that voice
// is done with it. Music is streamed elsewhere. Main thread only.
//
// Without a sound device the manager never touches the sound library: it makes no voices and
// no buffers (a Sound still shares its handle under its key, but holds no samples, plays on
// no voice and never reports playing).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/manager_ring.h"
#include "engine/core/types.h"

namespace sf {
class SoundBuffer;
}

/// One playback voice of the sound library.
class SoundVoice {
public:
    virtual ~SoundVoice() = default;
    /// Attaches a buffer (null detaches and stops).
    virtual void setBuffer(const sf::SoundBuffer* buffer) = 0;
    /// The volume on the sound library's scale, 0 to 100.
    virtual void setVolume(float volume) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    /// True while the voice is playing (not stopped or paused).
    virtual bool isPlaying() const = 0;
};

/// A voice of SFML's sound source.
std::unique_ptr<SoundVoice> makeSfmlVoice();

/// The decoded samples of one sound and the key it is shared under.
struct SoundRecord {
    u32 key = 0;
    std::shared_ptr<sf::SoundBuffer> buffer;
};

/// A counted reference to one loaded sound; the empty handle has key 0 and no sound.
class SoundHandle {
public:
    SoundHandle() = default;
    virtual ~SoundHandle() = default;
    SoundHandle(const SoundHandle&) = default;
    SoundHandle& operator=(const SoundHandle&) = default;

    /// The sound-path CRC of the path (0 = no sound).
    u32 key = 0;
    /// The shared sound; the manager's own handle is one of its holders.
    std::shared_ptr<SoundRecord> record;

    /// Handles holding this sound, the manager's own included (1 = only the manager's).
    long count() const { return record ? record.use_count() : 1; }
    /// The decoded samples, null for the empty handle.
    const sf::SoundBuffer* buffer() const { return record ? record->buffer.get() : nullptr; }
};

class SoundManager : public qor_Sing::TManagerSingleton<SoundManager> {
public:
    /// Number of voices.
    static constexpr int kVoiceCount = 15;
    using VoiceFactory = std::function<std::unique_ptr<SoundVoice>()>;

    /// A manager with 15 SFML voices when a sound device opens, else one without sound.
    SoundManager();
    /// A manager whose voices come from `makeVoice` (tests give voices of their own); with
    /// `deviceOpen` false it is the manager without sound and never calls `makeVoice`.
    explicit SoundManager(const VoiceFactory& makeVoice, bool deviceOpen = true);
    ~SoundManager() override;

    /// The handle of the sound held under `key`, loading it from the member `path` when the
    /// key is new. A missing member gives an empty, silent buffer (and the archive's line).
    SoundHandle getSound(const char* path, u32 key);

    /// Starts the sound on the first voice that is not playing, at `volume` (0 to 100);
    /// returns the voice, or -1 (the sound is dropped) when all 15 are playing.
    int play(const SoundHandle& sound, float volume);

    /// The number of plays started on `voice` so far: a Sound acts on its voice only while
    /// this is still the serial of the play it started.
    u32 voiceSerial(int voice) const;
    /// Stops the voice when `serial` is its current play.
    void stopVoice(int voice, u32 serial);
    /// True when `serial` is the voice's current play and the voice is playing.
    bool isVoicePlaying(int voice, u32 serial) const;

    /// Drops every sound that no Sound holds any more (newest first; the loading order of
    /// the rest changes).
    void releaseUnreferenced();

    /// The ring's heartbeat: counts ticks and lets go of buffers that finished voices held.
    void tick() override;

    /// False when no sound device opened: nothing is decoded or played, and the music
    /// stays off too.
    bool hasDevice() const { return deviceOpen; }

    /// The number of sounds held.
    size_t soundCount() const { return inOrder.size(); }
    /// The number of buffers read from the archive since the manager was made.
    u32 loadCount() const { return loads; }
    /// A voice, for tests (a manager without a device has none).
    SoundVoice& voiceAt(int voice) { return *voices[voice].voice; }

    /// Factor of every effect's volume, 0 to 1 (the sound setting / 100).
    float soundVolume = 1.0f;
    /// The music's volume factor, kept for the menus; not used here.
    float musicVolume = 1.0f;
    /// Ticks of the ring walk.
    u32 tickCount = 0;

private:
    struct Voice {
        std::unique_ptr<SoundVoice> voice;
        // Keeps the buffer alive while the voice may still play it.
        std::shared_ptr<sf::SoundBuffer> playing;
        u32 serial = 0;
    };

    std::map<u32, SoundHandle*> byKey;
    std::vector<SoundHandle*> inOrder;
    std::vector<Voice> voices;
    u32 loads = 0;
    bool deviceOpen = true;
};

/// The one sound manager, null until the shell makes it.
extern SoundManager* soundManager;

/// The handle a game object keeps for one effect.
class Sound {
public:
    /// An empty sound.
    Sound() = default;
    /// An empty sound, then load(path).
    explicit Sound(const char* path);
    virtual ~Sound();
    Sound(const Sound&) = default;
    Sound& operator=(const Sound&) = default;

    /// Shares the sound of `path` (nothing for a null or empty path). The key is the CRC of
    /// the path as given, a leading "./" included; the member read is the path without it.
    void load(const char* path);
    /// Plays at soundVolume × volume × 10 on the sound library's scale.
    void play(float volume);
    /// Stops the play this Sound started, when it is still on its voice.
    void stop();
    /// True while the play this Sound started is still playing.
    bool isPlaying() const;

    SoundHandle handle;
    /// When set, the destructor stops the sound's play.
    u8 stopOnDestroy = 0;
    /// The voice of the last play, -1 for none.
    s32 voice = -1;
    /// The voice's serial of that play.
    u32 serial = 0;
};

/// True when `data` is a RIFF WAVE file the sound library may decode: a PCM "fmt " chunk
/// (1 or more channels, a rate, 8, 16, 24 or 32 bits) before the "data" chunk, and every chunk
/// up to the samples inside the `size` bytes. Anything else never reaches the library, which
/// trusts the lengths it reads.
bool isPlayableWav(const u8* data, u32 size);

/// The key a sound path is shared under: crcName over the path as given, from 0.
u32 soundKey(const char* path);
