#pragma once
// Scenes by name: registered builders, switching at once or after a
// background load that reports progress and waits for permission to activate.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace eng {

/// A scene's build cut into steps (a panel, a picture family, a table...),
/// so a background load can spread it over frames and report real progress.
/// Every step runs inside the scene's build scope: no hook runs until the
/// last step is done and the scene activates.
struct LoadPlan {
    std::vector<std::function<void(Scene&)>> steps;
    void Add(std::function<void(Scene&)> step) { steps.push_back(std::move(step)); }
};

struct SceneDef {
    std::string name;
    /// Creates the scene's objects in one go (after the plan's steps, if any).
    std::function<void(Scene&)> build;
    /// Optional: the build as steps, run a few per frame by a background load
    /// and all at once by an immediate one.
    std::function<void(LoadPlan&)> plan;
};

/// A background scene load. Progress climbs to 0.9 while loading; the scene
/// activates (progress 1, isDone) only once allowSceneActivation is set.
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return m_scene; }

private:
    friend class SceneManager;
    std::string m_scene;
    LoadPlan m_plan;
    std::unique_ptr<Scene> m_building;  // the scene being built in the background
    size_t m_nextStep = 0;
    bool m_planned = false;
    float m_progress = 0.f;
    bool m_done = false;
};

class SceneManager {
public:
    /// The process-wide manager the app and the tests drive.
    static SceneManager& Get();

    void Register(SceneDef def);
    bool Has(const std::string& name) const;
    /// Names of every registered scene, in registration order.
    std::vector<std::string> Names() const;

    /// The running scene, or nullptr before the first load.
    Scene* active() const { return m_active.get(); }
    /// Name of the running scene, or "" before the first load.
    std::string activeName() const { return m_active ? m_active->name() : std::string(); }

    /// Switches to `name` at the end of this frame (at once when no frame is
    /// running). An unknown name logs one error line and changes nothing.
    void LoadScene(const std::string& name);
    /// Starts loading `name` in the background; nullptr (and one error line)
    /// for an unknown name. A newer request replaces an older one.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    /// Background-load steps to run per frame (a count, not a time budget,
    /// so a seeded run is the same on every machine).
    void SetLoadStepsPerFrame(int n) { m_stepsPerFrame = n < 1 ? 1 : n; }

    /// Frame hooks, called by the frame loop.
    void BeginFrame() { m_inFrame = true; }
    /// Advances the background load and performs a pending switch.
    void EndFrame();
    /// Called right after a new scene became active (the app checkpoints the
    /// store and resets per-scene state there).
    void SetOnSceneChanged(std::function<void(Scene&)> fn) { m_onChanged = std::move(fn); }

    /// Asks the app to end after this frame (the player chose to quit); the
    /// app commits the store and closes as on any quit.
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    /// Destroys the running scene (quit, tests).
    void UnloadAll();
    /// Forgets every registered scene (tests).
    void ClearRegistry();

private:
    const SceneDef* FindDef(const std::string& name) const;
    void SwitchTo(const SceneDef& def);
    /// Makes `scene` (whose build scope is open) the active scene: the old one
    /// dies first, then the scope closes and every Awake/OnEnable runs.
    void Activate(std::unique_ptr<Scene> scene, const SceneDef& def);

    std::vector<SceneDef> m_defs;
    bool m_quitRequested = false;
    std::unique_ptr<Scene> m_active;
    std::string m_pending;
    std::shared_ptr<AsyncOperation> m_async;
    std::function<void(Scene&)> m_onChanged;
    int m_stepsPerFrame = 2;
    bool m_inFrame = false;
};

}  // namespace eng
