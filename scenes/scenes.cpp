#include "scenes/scenes.h"

#include "engine/core/scene_manager.h"

namespace scenes {

void RegisterAll() {
    auto& sm = eng::SceneManager::Get();
    sm.Register({"Start", BuildStart, nullptr});
}

}  // namespace scenes
