#pragma once
// Starters for the usual tweens, and the generic To() the others build on.
//
//     DOLocalMoveX(hero->transform(), 1.5f, 0.15f)
//         .SetEase(Ease::OutQuad)
//         .OnComplete([t = hero->transform()] { DOLocalMoveX(t, 0.f, 0.15f); });
//
// Every starter adds to the TweenManager of the target's scene (created on
// first use) and returns a harmless empty handle when given no target.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/types.h"
#include "engine/tween/tween_manager.h"

namespace eng {

namespace detail {
template <class T>
T TweenMix(T a, T b, float k) {
    return Lerp(a, b, k);
}
// Overshooting curves would push channels past [0, 1], which wraps when a
// painter turns them into bytes.
inline Color TweenMix(Color a, Color b, float k) {
    auto c = [](float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); };
    Color m = Lerp(a, b, k);
    return {c(m.r), c(m.g), c(m.b), c(m.a)};
}

/// A value reached through a getter and a setter.
template <class T>
class ValueTweenBody final : public TweenBody {
public:
    ValueTweenBody(std::function<T()> getter, std::function<void(T)> setter, T end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}
    void Begin(Object*) override { m_start = m_getter(); }
    void Apply(Object*, float k) override { m_setter(TweenMix(m_start, m_end, k)); }
    void ApplyEdge(Object*, bool atEnd) override { m_setter(atEnd ? m_end : m_start); }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_start{};
    T m_end;
};
}  // namespace detail

/// Tweens any float, Vec2, Vec3 or Color from its value on the first update
/// to `end`. The getter runs once (on that first update), the setter on
/// every update; neither runs once `target` is destroyed. `target` nullptr:
/// the tween has no owner and lives until it completes or is killed.
/// T comes from `end`: write 1.f, not 1.
template <class T>
TweenHandle To(Scene& scene, Object* target, std::function<std::type_identity_t<T>()> getter,
               std::function<void(std::type_identity_t<T>)> setter, T end, float durationSec) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                      std::is_same_v<T, Color>,
                  "tweens move float, Vec2, Vec3 or Color values");
    if (!getter || !setter) return {};
    return scene.System<TweenManager>().Add(
        target,
        std::make_unique<detail::ValueTweenBody<T>>(std::move(getter), std::move(setter), end),
        durationSec);
}

/// The TweenManager of the transform's scene (created on first use), or
/// nullptr when the transform is null or in no scene.
TweenManager* TweenManagerOf(const Transform* t);

/// World position (Transform::position / SetPosition).
TweenHandle DOMove(Transform* t, Vec3 to, float durationSec);
/// World x or y only; the other coordinates stay free for other tweens.
TweenHandle DOMoveX(Transform* t, float to, float durationSec);
TweenHandle DOMoveY(Transform* t, float to, float durationSec);
/// Transform::localPosition, all of it or one coordinate.
TweenHandle DOLocalMove(Transform* t, Vec3 to, float durationSec);
TweenHandle DOLocalMoveX(Transform* t, float to, float durationSec);
TweenHandle DOLocalMoveY(Transform* t, float to, float durationSec);
/// Transform::localScale; the float form scales x, y and z alike.
TweenHandle DOScale(Transform* t, Vec3 to, float durationSec);
TweenHandle DOScale(Transform* t, float to, float durationSec);

/// Shakes localPosition around its value on the first update, in the xy
/// plane, and ends exactly there. max(2, vibrato * durationSec) waypoints;
/// each turns about 180 degrees from the last, give or take up to
/// `randomness` degrees (0..180, drawn from eng::Random when the shake is
/// made). `strength` bounds the offset on each axis (its z is not used);
/// `fadeOut` shrinks the waypoints and slows the later moves; `snapping`
/// rounds the offsets to whole units. Linear unless given another ease.
TweenHandle DOShakePosition(Transform* t, float durationSec, Vec3 strength, int vibrato = 10,
                            float randomness = 90.f, bool snapping = false, bool fadeOut = true);
TweenHandle DOShakePosition(Transform* t, float durationSec, float strength, int vibrato = 10,
                            float randomness = 90.f, bool snapping = false, bool fadeOut = true);

/// Kills every tween of the transform, as TweenManager::KillAllOf does.
int DOKill(Transform* t, bool complete = false);

}  // namespace eng
