// Trigger colliders on game objects: begin callbacks on both sides once per
// overlap, velocities moving objects, inactive objects and destruction.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"

using namespace eng;

namespace {
// Counts how many overlaps began for its object, and can destroy whatever it meets from inside the
// callback.
class Counter : public Behaviour {
public:
    int hits = 0;
    bool destroyOther = false;
    void OnTriggerEnter2D(Collider2D* other) override {
        ++hits;
        // The destruction is deferred to the end of the frame, so the other collider stays valid
        // for the rest of the physics step that is making this call.
        if (destroyOther) scene()->Destroy(other->gameObject());
    }
};

// Physics steps before destruction, so objects destroyed in a trigger callback are gone when this
// returns.
void Frame(Scene& s) {
    s.RunPendingStarts();
    s.RunUpdates();
    s.StepSystems(1.f / 60.f);
    s.RunTimersAndDestruction(1.f / 60.f);
}

// The layer is a plain index while the mask is a set of bits: a circle on layer 2 that meets layer
// 1 passes 2 and 1u << 1. Layer 0 with mask 1 meets its own kind. The shape is filled in before
// the first step hands it to the physics world.
GameObject* Circle(Scene& s, const char* name, Vec3 pos, float r, uint32_t layer, uint32_t mask) {
    GameObject* go = s.CreateObject(name);
    go->transform()->localPosition = pos;
    auto* c = go->AddComponent<CircleCollider2D>();
    c->radius = r;
    c->layer = layer;
    c->mask = mask;
    return go;
}

// The hero: a box of `size` on layer 1 meeting layer 2, counting its hits.
Counter* Hero(Scene& s, Vec2 size) {
    auto* box = s.CreateObject("hero")->AddComponent<BoxCollider2D>();
    box->size = size;
    box->layer = 1;
    box->mask = 1u << 2;
    return box->gameObject()->AddComponent<Counter>();
}
}  // namespace

TEST(ColliderGlue, FallingPickupHitsTheHeroOnceAndBothSidesHear) {
    Scene s("T");
    auto* heroCount = Hero(s, {1, 1});
    GameObject* coin = Circle(s, "coin", {0, 3, 0}, 0.25f, 2, 1u << 1);
    // At 6 units a second the coin falls from 3 to about -3 in the 60 frames. It overlaps the hero
    // between y 0.75 and -0.75, some 15 frames long, so a callback repeated per frame would show
    // in the counts.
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
    // Its distance of 0.5 is well within the radii's sum of 1.5, so only being inactive keeps it
    // from a hit.
    GameObject* hidden = Circle(s, "hidden", {0.5f, 0, 0}, 0.5f, 0, 1);
    hidden->SetActive(false);
    Frame(s);
    EXPECT_EQ(counter->hits, 0);
    // Both circles overlap the hero and each other, so several overlaps begin in one step, and the
    // callbacks for one go on after the other has been marked for destruction.
    Ref<GameObject> a(Circle(s, "a", {0.2f, 0, 0}, 0.5f, 0, 1));
    Ref<GameObject> b(Circle(s, "b", {-0.2f, 0, 0}, 0.5f, 0, 1));
    Frame(s);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_GE(counter->hits, 2);
    hidden->SetActive(true);
    Frame(s);
    // Find skips inactive objects, but this one is active now, so an empty result means that the
    // hero met and destroyed it.
    EXPECT_FALSE(s.Find("hidden")) << "met once it became active";
}

TEST(ColliderGlue, PointQueryFindsTheTopmostCollider) {
    Scene s("T");
    GameObject* back = Circle(s, "back", {0, 0, 0}, 2, 0, 1);
    GameObject* front = Circle(s, "front", {0, 0, 0}, 1, 0, 1);
    front->GetComponent<Collider2D>()->queryOrder = 5;
    // A query sees the colliders as of the last step, so one frame has to pass first.
    Frame(s);
    auto& phys = s.System<PhysicsSystem>();
    // The point (0.5, 0) lies in both circles and the higher query order wins; (1.5, 0) is outside
    // the front radius of 1 and leaves the back one.
    EXPECT_EQ(phys.OverlapPoint({0.5f, 0})->gameObject(), front);
    EXPECT_EQ(phys.OverlapPoint({1.5f, 0})->gameObject(), back);
    EXPECT_EQ(phys.OverlapPoint({5, 5}), nullptr);
}

