/*
 * Shakes a transform's local position along a random path prepared in advance. DOShakePosition
 * builds the waypoints when it is called and gives them to a ShakeTweenBody, which the tween
 * manager then drives: Begin stores the start position, and each Apply places the transform at
 * that start plus an interpolated offset. Because the draws happen at the call, a delay or a loop
 * replays the same path.
 */
#include "engine/tween/shake.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <utility>

#include "engine/core/random.h"
#include "engine/tween/tweens.h"

namespace eng {
namespace {

// Halves round away from zero, so 0.5 becomes 1 and -0.5 becomes -1.
Vec3 Snap(Vec3 v) {
    return {std::round(v.x), std::round(v.y), 0.f};
}

/// Moves localPosition.xy along a shake path; z is left alone.
class ShakeTweenBody final : public TweenBody {
public:
    ShakeTweenBody(std::vector<ShakeWaypoint> path, bool snapping)
        : m_path(std::move(path)), m_snapping(snapping) {}

    void Begin(Object* target) override { m_start = As(target)->localPosition; }
    void Apply(Object* target, float k) override { Put(As(target), OffsetAt(k)); }
    // The path starts and ends on the start position.
    void ApplyEdge(Object* target, bool) override { Put(As(target), Vec3{}); }

private:
    // Unchecked cast: this body may only be added with a Transform as its target, as
    // DOShakePosition does.
    static Transform* As(Object* o) { return static_cast<Transform*>(o); }

    // Offsets are added to the stored start, never to the current position, so the shake cannot
    // drift. Other changes to x or y during the shake are overwritten.
    void Put(Transform* t, Vec3 offset) const {
        t->localPosition.x = m_start.x + offset.x;
        t->localPosition.y = m_start.y + offset.y;
    }

    // Finds the first waypoint not yet passed and interpolates from the one before it, or from
    // zero offset on the first segment. With ends at 0.5 and 1, k = 0.75 is halfway through the
    // second segment and gives half of the first offset. The search needs endFraction in ascending
    // order.
    Vec3 OffsetAt(float k) const {
        k = std::clamp(k, 0.f, 1.f);
        auto it =
            std::lower_bound(m_path.begin(), m_path.end(), k,
                             [](const ShakeWaypoint& w, float f) { return w.endFraction < f; });
        if (it == m_path.end()) return {};
        float begin = 0.f;
        Vec3 from;
        if (it != m_path.begin()) {
            begin = std::prev(it)->endFraction;
            from = std::prev(it)->offset;
        }
        float span = it->endFraction - begin;
        float u = span > 0.f ? (k - begin) / span : 1.f;
        Vec3 v = Lerp(from, it->offset, u);
        // Rounded waypoints are not enough: positions between them are fractional again.
        return m_snapping ? Snap(v) : v;
    }

    std::vector<ShakeWaypoint> m_path;
    Vec3 m_start;
    bool m_snapping;
};

}  // namespace

int ShakeWaypointCount(float durationSec, int vibrato) {
    float n = static_cast<float>(vibrato) * durationSec;
    if (!(n >= 2.f)) return 2;  // NaN too
    // Compared as floats before the cast, since converting a float too large for int is undefined
    // behaviour.
    if (n >= static_cast<float>(kMaxShakeWaypoints)) return kMaxShakeWaypoints;
    return static_cast<int>(n);
}

std::vector<ShakeWaypoint> BuildShakePath(float durationSec, Vec3 strength, int vibrato,
                                          float randomness, bool snapping, bool fadeOut) {
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
    const int n = ShakeWaypointCount(durationSec, vibrato);
    randomness = std::clamp(randomness, 0.f, 180.f);

    std::vector<ShakeWaypoint> path(static_cast<size_t>(n));
    // Segment weights: n + i grows from n to 2n - 1, so the last move takes
    // about twice as long as the first and the shake settles rather than
    // stopping dead.
    double total = 0.0;
    // For n = 4 with fadeOut the weights are 4, 5, 6 and 7, total 22, so the waypoints are reached
    // at about 0.18, 0.41, 0.68 and 1.
    for (int i = 0; i < n; ++i) total += fadeOut ? n + i : 1;
    double cumulative = 0.0;
    float angle = Random::Range(0.f, 360.f);
    for (int i = 0; i < n; ++i) {
        ShakeWaypoint& w = path[static_cast<size_t>(i)];
        cumulative += fadeOut ? n + i : 1;
        w.endFraction = static_cast<float>(cumulative / total);
        if (i == n - 1) break;  // the start itself
        // Turning by about half a circle throws the shake across the start each time. With
        // randomness 0 it swings along a single line; with 90, an angle of 30 is followed by one
        // between 120 and 300.
        if (i > 0) angle += 180.f + Random::Range(-randomness, randomness);
        float scale = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.f;
        float a = angle * kDegToRad;
        w.offset = {std::cos(a) * strength.x * scale, std::sin(a) * strength.y * scale, 0.f};
        if (snapping) w.offset = Snap(w.offset);
    }
    path.back().offset = {};
    path.back().endFraction = 1.f;
    return path;
}

TweenHandle DOShakePosition(Transform* t, float durationSec, Vec3 strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    TweenManager* m = TweenManagerOf(t);
    if (!m) return {};
    auto path = BuildShakePath(durationSec, strength, vibrato, randomness, snapping, fadeOut);
    // The timing is already in the waypoints' fractions; the default OutQuad would distort it.
    return m->Add(t, std::make_unique<ShakeTweenBody>(std::move(path), snapping), durationSec)
        .SetEase(Ease::Linear);
}

TweenHandle DOShakePosition(Transform* t, float durationSec, float strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    return DOShakePosition(t, durationSec, Vec3{strength, strength, 0.f}, vibrato, randomness,
                           snapping, fadeOut);
}

}  // namespace eng
