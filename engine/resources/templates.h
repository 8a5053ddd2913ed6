#pragma once
// Templates ("prefabs") by resource path: a registered builder creates the
// objects of one template; each instance's root is named after the template
// with "(Clone)" appended.

#include <functional>
#include <string>

#include "engine/core/scene.h"

namespace eng::Templates {

/// Builds the template's objects under `parent` and returns the root. The
/// root's name is the template's name (the builder sets it).
using Builder = std::function<GameObject*(Scene& scene, Transform* parent)>;

/// Registers (or replaces) the template at `path` ("UIEffect/BGTip").
void Register(const std::string& path, Builder builder);
bool Has(const std::string& path);
/// Forgets every template (tests).
void Clear();

/// Creates an instance of `path` as a child of `parent` (nullptr: root);
/// Awake/OnEnable of its behaviours run before this returns. Absent plus
/// one error line naming the path when no such template exists.
GameObject* Instantiate(Scene& scene, const std::string& path, Transform* parent = nullptr);
/// The same, placed at world position `position`.
GameObject* Instantiate(Scene& scene, const std::string& path, Vec3 position,
                        Transform* parent = nullptr);

}  // namespace eng::Templates
