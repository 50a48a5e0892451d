// The music that plays behind every screen: one looping stream at a time, read from a
// member of the archive that is held whole in memory while it plays (the stream reads it
// from the audio library's own thread). A new track replaces the old one only after the old
// stream is gone, which stops that thread first.
#pragma once

#include <memory>
#include <string>

#include "engine/core/types.h"

namespace sf {
class Music;
}

class MusicStream {
public:
    MusicStream() = default;
    /// stop().
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    /// Replaces the stream by the member `path` (its last three letters become "ogg"), looping
    /// at the "music" volume. A path shorter than three characters is skipped, and so is every
    /// path when the sound manager has no sound device (no stream is made). A member that
    /// cannot be opened leaves a silent stream.
    void play(const std::string& path);
    /// Pauses the stream, when there is one.
    void pause();
    /// Plays the stream again when it was paused; one that never opened stays silent.
    void resume();
    /// The stream's volume on the library's 0..100 scale; nothing without a stream.
    void setVolume(float volume);
    /// Deletes the stream (its thread stops), then frees the file it read.
    void stop();

    /// The stream now playing or paused; null before the first track or without a device.
    sf::Music* stream = nullptr;

private:
    std::unique_ptr<u8[]> file_;
    u32 fileSize_ = 0;
};

/// The music path with its last three characters replaced by "ogg"; false (nothing written)
/// for a path shorter than three characters.
bool musicFilePath(const std::string& path, std::string& out);

/// The "music" setting as a volume: clamped to 0..100.
float musicVolumeFromSetting(s32 setting);
