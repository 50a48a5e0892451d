#include "flow/game/music_stream.h"

#include <algorithm>
#include <cstdio>

#include <SFML/Audio/Music.hpp>

#include "engine/assets/archive.h"
#include "engine/audio/sound_manager.h"
#include "save/setting_names.h"
#include "save/settings.h"

bool musicFilePath(const std::string& path, std::string& out) {
    if (path.size() < 3) return false;
    out = path.substr(0, path.size() - 3) + "ogg";
    return true;
}

float musicVolumeFromSetting(s32 setting) { return static_cast<float>(std::clamp(setting, 0, 100)); }

MusicStream::~MusicStream() { stop(); }

void MusicStream::play(const std::string& path) {
    // Without a sound device a stream would fail at every call the library makes for it.
    if (soundManager && !soundManager->hasDevice()) return;
    std::string file;
    if (!musicFilePath(path, file)) {
        std::printf("ContextManager::playMusic(): \"%s\" names no music file\n", path.c_str());
        return;
    }
    delete stream;
    stream = new sf::Music();
    stream->setLoop(true);
    stream->setVolume(musicVolumeFromSetting(settingValue(kSettingMusic)));

    file_.reset();
    fileSize_ = 0;
    u32 size = 0;
    if (u8* bytes = loadArchiveFile(file, size)) {
        file_.reset(bytes);
        fileSize_ = size;
    }
    if (!file_ || !stream->openFromMemory(file_.get(), fileSize_)) {
        std::printf("Failed to open music file.\n");
        // A stream that did not open has nothing to play.
        return;
    }
    stream->play();
}

void MusicStream::pause() {
    if (stream) stream->pause();
}

void MusicStream::resume() {
    if (stream && stream->getStatus() == sf::SoundSource::Paused) stream->play();
}

void MusicStream::setVolume(float volume) {
    if (stream) stream->setVolume(volume);
}

void MusicStream::stop() {
    // The stream stops its thread before the file it reads goes.
    delete stream;
    stream = nullptr;
    file_.reset();
    fileSize_ = 0;
}
