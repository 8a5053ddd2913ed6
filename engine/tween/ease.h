#pragma once
// Easing curves: how a tween's progress maps to its value. Every curve maps
// 0 to 0 and 1 to 1 exactly; the Back curves overshoot in between.

#include <optional>
#include <span>
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

/// Eased progress for linear progress `t` in [0, 1]; `t` outside is clamped.
float Evaluate(Ease ease, float t);

/// Every curve, in declaration order (tests, tools, docs).
std::span<const Ease> AllEases();

/// The curve's name as written in code and data ("OutQuad").
std::string_view EaseName(Ease ease);
/// The curve of that name, or nullopt when there is none.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace eng
