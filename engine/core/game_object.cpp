#include "engine/core/game_object.h"

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace eng {

GameObject::GameObject(Scene* scene, std::string n, std::unique_ptr<Transform> t)
    : name(std::move(n)), m_scene(scene), m_transform(std::move(t)) {}

GameObject::~GameObject() {
    // Components go first: they may still look at their transform. Last
    // made, first freed: the arena hands freed blocks out latest first, so
    // the next object made the same way gets its transform and components
    // side by side in the order it makes them, as in a fresh slab (a
    // behaviour right after the body it moves).
    while (!m_components.empty()) m_components.pop_back();
    m_transform.reset();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = m_transform ? m_transform->parent() : nullptr;
    const bool now = m_activeSelf && (!p || p->gameObject()->m_activeInHierarchy);
    // An unchanged flag means the descendants' flags are right too.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    for (const auto& c : m_components) c->m_objectActive = now;
    if (m_transform)
        for (Transform* ch : m_transform->children()) ch->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == m_activeSelf) return;
    bool was = m_activeInHierarchy;
    m_activeSelf = active;
    // Every flag of the subtree is right before any enable or disable hook runs.
    RefreshActiveInHierarchy();
    if (m_scene) m_scene->OnActiveChanged(this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_gameObject = this;
    raw->m_transform = m_transform.get();
    raw->m_objectActive = m_activeInHierarchy;
    m_components.push_back(std::move(c));
    raw->OnAttached();
    if (m_scene) m_scene->OnComponentAttached(raw);
}

Scene* Component::scene() const {
    return m_gameObject ? m_gameObject->scene() : nullptr;
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (Scene* s = scene()) s->OnBehaviourEnabledChanged(this);
}

}  // namespace eng
