#pragma once
// A piece of data or behaviour attached to a game object.

#include "engine/core/object.h"

namespace eng {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
public:
    ~Component() override = default;
    GameObject* gameObject() const { return m_gameObject; }
    // Kept from the owner when attached: an object's transform and scene
    // never change, and these are read on every step of every frame.
    Transform* transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }

protected:
    /// The owning object became active or inactive in the hierarchy.
    /// Renderers and colliders use it to join or leave their systems.
    virtual void OnActiveInHierarchyChanged(bool /*active*/) {}
    /// Called once, right after the component is attached to its object.
    virtual void OnAttached() {}
    /// Called once, just before the component is deleted with its object.
    virtual void OnDetaching() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* m_gameObject = nullptr;
    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
};

}  // namespace eng
