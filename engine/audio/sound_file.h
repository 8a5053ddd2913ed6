#pragma once
// Reads just enough of a sound file to know what it is and how long it lasts,
// without decoding it. Silent mode uses this in place of the mixer's loader.

#include <optional>
#include <string>

namespace eng {

struct SoundFileInfo {
    enum class Kind { Wav, OggVorbis, OggOpus };
    Kind kind = Kind::Wav;
    int sampleRate = 0;  // Hz, as stored in the file
    int channels = 0;
    double duration = 0.0;  // seconds
};

/// Reads the header of a WAV (PCM, float or ADPCM) or Ogg Vorbis/Opus file through SDL_RWops.
/// Returns nullopt and a one-line reason in `error` when the file is missing or not one of those.
std::optional<SoundFileInfo> ReadSoundFileInfo(const std::string& path, std::string* error);

}  // namespace eng
