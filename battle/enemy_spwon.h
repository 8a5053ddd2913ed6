#pragma once
// Creates enemies one at a time, off screen on the right: the first before
// the spawner's first frame, each later one when its predecessor dies or is
// blown away.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"

class EnemySpwon : public eng::Behaviour {
public:
    /// Template path of the enemy (copies are named after its root + "(Clone)").
    std::string enemy = "Enemy/Enemy";

    /// What happens to the enemies it makes, for the displays above the
    /// battle (the scene builder connects them): one has walked in and
    /// fights, was hurt, leaves (killed or blown away), was killed.
    eng::Signal<> enemyEngaged;
    eng::Signal<> enemyHurt;
    eng::Signal<> enemyLeaving;
    eng::Signal<> enemyKilled;

    /// Where a new enemy appears, off screen right; it walks in from there.
    static constexpr eng::Vec3 kSpawnAt{13.f, 0.18f, 0.f};

    /// Creates the next enemy from the template at kSpawnAt (Start makes the
    /// first); a missing template is logged and the battle then waits.
    void Spown();
    /// The enemy last created, walking in or fighting; absent once it is
    /// gone (or when the template was missing).
    eng::GameObject* Current() const { return m_current.Get(); }
    void Start() override;

private:
    eng::Ref<eng::GameObject> m_current;
};
