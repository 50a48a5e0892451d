#include "engine/audio/sound_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include "engine/assets/archive.h"
#include "engine/audio/sound_device.h"
#include "engine/core/math.h"

SoundManager* soundManager = nullptr;

namespace {

class SfmlVoice : public SoundVoice {
public:
    void setBuffer(const sf::SoundBuffer* buffer) override {
        if (buffer) {
            sound.setBuffer(*buffer);
        } else {
            sound.resetBuffer();
        }
    }
    void setVolume(float volume) override { sound.setVolume(std::clamp(volume, 0.0f, 100.0f)); }
    void play() override { sound.play(); }
    void stop() override { sound.stop(); }
    bool isPlaying() const override { return sound.getStatus() == sf::SoundSource::Playing; }

private:
    sf::Sound sound;
};

} // namespace

std::unique_ptr<SoundVoice> makeSfmlVoice() { return std::make_unique<SfmlVoice>(); }

bool isPlayableWav(const u8* data, u32 size) {
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
    const auto le16 = [](const u8* p) { return static_cast<u32>(p[0] | (p[1] << 8)); };
    // Each byte is widened to u32 before shifting, so a top byte of 128 or more cannot overflow a
    // signed int.
    const auto le32 = [](const u8* p) { return u32{p[0]} | (u32{p[1]} << 8) | (u32{p[2]} << 16) | (u32{p[3]} << 24); };
    // The chunks are walked as the library walks them: no padding after odd lengths.
    bool haveFormat = false;
    u64 at = 12;
    while (at + 8 <= size) {
        const u8* chunk = data + at;
        const u64 length = le32(chunk + 4);
        at += 8;
        // The loop condition keeps at <= size here, so the subtraction cannot wrap. With size 144
        // and a data header at 36, at is 44 and a length up to 100 passes.
        if (length > size - at) return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The length first: the fields below lie inside the chunk only when it holds them.
            if (length < 16) return false;
            const u32 format = le16(chunk + 8);
            const u32 channels = le16(chunk + 10);
            const u32 rate = le32(chunk + 12);
            // Offsets count from the chunk header, so this last field ends at byte 24: 8 of header
            // plus the 16 checked above.
            const u32 bits = le16(chunk + 22);
            // PCM, or the extensible form whose 24 bytes of extension the library reads too.
            if ((format != 1 && format != 0xFFFE) || (format == 0xFFFE && length < 40)) return false;
            if (channels == 0 || rate == 0 || (bits != 8 && bits != 16 && bits != 24 && bits != 32)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The sample size comes from the format; without one the library divides by 0.
            return haveFormat;
        }
        at += length;
    }
    return false;
}

u32 soundKey(const char* path) {
    // crcName folds case and punctuation, so "Hit.wav" and "hit_wav" give the same key and share
    // one sound.
    u32 crc = 0;
    crcName(crc, path);
    return crc;
}

SoundManager::SoundManager() : SoundManager(makeSfmlVoice, soundDeviceOpens()) {}

SoundManager::SoundManager(const VoiceFactory& makeVoice, bool deviceOpen) : deviceOpen(deviceOpen) {
    // Each SFML voice is a source of the library: without a device there are none to scan.
    if (!deviceOpen) return;
    voices.resize(kVoiceCount);
    for (Voice& v : voices) v.voice = makeVoice();
}

SoundManager::~SoundManager() {
    // Voices let go of their buffers before the buffers go.
    for (Voice& v : voices) {
        v.voice->stop();
        v.voice->setBuffer(nullptr);
        v.playing.reset();
    }
    for (SoundHandle* handle : inOrder) delete handle;
    inOrder.clear();
    byKey.clear();
}

