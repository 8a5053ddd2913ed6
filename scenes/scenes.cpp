/*
 * Gives the scene manager five named scenes, each with either a scene builder or a load-plan
 * builder, then registers the shared templates.
 */
#include "scenes/scenes.h"

#include "engine/core/scene_manager.h"

namespace scenes {

void RegisterAll() {
    auto& sm = eng::SceneManager::Get();
    sm.Register({"Start", BuildStart, nullptr});
    sm.Register({"Load", BuildLoad, nullptr});
    sm.Register({"Game", nullptr, BuildGame});
    sm.Register({"GameTans", BuildShootingGame, nullptr});
    sm.Register({"L2_GameTans", BuildCollectingGame, nullptr});
    RegisterTemplates();
}

}  // namespace scenes
