/*
 * Counts a mini-game clock down, floats a time-change label and rolls payouts. The clock's state
 * belongs to the caller, which passes timer and secondsLeft by reference each frame and learns of
 * the end from TickClock's return value. PickIndex only draws; PickIndexForDraw holds the
 * thresholds, so a given draw has a fixed result.
 */
#include "minigames/mini_game_rules.h"

#include "battle/battle_rules.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/resources/templates.h"
#include "engine/tween/component_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frame/saturating.h"

using namespace eng;

namespace minigames {
namespace {
constexpr Color kClockRed{1.f, 0.22f, 0.18f, 1.f};
constexpr Color kFadedWhite{1.f, 1.f, 1.f, 0.f};
}  // namespace

bool TickClock(float dtSec, float& timer, int& secondsLeft, Text* clock, Animator* anim) {
    timer += dtSec;
    if (timer < 1.f) return false;
    // The end comes a full second after the clock shows "0s": the tick from 1 to 0 returns false
    // and the next one lands here. The timer is not reset on this path, so later frames report the
    // end again.
    if (secondsLeft <= 0) return true;
    --secondsLeft;
    if (clock) clock->text = std::to_string(secondsLeft) + "s";
    if (secondsLeft <= kHurrySeconds) {
        if (anim) anim->speed = kHurryAnimSpeed;
        if (clock) {
            // The text may be gone when the first tween completes, so the callback keeps a Ref and
            // looks it up again instead of holding the raw pointer.
            Ref<Text> ref(clock);
            DOColor(clock, kClockRed, kFlashHalfSec).OnComplete([ref] {
                if (Text* t = ref.Get()) DOColor(t, Color::White(), kFlashHalfSec);
            });
        }
    }
    // A counted second lasts at least a real one: the overshoot is dropped.
    timer = 0.f;
    return false;
}

std::string TimeChangeText(int time) {
    // to_string writes the minus sign itself; zero takes the plus branch and gives "时间+0".
    return time < 0 ? "时间" + std::to_string(time) : "时间+" + std::to_string(time);
}

void ShowTimeEffect(Transform* parent, int time) {
    if (!parent) return;
    Scene& scene = *parent->gameObject()->scene();
    GameObject* fx = Templates::Instantiate(scene, kTimeEffect, parent);
    if (!fx) return;
    fx->transform()->localScale = {1, 1, 1};
    if (fx->transform()->IsRect()) {
        auto* rt = static_cast<RectTransform*>(fx->transform());
        rt->SetAnchoredPosition(kTimeEffectStart);
        DOAnchorPos(rt, kTimeEffectEnd, kTimeEffectFadeSec);
    } else {
        // Without a rect the effect is placed once and does not rise; only its colours change.
        fx->transform()->localPosition = {kTimeEffectStart.x, kTimeEffectStart.y, 0.f};
    }
    // Children are found by position, so the template's order matters. A failed lookup skips just
    // that part.
    if (Transform* t = fx->transform()->GetChild(1))
        if (auto* text = t->gameObject()->GetComponent<Text>()) {
            DOColor(text, kFadedWhite, kTimeEffectFadeSec);
            text->text = TimeChangeText(time);
        }
    if (Transform* i = fx->transform()->GetChild(0))
        if (auto* image = i->gameObject()->GetComponent<Image>())
            DOColor(image, kFadedWhite, kTimeEffectFadeSec);
    scene.Destroy(fx, kTimeEffectLifeSec);
}

int MiniGameCoins(int heroLevel, float killReward, float magnification) {
    auto [lo, hi] = battle::KillCoinRange(heroLevel);
    // The upper bound is exclusive, so hi itself is not drawn; an empty range pays lo.
    const int r = lo < hi ? Random::Range(lo, hi) : lo;
    // With a reward of 1.5, a magnification of 1 and r = 7, the product 10.5 pays 10.
    return SaturatingInt(killReward * magnification * static_cast<float>(r));
}

int RewardDiamonds() {
    return Random::Range(1, 3);
}

int PickIndexForDraw(int a) {
    if (a <= 85) return 0;
    if (a <= 95) return 1;
    return 2;
}

int PickIndex() {
    return PickIndexForDraw(Random::Range(0, 100));
}

}  // namespace minigames
