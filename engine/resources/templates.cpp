/*
 * Keeps builder functions in one process-wide map keyed by path and runs them on demand. Both
 * Instantiate overloads go through Build, which looks the path up, calls the builder inside a
 * BuildScope and finishes the root before that scope closes. A path must be registered before it
 * is instantiated; otherwise the caller gets nullptr and an error line.
 */
#include "engine/resources/templates.h"

#include <map>

#include "engine/core/log.h"

namespace eng::Templates {
namespace {
// Constructed on first use, so Register can also be called from static initialisers of other
// source files.
std::map<std::string, Builder>& Registry() {
    static std::map<std::string, Builder> r;
    return r;
}
}  // namespace

void Register(const std::string& path, Builder builder) {
    Registry()[path] = std::move(builder);
}
bool Has(const std::string& path) {
    return Registry().count(path) > 0;
}
void Clear() {
    Registry().clear();
}

namespace {
GameObject* Build(Scene& scene, const std::string& path, Transform* parent, const Vec3* position) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error("template not found: \"{}\"", path);
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        // Placed before the scope closes, so Awake already sees the position.
        BuildScope scope(scene);
        root = it->second(scene, parent);
        if (root) {
            root->name += "(Clone)";
            if (position) root->transform()->SetPosition(*position);
        }
    }
    if (!root) Log::Error("template \"{}\" built nothing", path);
    return root;
}
}  // namespace

GameObject* Instantiate(Scene& scene, const std::string& path, Transform* parent) {
    return Build(scene, path, parent, nullptr);
}

GameObject* Instantiate(Scene& scene, const std::string& path, Vec3 position, Transform* parent) {
    // The address is that of this call's own parameter, which outlives Build.
    return Build(scene, path, parent, &position);
}

}  // namespace eng::Templates
