/*
 * Turns the hero's attack readiness into a ring sprite each frame, and bobs a pointing hand until
 * the hero has made an attack. Start prepares what Update needs: the ring loads its frames, the
 * hint stores its resting height. Both skip the hero-dependent work while the hero reference is
 * empty.
 */
#include "battle/attack_feedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/pp_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/resources/sprites.h"
#include "engine/ui/rect_transform.h"
#include "frame/save_data.h"

using namespace eng;

namespace {
// A tap waiting for the attack lights the ring; otherwise it is a soft gold.
constexpr Color kRingWaiting = Color(1.f, 1.f, 1.f, 1.f);
constexpr Color kRingCharging = Color(1.f, 1.f, 1.f, 0.75f);
// The hand bobs 12 reference pixels twice a second.
constexpr float kBobPx = 12.f;
constexpr float kBobHz = 2.f;
}  // namespace

void AttackCooldownRing::Start() {
    for (int k = 0; k <= kSteps; ++k)
        m_frames.push_back(Resources::LoadSprite("UI/attack_ring_" + std::to_string(k)));
}

void AttackCooldownRing::Update() {
    Image* img = ring.Get();
    PPController* p = hero.Get();
    if (!img || !p || m_frames.empty()) return;
    // Rounding down keeps the full ring for a readiness of 1: 0.99 * 12 = 11.88 still shows frame
    // 11. The clamp below keeps the index valid outside 0 to 1.
    const int k = static_cast<int>(std::floor(p->AttackReadiness() * kSteps));
    img->sprite = m_frames[static_cast<size_t>(std::clamp(k, 0, kSteps))];
    img->color = p->tapQueued() ? kRingWaiting : kRingCharging;
}

void FirstRunHint::Start() {
    const bool newHero = SaveData::Level <= 1 && SaveData::killCount == 0 && SaveData::Coin == 0;
    if (!newHero) gameObject()->SetActive(false);
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) m_baseY = rt->anchoredPosition().y;
}

void FirstRunHint::Update() {
    PPController* p = hero.Get();
    if (p && p->attacksMade() > 0) {
        gameObject()->SetActive(false);
        return;
    }
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) {
        const float bob = kBobPx * static_cast<float>(std::sin(Time::time() * 2.0 * M_PI * kBobHz));
        // Offset from the stored height, not the current one, or the bobs would add up and the
        // hand would drift.
        rt->SetAnchoredPosition({rt->anchoredPosition().x, m_baseY + bob});
    }
}
