#pragma once
// What 攻击 tells a player: a ring round the button that fills as the next
// attack comes due (brighter while a remembered tap waits for it), and on a
// new hero's first run a pointing hand at the button until the first attack.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

class PPController;

class AttackCooldownRing : public eng::Behaviour {
public:
    /// The ring frames, 0 (empty) to kSteps (full): "UI/attack_ring_<k>".
    static constexpr int kSteps = 12;
    eng::Ref<PPController> hero;
    eng::Ref<eng::Image> ring;

    void Start() override;
    void Update() override;

private:
    std::vector<eng::SpritePtr> m_frames;
};

class FirstRunHint : public eng::Behaviour {
public:
    eng::Ref<PPController> hero;

    /// A new hero (level 1, no kill, no coin): the hand bobs until the first
    /// attack; anyone else never sees it.
    void Start() override;
    void Update() override;

private:
    float m_baseY = 0.f;
};
