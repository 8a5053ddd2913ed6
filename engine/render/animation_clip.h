#pragma once
// Frame animations: a clip is a list of sprites shown at a fixed rate; a
// controller is a set of named clips ("idle", "attack") and the one an
// animator starts with.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace eng {

struct AnimationClip {
    std::string name;
    float fps = 12.f;
    bool loop = true;
    std::vector<SpritePtr> frames;
    /// Seconds one pass of the clip takes (0 for an empty clip).
    float Duration() const { return fps > 0.f ? static_cast<float>(frames.size()) / fps : 0.f; }
};

struct AnimationController {
    std::vector<AnimationClip> clips;
    /// Name of the clip an animator plays when it gets this controller.
    std::string defaultClip;
    /// The clip called `name`, or nullptr.
    const AnimationClip* Find(std::string_view name) const {
        for (const auto& c : clips)
            if (c.name == name) return &c;
        return nullptr;
    }
};

}  // namespace eng
