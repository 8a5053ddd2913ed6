#include "engine/core/game_object.h"

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace eng {

GameObject::GameObject(Scene* scene, std::string n, std::unique_ptr<Transform> t)
    : name(std::move(n)), m_scene(scene), m_transform(std::move(t)) {}

GameObject::~GameObject() {
    // Components go first: they may still look at their transform.
    m_components.clear();
    m_transform.reset();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = m_transform.get(); t; t = t->parent())
        if (!t->gameObject()->m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == m_activeSelf) return;
    bool was = activeInHierarchy();
    m_activeSelf = active;
    if (m_scene) m_scene->OnActiveChanged(this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(c));
    raw->OnAttached();
    if (m_scene) m_scene->OnComponentAttached(raw);
}

Transform* Component::transform() const {
    return m_gameObject ? m_gameObject->transform() : nullptr;
}
Scene* Component::scene() const {
    return m_gameObject ? m_gameObject->scene() : nullptr;
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (Scene* s = scene()) s->OnBehaviourEnabledChanged(this);
}

}  // namespace eng
