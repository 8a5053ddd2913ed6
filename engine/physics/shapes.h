#pragma once
// World-space trigger shapes and the exact overlap tests between them.
//
// Shapes are closed sets: two shapes that only touch (a shared edge, a shared
// corner, circle rims meeting at one point) overlap, and a point on a border is
// inside. This matches Rect::Contains, and it keeps a zero-sized collider (a
// point sensor) useful.

#include <algorithm>
#include <cstdint>

#include "engine/core/types.h"

namespace eng {

enum class ShapeType : uint8_t { Circle, Box };

/// A circle or an axis-aligned box in world space. Boxes are stored as centre and half size.
struct Shape {
    ShapeType type = ShapeType::Circle;
    Vec2 center;
    float radius = 0.f;  // circles only
    Vec2 half;           // boxes only: half width, half height

    /// Lower-left corner of the shape's bounding box.
    Vec2 Min() const {
        return type == ShapeType::Circle ? Vec2{center.x - radius, center.y - radius}
                                         : center - half;
    }
    /// Upper-right corner of the shape's bounding box.
    Vec2 Max() const {
        return type == ShapeType::Circle ? Vec2{center.x + radius, center.y + radius}
                                         : center + half;
    }
};

namespace shape_detail {
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

inline bool CircleCircle(const Shape& a, const Shape& b) {
    const Vec2 d = b.center - a.center;
    const float r = a.radius + b.radius;
    return Dot(d, d) <= r * r;
}

inline bool CircleBox(const Shape& circle, const Shape& box) {
    // Distance from the centre to the closest point of the box.
    const Vec2 lo = box.Min();
    const Vec2 hi = box.Max();
    const Vec2 closest{std::clamp(circle.center.x, lo.x, hi.x),
                       std::clamp(circle.center.y, lo.y, hi.y)};
    const Vec2 d = circle.center - closest;
    return Dot(d, d) <= circle.radius * circle.radius;
}

inline bool BoxBox(const Shape& a, const Shape& b) {
    const Vec2 alo = a.Min(), ahi = a.Max();
    const Vec2 blo = b.Min(), bhi = b.Max();
    return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y;
}
}  // namespace shape_detail

/// True when the two closed shapes share at least one point (touching counts).
inline bool Overlaps(const Shape& a, const Shape& b) {
    using namespace shape_detail;
    if (a.type == ShapeType::Circle) {
        return b.type == ShapeType::Circle ? CircleCircle(a, b) : CircleBox(a, b);
    }
    return b.type == ShapeType::Circle ? CircleBox(b, a) : BoxBox(a, b);
}

/// True when `p` lies inside the shape or on its border.
inline bool Contains(const Shape& s, Vec2 p) {
    if (s.type == ShapeType::Circle) {
        const Vec2 d = p - s.center;
        return shape_detail::Dot(d, d) <= s.radius * s.radius;
    }
    const Vec2 lo = s.Min(), hi = s.Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace eng
