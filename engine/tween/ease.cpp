/*
 * Computes easing curves and translates between curves and their names. Evaluate settles the ends
 * and passes the open interval between them to Curve, which holds one formula per curve. The
 * kEases table is the single source for the name lookups and for the list AllEases returns, while
 * the formulas live in the switch, so a new curve needs both a row and a case.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of the Back curves: about 10% past the end.
constexpr float kBack = 1.70158f;

struct EaseInfo {
    Ease ease;
    std::string_view name;
};

// The size has to grow with the rows: too small fails to compile, but too large fills the rest
// with Linear and an empty name.
constexpr std::array<EaseInfo, 14> kEases = {{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::OutBounce, "OutBounce"},
}};

constexpr std::array<Ease, kEases.size()> MakeEaseList() {
    std::array<Ease, kEases.size()> out{};
    for (size_t i = 0; i < kEases.size(); ++i) out[i] = kEases[i].ease;
    return out;
}
// Static storage, so the span returned by AllEases stays valid for the whole run.
constexpr std::array<Ease, kEases.size()> kEaseList = MakeEaseList();

// Four parabolas of the same steepness, each shifted to its own low point; neighbours meet at 1,
// where the ball hits. For t = 0.5 the second applies: t becomes about -0.045, and 7.5625 * t * t
// + 0.75 gives about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.f * t * t;
            return 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.f * t * t * t;
            return 1.f - 4.f * (1.f - t) * (1.f - t) * (1.f - t);
        case Ease::InSine:
            return 1.f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) * 0.5f;
        // Dips below 0 before rising: t = 0.5 gives 0.25 * (1.351 - 1.702), about -0.088.
        case Ease::InBack:
            return t * t * ((kBack + 1.f) * t - kBack);
        case Ease::OutBack: {
            // With u running from -1 to 0 this is InBack turned around: t = 0.5 gives about 1.088.
            float u = t - 1.f;
            return u * u * ((kBack + 1.f) * u + kBack) + 1.f;
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would halve the overshoot too; the larger constant
            // brings it back to about 10%.
            constexpr float s = kBack * 1.525f;
            if (t < 0.5f) {
                float u = 2.f * t;
                return 0.5f * u * u * ((s + 1.f) * u - s);
            }
            float u = 2.f * t - 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact whatever the curve's arithmetic gives there, so a
    // tween at rest sits exactly on its start or end value.
    if (!(t > 0.f)) return 0.f;  // also catches NaN
    if (t >= 1.f) return 1.f;
    return Curve(ease, t);
}

std::span<const Ease> AllEases() {
    return kEaseList;
}

std::string_view EaseName(Ease ease) {
    for (const EaseInfo& e : kEases)
        if (e.ease == ease) return e.name;
    return "Linear";
}

// The match is exact, including case: "outquad" gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const EaseInfo& e : kEases)
        if (e.name == name) return e.ease;
    return std::nullopt;
}

}  // namespace eng
