#pragma once
// Sound clips by resource path ("Sound/coin"): <asset root>/<path>.wav or .ogg.

#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace eng::Resources {

/// The clip at `path`, cached; nullptr plus one error line naming the path
/// when no asset root has it.
std::shared_ptr<AudioClip> LoadClip(const std::string& path);
/// Forgets cached clips (tests).
void ClearClipCache();

}  // namespace eng::Resources
