#pragma once
// Every scene of the game, registered by name with the scene manager.

#include <string>

namespace eng {
class Scene;
}

namespace scenes {

/// The scene the game opens with.
inline const std::string kFirstScene = "Start";

/// Registers every scene builder and template with the engine.
void RegisterAll();

/// Builders, one per scene.
void BuildStart(eng::Scene& scene);

}  // namespace scenes
