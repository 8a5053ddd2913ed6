// The collecting game's peak through the whole engine frame: 9 pickups
// spawned per frame as game objects, each living about 450 frames (about
// 4000 alive), a behaviour setting every pickup's velocity each frame, one
// hero collider hearing begin contacts, touched or fallen pickups destroyed
// at the end of the frame, a tween running on the hero. The same scene is
// also run with Box2D 2.4 sensors doing the physics (our objects, updates,
// tweens and destruction kept), so the ratio shows what the physics choice
// costs inside a real frame.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tweens.h"

using namespace eng;

namespace {
constexpr int kSpawnPerFrame = 9;
constexpr float kDt = 1.f / 60.f;
constexpr int kLifeFrames = 450;
constexpr float kTop = 6.f;
constexpr float kFallSpeed = 12.f / (kLifeFrames * kDt);  // 12 units in ~450 frames

enum : uint32_t { kHeroLayer = 1, kPickupLayer = 2 };

class Pickup : public Behaviour {
public:
    float speed = kFallSpeed;
    Rigidbody2D* body = nullptr;
    b2Body* b2 = nullptr;
    void Update() override {
        // The game sets each pickup's velocity every frame.
        if (body) body->velocity = {0, -speed};
        if (b2) b2->SetLinearVelocity({0, -speed});
        if (transform()->position().y < kTop - 12.f || (b2 && b2->GetPosition().y < kTop - 12.f))
            scene()->Destroy(gameObject());
    }
    void OnTriggerEnter2D(Collider2D*) override { scene()->Destroy(gameObject()); }
    void OnDestroy() override {
        if (b2) b2->GetWorld()->DestroyBody(b2);
    }
};

class Hero : public Behaviour {
public:
    int caught = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++caught; }
};

struct Listener : b2ContactListener {
    std::vector<Pickup*> touched;
    void BeginContact(b2Contact* c) override {
        for (b2Fixture* f : {c->GetFixtureA(), c->GetFixtureB()}) {
            auto* p = reinterpret_cast<Pickup*>(f->GetBody()->GetUserData().pointer);
            if (p) touched.push_back(p);
        }
    }
};

struct Fixture {
    bool useBox2D;
    // The world outlives the scene: pickups free their bodies as they go.
    b2World world{b2Vec2(0, 0)};
    Listener listener;
    Scene scene{"Bench"};
    GameObject* hero = nullptr;

    explicit Fixture(bool box2d) : useBox2D(box2d) {
        Random::InitState(1);
        world.SetContactListener(&listener);
        hero = scene.CreateObject("hero");
        hero->transform()->localPosition = {0, -3.2f, 0};
        hero->AddComponent<Hero>();
        if (!useBox2D) {
            auto* box = hero->AddComponent<BoxCollider2D>();
            box->size = {1.2f, 1.6f};
            box->layer = kHeroLayer;
            box->mask = 1u << kPickupLayer;
        } else {
            b2BodyDef bd;
            bd.type = b2_kinematicBody;
            bd.position = {0, -3.2f};
            b2Body* b = world.CreateBody(&bd);
            b2PolygonShape shape;
            shape.SetAsBox(0.6f, 0.8f);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.isSensor = true;
            fd.filter.categoryBits = 1u << kHeroLayer;
            fd.filter.maskBits = 1u << kPickupLayer;
            b->CreateFixture(&fd);
        }
        // The hero strolls left and right, as a player drags it.
        DOMoveX(hero->transform(), 6.f, 2.f).SetLoops(-1, LoopType::Yoyo);
        for (int i = 0; i < kLifeFrames + 60; ++i) Frame();
    }

    void Spawn() {
        for (int i = 0; i < kSpawnPerFrame; ++i) {
            GameObject* go = scene.CreateObject("Pickup");
            go->transform()->localPosition = {Random::Range(-8.f, 8.f), kTop, 0};
            auto* p = go->AddComponent<Pickup>();
            p->speed = Random::Range(kFallSpeed * 0.9f, kFallSpeed * 1.1f);
            if (!useBox2D) {
                auto* c = go->AddComponent<CircleCollider2D>();
                c->radius = 0.3f;
                c->layer = kPickupLayer;
                c->mask = 1u << kHeroLayer;
                p->body = go->AddComponent<Rigidbody2D>();
            } else {
                b2BodyDef bd;
                bd.type = b2_dynamicBody;
                bd.gravityScale = 0;
                bd.position = {go->transform()->localPosition.x, kTop};
                bd.userData.pointer = reinterpret_cast<uintptr_t>(p);
                p->b2 = world.CreateBody(&bd);
                b2CircleShape shape;
                shape.m_radius = 0.3f;
                b2FixtureDef fd;
                fd.shape = &shape;
                fd.isSensor = true;
                fd.filter.categoryBits = 1u << kPickupLayer;
                fd.filter.maskBits = 1u << kHeroLayer;
                p->b2->CreateFixture(&fd);
            }
        }
    }

    void Frame() {
        Spawn();
        scene.RunPendingStarts();
        scene.RunUpdates();
        scene.StepSystems(kDt);
        if (useBox2D) {
            Vec3 hp = hero->transform()->position();
            for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
                if (b->GetType() == b2_kinematicBody) b->SetTransform({hp.x, hp.y}, 0);
            listener.touched.clear();
            world.Step(kDt, 1, 1);
            for (Pickup* p : listener.touched) scene.Destroy(p->gameObject());
            // Box2D moves the bodies; the objects follow.
            for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
                if (auto* p = reinterpret_cast<Pickup*>(b->GetUserData().pointer))
                    p->transform()->localPosition = {b->GetPosition().x, b->GetPosition().y, 0};
        }
        scene.RunTimersAndDestruction(kDt);
    }
};

void Run(benchmark::State& state, bool box2d) {
    Log::SetQuiet(true);
    Fixture f(box2d);
    for (auto _ : state) f.Frame();
    state.counters["alive"] = static_cast<double>(f.scene.objectCount());
}

void BM_WholeFrame_Ours(benchmark::State& s) {
    Run(s, false);
}
void BM_WholeFrame_WithBox2D(benchmark::State& s) {
    Run(s, true);
}
}  // namespace

BENCHMARK(BM_WholeFrame_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFrame_WithBox2D)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
