/*
 * Drifts a UI object left while bobbing it on a cosine. Start fixes a base position, and Update
 * places the object from that base plus the accumulated offset and phase, not from its last
 * position.
 */
#include "presentation/reward_sin_move.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "frame/base_data.h"

using namespace eng;

void RewardSinMove::Start() {
    rect = dynamic_cast<RectTransform*>(transform());
    rb = gameObject()->GetComponent<Rigidbody2D>();
    RectTransform* rt = rect.Get();
    if (!rt) return;
    Vec2 p = rt->anchoredPosition();
    rt->SetAnchoredPosition({p.x, Random::Range(-kStartYRange, kStartYRange)});
    p = rt->anchoredPosition();
    tempPos = {p.x, p.y, 0.f};
}

void RewardSinMove::Update() {
    // Returning before offset and radian advance lets the motion resume exactly where it paused.
    if (!BaseData::isFight) return;
    RectTransform* rt = rect.Get();
    if (!rt) return;
    offset -= kDriftUnitsPerSec * Time::deltaTime();
    radian += perRadian;
    rt->SetAnchoredPosition({tempPos.x + offset, tempPos.y + std::cos(radian) * radius});
    // Off the left edge for good: it only drifts further left.
    Rect r = rt->CanvasRect();
    // The right edge decides, so a partly visible object stays.
    if (r.x + r.w < 0.f) gameObject()->scene()->Destroy(gameObject());
}
