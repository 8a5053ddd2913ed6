/*
 * Animates a transform's world position, local position or local scale, as a whole or on single
 * axes. The DO functions choose the property, axes and end value, and pass them to StartTransform,
 * which adds a TransformTweenBody to the TweenManager of the transform's scene. The body needs
 * Begin before Apply or ApplyEdge, because Begin captures the start value both work from.
 */
#include "engine/tween/tweens.h"

#include "engine/core/game_object.h"

namespace eng {
namespace {

enum class TransformProp { Position, LocalPosition, LocalScale };

// Bit flags: kXYZ is 7, and Mix tests each axis with a bitwise and.
constexpr unsigned kX = 1, kY = 2, kZ = 4, kXYZ = kX | kY | kZ;

/// A Vec3 of a transform, all of it or some coordinates. Written with no
/// std::function in between: these are most of the game's tweens.
class TransformTweenBody final : public TweenBody {
public:
    TransformTweenBody(TransformProp prop, unsigned axes, Vec3 end)
        : m_prop(prop), m_axes(axes), m_end(end) {}

    // Captures all three coordinates even for a single-axis tween; Mix later ignores the unused
    // ones.
    void Begin(Object* target) override { m_start = Read(As(target)); }
    void Apply(Object* target, float k) override {
        Transform* t = As(target);
        // For an x tween from 2 to 6, k = 0.25 writes x = 3, while y and z keep their current
        // values.
        Write(t, Mix(t, Lerp(m_start, m_end, k)));
    }
    void ApplyEdge(Object* target, bool atEnd) override {
        Transform* t = As(target);
        // Writes the stored value itself rather than an interpolated one, so the edge is exact.
        Write(t, Mix(t, atEnd ? m_end : m_start));
    }

private:
    // Unchecked cast: it holds because StartTransform registers the body with a Transform as its
    // target.
    static Transform* As(Object* o) { return static_cast<Transform*>(o); }

    Vec3 Read(const Transform* t) const {
        switch (m_prop) {
            case TransformProp::Position:
                return t->position();
            case TransformProp::LocalPosition:
                return t->localPosition;
            case TransformProp::LocalScale:
                return t->localScale;
        }
        return {};
    }
    void Write(Transform* t, Vec3 v) const {
        switch (m_prop) {
            case TransformProp::Position:
                t->SetPosition(v);
                break;
            case TransformProp::LocalPosition:
                t->localPosition = v;
                break;
            case TransformProp::LocalScale:
                t->localScale = v;
                break;
        }
    }
    /// `v` on the tweened axes, the current value on the others.
    Vec3 Mix(const Transform* t, Vec3 v) const {
        if (m_axes == kXYZ) return v;
        // Read afresh on each update, so an x tween and a y tween of one property can run together
        // without undoing each other.
        Vec3 cur = Read(t);
        if (m_axes & kX) cur.x = v.x;
        if (m_axes & kY) cur.y = v.y;
        if (m_axes & kZ) cur.z = v.z;
        return cur;
    }

    TransformProp m_prop;
    unsigned m_axes;
    Vec3 m_start;
    Vec3 m_end;
};

TweenHandle StartTransform(Transform* t, TransformProp prop, unsigned axes, Vec3 end, float d) {
    TweenManager* m = TweenManagerOf(t);
    if (!m) return {};
    return m->Add(t, std::make_unique<TransformTweenBody>(prop, axes, end), d);
}

}  // namespace

TweenManager* TweenManagerOf(const Transform* t) {
    if (!t || !t->gameObject() || !t->gameObject()->scene()) return nullptr;
    return &t->gameObject()->scene()->System<TweenManager>();
}

TweenHandle DOMove(Transform* t, Vec3 to, float d) {
    return StartTransform(t, TransformProp::Position, kXYZ, to, d);
}
TweenHandle DOMoveX(Transform* t, float to, float d) {
    // The zeros are placeholders: with kX alone, Mix never copies them.
    return StartTransform(t, TransformProp::Position, kX, {to, 0.f, 0.f}, d);
}
TweenHandle DOMoveY(Transform* t, float to, float d) {
    return StartTransform(t, TransformProp::Position, kY, {0.f, to, 0.f}, d);
}
TweenHandle DOLocalMove(Transform* t, Vec3 to, float d) {
    return StartTransform(t, TransformProp::LocalPosition, kXYZ, to, d);
}
TweenHandle DOLocalMoveX(Transform* t, float to, float d) {
    return StartTransform(t, TransformProp::LocalPosition, kX, {to, 0.f, 0.f}, d);
}
TweenHandle DOLocalMoveY(Transform* t, float to, float d) {
    return StartTransform(t, TransformProp::LocalPosition, kY, {0.f, to, 0.f}, d);
}
TweenHandle DOScale(Transform* t, Vec3 to, float d) {
    return StartTransform(t, TransformProp::LocalScale, kXYZ, to, d);
}
TweenHandle DOScale(Transform* t, float to, float d) {
    return DOScale(t, Vec3{to, to, to}, d);
}

int DOKill(Transform* t, bool complete) {
    if (!t || !t->gameObject() || !t->gameObject()->scene()) return 0;
    // FindSystem rather than System, so a kill does not create a manager just to find nothing in
    // it.
    TweenManager* m = t->gameObject()->scene()->FindSystem<TweenManager>();
    return m ? m->KillAllOf(t, complete) : 0;
}

}  // namespace eng
