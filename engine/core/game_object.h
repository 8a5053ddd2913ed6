#pragma once
// A named object of a scene: tag, active flag, transform, components, children.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag;

    Transform* transform() const { return m_transform.get(); }
    Scene* scene() const { return m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    /// Active itself and every ancestor active. A flag kept up to date by
    /// SetActive and by reparenting, so asking costs nothing.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Shows or hides the object; enable/disable hooks run for every behaviour
    /// whose effective state changes.
    void SetActive(bool active);
    /// Destroy has been requested; the object goes at the end of the frame.
    bool IsDestroying() const { return m_destroying; }

    /// Attaches a new component of type T built from `args`. During a scene
    /// build its Awake/OnEnable wait until the build ends; otherwise they run now.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    /// First component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// First component of type T on this object or a descendant (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : m_transform->children())
            if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every component of type T on this object and its descendants.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> c);
    /// Recomputes the hierarchy flag from the own flag and the parent's,
    /// and the descendants' where it changed.
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* ch : m_transform->children())
            ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    Scene* m_scene;
    std::unique_ptr<Transform> m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroying = false;
    size_t m_sceneIndex = 0;  // position in the scene's object list
};

}  // namespace eng
