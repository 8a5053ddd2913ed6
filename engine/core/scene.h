#pragma once
// A scene: the objects of one screen, their behaviours in creation order, its
// timers and deferred destruction, and its systems (tweens, physics, ...).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_system.h"

namespace eng {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }

    /// Creates an object with a plain Transform under `parent` (nullptr: root).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Creates an object whose transform is of type TT (e.g. RectTransform).
    template <class TT>
    GameObject* CreateObjectWith(std::string name, Transform* parent = nullptr) {
        GameObject* go = NewObject(std::move(name));
        InstallTransform(go, std::make_unique<TT>(go), parent);
        return go;
    }

    /// Starts a build: Awake/OnEnable of components added until the matching
    /// EndBuild wait, so every object exists before any Awake runs. Nestable.
    void BeginBuild();
    void EndBuild();
    bool building() const { return m_buildDepth > 0; }

    /// Destroys `go` and its children at the end of this frame, or after
    /// `delaySec` seconds of frame time (a timer of this scene).
    void Destroy(GameObject* go, float delaySec = 0.f);
    /// Runs `fn` after `delaySec` seconds of frame time, unless `owner` is
    /// given and has been destroyed by then.
    void Invoke(float delaySec, std::function<void()> fn, Ref<Object> owner = {});

    /// The root objects' transforms in creation order (a root made by
    /// reparenting goes last).
    const std::vector<Transform*>& roots() const;
    /// Active object by path from a root ("Canvas/rew"), else by a path
    /// matched from its end ("coin1/CoinEffct(Clone)"); without "/", the
    /// first active object of that name in tree order.
    GameObject* Find(std::string_view pathOrName) const;
    /// Like Find, inactive objects included.
    GameObject* FindIncludingInactive(std::string_view pathOrName) const;
    /// First active object with this tag, or nullptr.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// Calls fn for every object in tree order (roots in creation order).
    void ForEachObject(const std::function<void(GameObject*)>& fn) const;
    size_t objectCount() const { return m_objects.size(); }

    /// The scene's system of type T, created on first use.
    template <class T>
    T& System() {
        for (auto& s : m_systems)
            if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.system);
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        AddSystem(std::type_index(typeid(T)), std::move(sys));
        return ref;
    }
    /// The system of type T if it exists, else nullptr.
    template <class T>
    T* FindSystem() const {
        for (auto& s : m_systems)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    // Frame steps, in the order the frame loop calls them.
    void RunPendingStarts();
    /// Every system's BeforeUpdates, then every started behaviour's Update.
    void RunUpdates();
    void StepSystems(float dt);
    /// Timers and delayed destroys, then the deferred destruction.
    void RunTimersAndDestruction(float dt);

    /// Hook for components: the owner's effective active state changed.
    void OnReparented(GameObject* go, bool wasActiveInHierarchy);
    void OnActiveChanged(GameObject* go, bool wasActiveInHierarchy);
    void OnBehaviourEnabledChanged(Behaviour* b);
    void OnComponentAttached(Component* c);

private:
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<SceneSystem> system;
    };
    struct Timer {
        float remainingSec;
        std::function<void()> fn;
        Ref<Object> owner;
        bool hasOwner;
        Ref<GameObject> destroyTarget;
        uint64_t order;
    };

    GameObject* NewObject(std::string name);
    void InstallTransform(GameObject* go, std::unique_ptr<Transform> t, Transform* parent);
    void AddSystem(std::type_index type, std::unique_ptr<SceneSystem> sys);
    void FlushBuild();
    void AwakeBehaviour(Behaviour* b);
    void EnableIfActive(Behaviour* b);
    void DisableIfEnabled(Behaviour* b);
    void PropagateActive(GameObject* go, bool active, bool isRoot);
    void DestroyNow(GameObject* go);
    /// Leaves a hole in the root list, closed once holes are due.
    void RemoveRoot(Transform* t);
    void CloseRootHoles() const;

    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    // Both lists hold holes (nullptr) where entries left, closed in one pass
    // once they are due (ordered_holes.h); walks skip them.
    mutable std::vector<Transform*> m_roots;
    mutable size_t m_rootHoles = 0;
    std::vector<Behaviour*> m_behaviours;  // creation order
    size_t m_behaviourHoles = 0;
    std::vector<Ref<Behaviour>> m_pendingStarts;
    std::vector<Component*> m_pendingAttach;  // attached during a build
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Timer> m_timers;
    std::vector<SystemEntry> m_systems;
    uint64_t m_timerOrder = 0;
    int m_buildDepth = 0;
    bool m_tearingDown = false;
};

/// Builds a scene's objects as one unit: BeginBuild on entry, EndBuild on exit.
class BuildScope {
public:
    explicit BuildScope(Scene& s) : m_scene(s) { m_scene.BeginBuild(); }
    ~BuildScope() { m_scene.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Scene& m_scene;
};

}  // namespace eng
