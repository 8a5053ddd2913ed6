// sfxgen: The WAV writer.
#pragma once

#include <filesystem>
#include "tools/sfxgen/dsp.h"

namespace sfx {

// 16-bit mono PCM; written beside the target and renamed, so a stopped build
// never leaves half a file.
bool WriteWav(const std::filesystem::path& path, const Buffer& samples);

}  // namespace sfx
