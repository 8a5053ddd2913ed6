#pragma once
// A per-scene service stepped by the frame loop at a fixed point of the frame
// (tweens, then physics, then late work such as the view test). Created on
// first use through Scene::System<T>().

namespace eng {

class Scene;

enum class SystemPhase { Tweens = 0, Physics = 1, Late = 2 };

class SceneSystem {
public:
    explicit SceneSystem(Scene& scene) : m_scene(scene) {}
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    virtual SystemPhase Phase() const = 0;
    /// One step of the frame; `dt` is the frame's duration in seconds.
    virtual void Step(float dt) = 0;
    /// Runs every frame after the pending Starts and before the first Update
    /// (Scene::RunUpdates), for state a new object's first frame step must
    /// already see. Does nothing unless a system needs it.
    virtual void BeforeUpdates() {}
    Scene& scene() const { return m_scene; }

private:
    Scene& m_scene;
};

}  // namespace eng