SoundHandle SoundManager::getSound(const char* path, u32 key) {
    const auto found = byKey.find(key);
    if (found != byKey.end()) return *found->second;
    auto* own = new SoundHandle();
    own->key = key;
    own->record = std::make_shared<SoundRecord>();
    own->record->key = key;
    byKey.emplace(key, own);
    inOrder.push_back(own);
    // A buffer is a resource of the library too; without a device the sound holds none.
    if (!deviceOpen) return *own;
    own->record->buffer = std::make_shared<sf::SoundBuffer>();
    ++loads;
    // A missing or broken member leaves the buffer empty: playing it is silent.
    if (const u8* data = getFileData(path)) {
        const u32 size = sharedFileData->size;
        if (isPlayableWav(data, size)) {
            own->record->buffer->loadFromMemory(data, size);
        } else {
            std::printf("%s: not a PCM WAV file that fits its size\n", path);
        }
    }
    return *own;
}

int SoundManager::play(const SoundHandle& sound, float volume) {
    if (!sound.record || !sound.record->buffer) return -1;
    for (int i = 0; i < static_cast<int>(voices.size()); ++i) {
        Voice& v = voices[i];
        if (v.voice->isPlaying()) continue;
        // The voice moves to the new buffer while v.playing still owns the old one; the other
        // order could free a buffer the voice still points to.
        v.voice->setBuffer(sound.record->buffer.get());
        v.playing = sound.record->buffer;
        v.voice->setVolume(volume);
        v.voice->play();
        // A new serial cuts off earlier users of this voice: a Sound that holds serial 4 can no
        // longer stop play 5.
        ++v.serial;
        return i;
    }
    return -1;
}

u32 SoundManager::voiceSerial(int voice) const {
    // Also the answer for the -1 of a dropped play; the first play on a voice has serial 1.
    if (voice < 0 || voice >= static_cast<int>(voices.size())) return 0;
    return voices[voice].serial;
}

void SoundManager::stopVoice(int voice, u32 serial) {
    if (voice < 0 || voice >= static_cast<int>(voices.size()) || voices[voice].serial != serial) return;
    voices[voice].voice->stop();
}

bool SoundManager::isVoicePlaying(int voice, u32 serial) const {
    if (voice < 0 || voice >= static_cast<int>(voices.size()) || voices[voice].serial != serial) return false;
    return voices[voice].voice->isPlaying();
}

void SoundManager::releaseUnreferenced() {
    // Walking down means the entry moved into slot i has already been checked. With A, B, C and
    // only A unused, C fills slot 0 and leaves C, B.
    for (size_t i = inOrder.size(); i-- > 0;) {
        SoundHandle* handle = inOrder[i];
        if (handle->count() != 1) continue;
        byKey.erase(handle->key);
        // The buffer itself lives on while a voice still holds it (see tick).
        delete handle;
        inOrder[i] = inOrder.back();
        inOrder.pop_back();
    }
}

void SoundManager::tick() {
    ++tickCount;
    for (Voice& v : voices) {
        if (v.playing && !v.voice->isPlaying()) {
            v.voice->setBuffer(nullptr);
            v.playing.reset();
        }
    }
}

Sound::Sound(const char* path) { load(path); }

Sound::~Sound() {
    if (stopOnDestroy && voice >= 0 && soundManager && soundManager->isVoicePlaying(voice, serial)) {
        soundManager->stopVoice(voice, serial);
    }
}

void Sound::load(const char* path) {
    if (!path || !*path) return;
    const u32 key = soundKey(path);
    // The key keeps the "./"; the member read does not.
    const char* file = (path[0] == '.' && path[1] == '/') ? path + 2 : path;
    handle = soundManager ? soundManager->getSound(file, key) : SoundHandle();
}

void Sound::play(float volume) {
    if (handle.key == 0 || !soundManager) return;
    // A second play replaces the remembered voice and serial, so an earlier one runs on and this
    // Sound can no longer stop it. At soundVolume 0.5, a volume of 8 asks for 40.
    voice = soundManager->play(handle, soundManager->soundVolume * volume * 10.0f);
    serial = soundManager->voiceSerial(voice);
}

void Sound::stop() {
    if (voice < 0) return;
    if (soundManager) soundManager->stopVoice(voice, serial);
    voice = -1;
}

bool Sound::isPlaying() const { return voice >= 0 && soundManager && soundManager->isVoicePlaying(voice, serial); }
