#include "minigames/l2_reward.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

using namespace eng;

void L2_Reward::Start() {
    rb = gameObject()->GetComponent<Rigidbody2D>();
}

void L2_Reward::Update() {
    if (Rigidbody2D* body = rb.Get()) body->velocity = Vec2{body->velocity.x, -1.f} * speed;
    if (transform()->localPosition.y <= kGoneY) gameObject()->scene()->Destroy(gameObject());
}
