// Trigger colliders on game objects: begin callbacks on both sides once per
// overlap, velocities moving objects, inactive objects and destruction.

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"

using namespace eng;

namespace {
class Counter : public Behaviour {
public:
    int hits = 0;
    bool destroyOther = false;
    void OnTriggerEnter2D(Collider2D* other) override {
        ++hits;
        if (destroyOther) scene()->Destroy(other->gameObject());
    }
};

void Frame(Scene& s) {
    s.RunPendingStarts();
    s.RunUpdates();
    s.StepSystems(1.f / 60.f);
    s.RunTimersAndDestruction(1.f / 60.f);
}

GameObject* Circle(Scene& s, const char* name, Vec3 pos, float r, uint32_t layer, uint32_t mask) {
    GameObject* go = s.CreateObject(name);
    go->transform()->localPosition = pos;
    auto* c = go->AddComponent<CircleCollider2D>();
    c->radius = r;
    c->layer = layer;
    c->mask = mask;
    return go;
}
}  // namespace

TEST(ColliderGlue, FallingPickupHitsTheHeroOnceAndBothSidesHear) {
    Scene s("T");
    GameObject* hero = s.CreateObject("hero");
    auto* box = hero->AddComponent<BoxCollider2D>();
    box->size = {1, 1};
    box->layer = 1;
    box->mask = 1u << 2;
    auto* heroCount = hero->AddComponent<Counter>();
    GameObject* coin = Circle(s, "coin", {0, 3, 0}, 0.25f, 2, 1u << 1);
    coin->AddComponent<Rigidbody2D>()->velocity = {0, -6};
    auto* coinCount = coin->AddComponent<Counter>();
    for (int i = 0; i < 60; ++i) Frame(s);
    EXPECT_LT(coin->transform()->position().y, -2.f) << "the velocity moved it through";
    EXPECT_EQ(heroCount->hits, 1);
    EXPECT_EQ(coinCount->hits, 1);
}

TEST(ColliderGlue, InactiveObjectsMeetNothingAndDestroyInCallbackIsSafe) {
    Scene s("T");
    GameObject* hero = Circle(s, "hero", {0, 0, 0}, 1, 0, 1);
    auto* counter = hero->AddComponent<Counter>();
    counter->destroyOther = true;
    GameObject* hidden = Circle(s, "hidden", {0.5f, 0, 0}, 0.5f, 0, 1);
    hidden->SetActive(false);
    Frame(s);
    EXPECT_EQ(counter->hits, 0);
    Ref<GameObject> a(Circle(s, "a", {0.2f, 0, 0}, 0.5f, 0, 1));
    Ref<GameObject> b(Circle(s, "b", {-0.2f, 0, 0}, 0.5f, 0, 1));
    Frame(s);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_GE(counter->hits, 2);
    hidden->SetActive(true);
    Frame(s);
    EXPECT_FALSE(s.Find("hidden")) << "met once it became active";
}

TEST(ColliderGlue, PointQueryFindsTheTopmostCollider) {
    Scene s("T");
    GameObject* back = Circle(s, "back", {0, 0, 0}, 2, 0, 1);
    GameObject* front = Circle(s, "front", {0, 0, 0}, 1, 0, 1);
    front->GetComponent<Collider2D>()->queryOrder = 5;
    Frame(s);
    auto& phys = s.System<PhysicsSystem>();
    EXPECT_EQ(phys.OverlapPoint({0.5f, 0})->gameObject(), front);
    EXPECT_EQ(phys.OverlapPoint({1.5f, 0})->gameObject(), back);
    EXPECT_EQ(phys.OverlapPoint({5, 5}), nullptr);
}
