#pragma once
// Position, scale and z-rotation of a game object within its parent; the
// parent/child tree of a scene. UI objects use the RectTransform subclass.

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/types.h"

namespace eng {

class GameObject;

class Transform : public Object {
public:
    explicit Transform(GameObject* owner) : m_gameObject(owner) {}
    ~Transform() override = default;

    GameObject* gameObject() const { return m_gameObject; }
    virtual bool IsRect() const { return false; }

    Vec3 localPosition;
    Vec3 localScale{1.f, 1.f, 1.f};
    /// Rotation around z in degrees, counter-clockwise.
    float localRotationDeg = 0.f;

    /// World position (composes the parents' positions, scales and rotations).
    Vec3 position() const {
        return m_parent ? m_parent->TransformPoint(localPosition) : localPosition;
    }
    /// Moves the object so that its world position becomes `world`.
    void SetPosition(Vec3 world) {
        localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
    }
    /// Product of the scales up the tree.
    Vec3 lossyScale() const;
    /// Sum of the rotations up the tree, degrees.
    float rotationDeg() const;
    /// Maps a point from this transform's local space to world space.
    Vec3 TransformPoint(Vec3 local) const;
    /// Maps a world point into this transform's local space.
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return m_parent; }
    /// Re-parents this transform (nullptr makes it a root). With
    /// `worldPositionStays` the world position is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = false);
    const std::vector<Transform*>& children() const { return m_children; }
    size_t childCount() const { return m_children.size(); }
    /// The i-th child, or nullptr when out of range.
    Transform* GetChild(size_t i) const { return i < m_children.size() ? m_children[i] : nullptr; }
    /// Descendant by relative path "a/b/c" (names of children), or nullptr.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* ancestor) const;

    /// UI graphics that catch pointer presses (raycastTarget set) on this
    /// object and its descendants, whether enabled or not: the hit test
    /// skips a subtree with none.
    uint32_t raycastTargetsBelow() const { return m_raycastTargets; }
    /// Adds `delta` to the count of this transform and of every ancestor
    /// (graphics call it as they join, leave or change their flag).
    void AddRaycastTargets(int delta);

protected:
    /// Called after the parent changed; RectTransform marks its layout dirty.
    virtual void OnParentChanged() {}

private:
    friend class Scene;
    GameObject* m_gameObject;
    Transform* m_parent = nullptr;
    size_t m_rootIndex = 0;  // position in the scene's root list while a root
    std::vector<Transform*> m_children;
    uint32_t m_raycastTargets = 0;
};

}  // namespace eng
