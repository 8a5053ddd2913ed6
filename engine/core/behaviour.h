#pragma once
// A component with the per-frame hooks the game's rules run on. For one
// object the hooks come in this order: Awake (once, at creation), OnEnable
// (each time it becomes active and enabled), Start (once, before its first
// Update), Update (every frame), OnTriggerEnter2D (a trigger contact began),
// OnDisable, OnDestroy.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {

class Collider2D;

class Behaviour : public Component {
public:
    ~Behaviour() override = default;

    bool enabled() const { return m_enabled; }
    /// Enables or disables this behaviour; runs OnEnable/OnDisable when its
    /// effective state changes.
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return m_enabled && objectActive(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    /// A renderer on this object came into / left the camera's view.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class GameObject;
    // One byte of flags and a 32-bit index make a behaviour 40 bytes, so
    // the first fields of the game's own share its first cache line.
    bool m_enabled : 1 = true;
    bool m_awoken : 1 = false;
    bool m_started : 1 = false;
    bool m_enabledCalled : 1 = false;  // OnEnable ran and OnDisable has not yet
    uint32_t m_updateSlot = 0;         // index in the scene's update list
};

}  // namespace eng
