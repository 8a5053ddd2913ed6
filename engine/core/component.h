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
    // Kept from the owner when attached: an object's transform never
    // changes, and it is read on every step of every frame.
    Transform* transform() const { return m_transform; }
    /// The owner's scene (read through the owner: the walks every frame
    /// make need only the transform, and one pointer less leaves a
    /// behaviour 40 bytes, the rest of its cache line to the game's fields).
    Scene* scene() const;
    /// The owner's activeInHierarchy, mirrored here (the owner updates it
    /// whenever its flag changes) so the per-frame walks over components
    /// read it without loading the owner; false until attached.
    bool objectActive() const { return m_objectActive; }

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
    bool m_objectActive = false;
};

}  // namespace eng
