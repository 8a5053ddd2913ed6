#include "minigames/l2_reward.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

using namespace eng;

void L2_Reward::Start() {
    rb = gameObject()->GetComponent<Rigidbody2D>();
    Rigidbody2D* body = rb.Get();
    m_ownBody = body && body->gameObject() == gameObject() ? body : nullptr;
}

Rigidbody2D* L2_Reward::Body() const {
    // The own body is alive while this runs; it is used only while `rb`
    // still names it, so a body given to `rb` later is the one moved.
    if (m_ownBody && rb.Names(m_ownBody)) return m_ownBody;
    return rb.Get();
}

void L2_Reward::Update() {
    if (Rigidbody2D* body = Body()) body->velocity = Vec2{body->velocity.x, -1.f} * speed;
    if (transform()->localPosition.y <= kGoneY) gameObject()->scene()->Destroy(gameObject());
}

// Thousands of these are walked every frame: one cache line each.
static_assert(sizeof(L2_Reward) <= 64);