TEST(ColliderGlue, ChangedCollidersReachTheWorldInListOrderWhateverOrderTheyChanged) {
    // Equal query orders go to the collider the world got last; a step gives
    // the world changed shapes in the order the colliders were made, so the
    // order of the Refresh calls must not decide the tap.
    Scene s("T");
    GameObject* a = Circle(s, "a", {0, 0, 0}, 1, 0, 1);
    GameObject* b = Circle(s, "b", {0, 0, 0}, 1, 0, 1);
    GameObject* c = Circle(s, "c", {0, 0, 0}, 1, 0, 1);
    Frame(s);
    auto& phys = s.System<PhysicsSystem>();
    EXPECT_EQ(phys.OverlapPoint({0, 0})->gameObject(), c);
    // Refreshed as c, a, b although they were made as a, b, c. Handing them over in call order
    // would put b last and on top.
    c->GetComponent<Collider2D>()->Refresh();
    a->GetComponent<Collider2D>()->Refresh();
    b->GetComponent<CircleCollider2D>()->radius = 0.5f;
    // The new radius is a plain field write; the refresh is what marks the shape as changed for
    // the next step.
    b->GetComponent<Collider2D>()->Refresh();
    Frame(s);
    EXPECT_EQ(phys.OverlapPoint({0, 0})->gameObject(), c);
    EXPECT_EQ(phys.OverlapPoint({0.75f, 0})->gameObject(), c) << "b shrank";
    // The collider is changed and destroyed in the same frame, so its pending change and its
    // removal must not get in each other's way.
    c->GetComponent<Collider2D>()->Refresh();
    s.Destroy(c);
    Frame(s);
    // With c gone b would come next, but its radius of 0.5 does not reach 0.75, which leaves a.
    EXPECT_EQ(phys.OverlapPoint({0.75f, 0})->gameObject(), a);
}

TEST(ColliderGlue, BodiesKeepMovingAndMeetingWhileMostOfTheRainIsDestroyed) {
    // Enough removals at once that the system's lists close their holes;
    // the survivors must still move, and each still hits the hero once.
    Scene s("T");
    // The box is 200 wide and so spans -100 to 100, which covers the drops at x 0 to 59.
    auto* heroCount = Hero(s, {200, 1});
    std::vector<GameObject*> rain;
    for (int i = 0; i < 60; ++i) {
        GameObject* go = Circle(s, "drop", {static_cast<float>(i), 3, 0}, 0.25f, 2, 1u << 1);
        go->AddComponent<Rigidbody2D>()->velocity = {0, -6};
        go->AddComponent<Counter>();
        rain.push_back(go);
    }
    Frame(s);
    std::vector<GameObject*> kept;
    for (size_t i = 0; i < rain.size(); ++i) {
        // Keeps 12 of the 60 drops, spread evenly, so the holes lie between survivors throughout
        // the lists.
        if (i % 5 == 2)
            kept.push_back(rain[i]);
        else
            s.Destroy(rain[i]);
    }
    Frame(s);
    // A second wave, after the holes of the first were closed.
    for (size_t i = 0; i < 4; ++i) s.Destroy(kept[i]);
    // The four pointers are dropped before the frames below free their objects; eight drops
    // remain.
    kept.erase(kept.begin(), kept.begin() + 4);
    for (int i = 0; i < 60; ++i) Frame(s);
    // The destroyed drops were gone after two frames at most, still near y 2.8 and far above the
    // box, so only the survivors count.
    EXPECT_EQ(heroCount->hits, static_cast<int>(kept.size()));
    for (GameObject* go : kept) {
        EXPECT_LT(go->transform()->position().y, -2.f) << go->transform()->position().x;
        EXPECT_EQ(go->GetComponent<Counter>()->hits, 1) << go->transform()->position().x;
    }
}

TEST(ColliderGlue, ABodyUnderAnInactiveParentStaysWhereItIs) {
    Scene s("T");
    GameObject* holder = s.CreateObject("holder");
    GameObject* drop = Circle(s, "drop", {0, 0, 0}, 0.25f, 0, 1);
    drop->AddComponent<Rigidbody2D>()->velocity = {0, -6};
    drop->transform()->SetParent(holder->transform());
    holder->SetActive(false);
    for (int i = 0; i < 10; ++i) Frame(s);
    // Exact equality is right here, as a body that is skipped never has its position written.
    EXPECT_EQ(drop->transform()->position().y, 0.f);
    drop->transform()->SetParent(nullptr);
    for (int i = 0; i < 10; ++i) Frame(s);
    // Ten frames at 6 units a second make about -1; the bound leaves room for rounding.
    EXPECT_LT(drop->transform()->position().y, -0.9f) << "a root again, active, it falls";
}
