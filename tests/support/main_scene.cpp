#include "support/main_scene.h"

#include "scenes/scenes.h"

namespace testsupport {

std::unique_ptr<SceneRunner> MainScene(std::function<void()> preset, SceneRunner::Options options) {
    return std::make_unique<SceneRunner>(
        "Game",
        [preset] {
            scenes::RegisterAll();
            if (preset) preset();
        },
        options);
}

}  // namespace testsupport
