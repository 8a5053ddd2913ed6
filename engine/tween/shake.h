#pragma once
// The path of a position shake: waypoints as offsets from the start position
// with the fraction of the shake's duration at which each is reached.
// DOShakePosition (tweens.h) moves linearly from waypoint to waypoint.

#include <vector>

#include "engine/core/types.h"

namespace eng {

struct ShakeWaypoint {
    /// Offset from the start position, in the xy plane.
    Vec3 offset;
    /// Fraction of the duration (0, 1] at which the waypoint is reached.
    float endFraction = 0.f;
};

/// Upper bound on the waypoints of one shake, whatever vibrato * duration is.
inline constexpr int kMaxShakeWaypoints = 10000;

/// max(2, int(vibrato * durationSec)), at most kMaxShakeWaypoints.
int ShakeWaypointCount(float durationSec, int vibrato);

/// The waypoints of a shake; the last is the start itself (offset zero,
/// endFraction exactly 1). The first heads in a random direction, each next
/// one turns 180 degrees plus up to +-randomness degrees (clamped to
/// 0..180). With `fadeOut` waypoint i has (n - i) / n of the strength and
/// segment i lasts in proportion to n + i (the later, the slower); without,
/// full strength and equal segments. `snapping` rounds offsets to whole
/// units. Draws from eng::Random: a seed gives the same path.
std::vector<ShakeWaypoint> BuildShakePath(float durationSec, Vec3 strength, int vibrato,
                                          float randomness, bool snapping, bool fadeOut);

}  // namespace eng
