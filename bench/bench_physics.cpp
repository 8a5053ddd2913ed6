// Trigger physics at the collecting mini-game's peak, on our PhysicsWorld and
// on Box2D 2.4, with the same scene and the same per-frame work on both sides.
//
// Every frame (dt 1/60): 9 pickups (circles, radius 0.3) spawn at y 6 with a
// random x in [-8, 8] and fall at a random speed in [1.45, 1.85] units/s, so
// each lives about 450 frames before it drops out of the bottom of the screen
// and is removed: about 4000 alive at steady state. The game sets every live
// pickup's velocity each frame. A hero box (1.2 x 1.6) near the bottom runs
// left and right; its layer meets the pickups', the pickups do not meet each
// other. Pickups the hero touches are counted and removed after the step.
//
// Box2D side: kinematic pickups with sensor circles and the hero as a
// zero-gravity dynamic body with a sensor box (Box2D only reports contacts
// when one body is dynamic), category/mask filters, a contact listener that
// records BeginContact with the hero, destruction after the step, continuous
// collision off (we do no swept tests either).
//
// Each scene is warmed up to steady state once, then timed one frame per
// iteration. "Frame" times the whole frame (spawn, set velocities, step, read
// the begins, remove); "Step" times only the step and reading its begins.
// The last line printed is the ratio Box2D time / our time.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "engine/physics/physics_world.h"

// Counts heap allocations made through operator new, to show that a steady
// frame on our side allocates nothing. (Box2D allocates through its own
// block allocator, so the count says nothing about it.)
namespace {
uint64_t g_allocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kSpawnPerFrame = 9;
constexpr float kSpawnY = 6.f;
constexpr float kSpawnHalfWidth = 8.f;
constexpr float kPickupRadius = 0.3f;
constexpr float kMinSpeed = 1.45f;
constexpr float kMaxSpeed = 1.85f;
constexpr float kRemoveBelowY = -6.f - kPickupRadius;  // fully off the bottom of the screen
constexpr float kHeroY = -4.5f;
constexpr float kHeroWidth = 1.2f;
constexpr float kHeroHeight = 1.6f;
constexpr float kHeroSpeed = 5.f;
constexpr float kHeroTurnX = 7.f;
constexpr int kWarmupFrames = 1200;  // well past one pickup lifetime
constexpr uint32_t kSeed = 20240611;

constexpr uint32_t kHeroLayer = 0;
constexpr uint32_t kPickupLayer = 1;
constexpr uint64_t kHeroToken = ~0ull;

// --- our world -----------------------------------------------------------------

class OursBackend {
public:
    using Handle = eng::BodyId;

    OursBackend() {
        m_hero = m_world.CreateBody({0.f, kHeroY}, kHeroToken);
        m_world.AddCollider(m_hero, eng::ColliderDesc::Box({}, {kHeroWidth, kHeroHeight})
                                        .Filter(kHeroLayer, 1u << kPickupLayer));
    }
    Handle Spawn(eng::Vec2 at, uint32_t token) {
        const eng::BodyId b = m_world.CreateBody(at, token);
        m_world.AddCollider(
            b, eng::ColliderDesc::Circle({}, kPickupRadius).Filter(kPickupLayer, 1u << kHeroLayer));
        return b;
    }
    void SetVelocity(Handle h, eng::Vec2 v) { m_world.SetVelocity(h, v); }
    void SetHeroVelocity(eng::Vec2 v) { m_world.SetVelocity(m_hero, v); }
    float HeroX() const { return m_world.Position(m_hero).x; }
    float Y(Handle h) const { return m_world.Position(h).y; }
    void Step() { m_world.Step(kDt); }
    template <class F>
    void ForEachHeroBegin(F&& touched) const {
        for (const eng::ContactEvent& e : m_world.BeginContacts()) {
            if (e.bodyA == m_hero)
                touched(e.userB);
            else if (e.bodyB == m_hero)
                touched(e.userA);
        }
    }
    void Destroy(Handle h) { m_world.DestroyBody(h); }

private:
    eng::PhysicsWorld m_world;
    eng::BodyId m_hero;
};

// --- Box2D -----------------------------------------------------------------------

class Box2DBackend {
public:
    using Handle = b2Body*;

    Box2DBackend() : m_world(b2Vec2(0.f, 0.f)) {
        m_world.SetContinuousPhysics(false);
        m_world.SetContactListener(&m_listener);

        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(0.f, kHeroY);
        def.gravityScale = 0.f;
        def.fixedRotation = true;
        def.userData.pointer = static_cast<uintptr_t>(kHeroToken);
        m_hero = m_world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(kHeroWidth * 0.5f, kHeroHeight * 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1.f;
        fd.isSensor = true;
        fd.filter.categoryBits = 1u << kHeroLayer;
        fd.filter.maskBits = 1u << kPickupLayer;
        m_hero->CreateFixture(&fd);
        m_listener.hero = m_hero;
    }
    Handle Spawn(eng::Vec2 at, uint32_t token) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position.Set(at.x, at.y);
        def.userData.pointer = token;
        b2Body* body = m_world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kPickupRadius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.isSensor = true;
        fd.filter.categoryBits = 1u << kPickupLayer;
        fd.filter.maskBits = 1u << kHeroLayer;
        body->CreateFixture(&fd);
        return body;
    }
    void SetVelocity(Handle h, eng::Vec2 v) { h->SetLinearVelocity({v.x, v.y}); }
    void SetHeroVelocity(eng::Vec2 v) { m_hero->SetLinearVelocity({v.x, v.y}); }
    float HeroX() const { return m_hero->GetPosition().x; }
    float Y(Handle h) const { return h->GetPosition().y; }
    void Step() {
        m_listener.touched.clear();
        // Iteration counts do not matter: sensors produce no constraints.
        m_world.Step(kDt, 8, 3);
    }
    template <class F>
    void ForEachHeroBegin(F&& touched) const {
        for (const uint64_t token : m_listener.touched) touched(token);
    }
    void Destroy(Handle h) { m_world.DestroyBody(h); }

private:
    struct Listener : b2ContactListener {
        b2Body* hero = nullptr;
        std::vector<uint64_t> touched;
        void BeginContact(b2Contact* contact) override {
            b2Body* a = contact->GetFixtureA()->GetBody();
            b2Body* b = contact->GetFixtureB()->GetBody();
            if (a == hero)
                touched.push_back(b->GetUserData().pointer);
            else if (b == hero)
                touched.push_back(a->GetUserData().pointer);
        }
    };

    b2World m_world;
    Listener m_listener;
    b2Body* m_hero = nullptr;
};

// --- the scene, identical for both -----------------------------------------------

template <class Backend>
class CollectScene {
public:
    CollectScene() : m_rng(kSeed) {
        for (int i = 0; i < kWarmupFrames; ++i) Frame();
        m_frames = 0;
        m_collected = 0;
        m_aliveSum = 0;
    }

    void Frame() {
        Prepare();
        StepAndCollect();
        Sweep();
    }

    // Spawning and the velocities the game sets every frame.
    void Prepare() {
        std::uniform_real_distribution<float> xDist(-kSpawnHalfWidth, kSpawnHalfWidth);
        std::uniform_real_distribution<float> speedDist(kMinSpeed, kMaxSpeed);
        for (int i = 0; i < kSpawnPerFrame; ++i) {
            const float x = xDist(m_rng);
            const float speed = speedDist(m_rng);
            const uint32_t token = NewToken();
            m_live.push_back({m_backend.Spawn({x, kSpawnY}, token), speed, token});
        }

        const float heroX = m_backend.HeroX();
        if (heroX > kHeroTurnX) m_heroDir = -1.f;
        if (heroX < -kHeroTurnX) m_heroDir = 1.f;
        m_backend.SetHeroVelocity({m_heroDir * kHeroSpeed, 0.f});
        for (const Pickup& p : m_live) m_backend.SetVelocity(p.handle, {0.f, -p.speed});
    }

    // The step and the reading of its begins.
    void StepAndCollect() {
        m_backend.Step();
        m_backend.ForEachHeroBegin([&](uint64_t token) {
            if (token < m_touched.size() && !m_touched[token]) {
                m_touched[token] = 1;
                ++m_collected;
            }
        });
    }

    // Removes what the hero touched and what fell off the screen.
    void Sweep() {
        for (size_t i = 0; i < m_live.size();) {
            Pickup& p = m_live[i];
            if (m_touched[p.token] || m_backend.Y(p.handle) < kRemoveBelowY) {
                m_backend.Destroy(p.handle);
                m_touched[p.token] = 0;
                m_freeTokens.push_back(p.token);
                p = m_live.back();
                m_live.pop_back();
            } else {
                ++i;
            }
        }
        ++m_frames;
        m_aliveSum += m_live.size();
    }

    double AverageAlive() const { return m_frames ? double(m_aliveSum) / m_frames : 0.0; }
    double CollectedPerFrame() const { return m_frames ? double(m_collected) / m_frames : 0.0; }

private:
    struct Pickup {
        typename Backend::Handle handle;
        float speed;
        uint32_t token;
    };

    uint32_t NewToken() {
        if (!m_freeTokens.empty()) {
            const uint32_t t = m_freeTokens.back();
            m_freeTokens.pop_back();
            return t;
        }
        m_touched.push_back(0);
        return static_cast<uint32_t>(m_touched.size() - 1);
    }

    Backend m_backend;
    std::mt19937 m_rng;
    std::vector<Pickup> m_live;
    std::vector<uint8_t> m_touched;  // by token
    std::vector<uint32_t> m_freeTokens;
    float m_heroDir = 1.f;
    uint64_t m_frames = 0;
    uint64_t m_collected = 0;
    uint64_t m_aliveSum = 0;
};

template <class Backend>
CollectScene<Backend>& Scene() {
    static std::unique_ptr<CollectScene<Backend>> scene;
    if (!scene) scene = std::make_unique<CollectScene<Backend>>();
    return *scene;
}

// Seconds per iteration of each benchmark's last run, for the ratio line.
struct Results {
    double oursFrame = 0, box2dFrame = 0, oursStep = 0, box2dStep = 0;
    ~Results() {
        if (oursFrame > 0 && box2dFrame > 0)
            std::printf("frame: ours %.1f us, Box2D %.1f us, Box2D / ours = %.1fx\n",
                        oursFrame * 1e6, box2dFrame * 1e6, box2dFrame / oursFrame);
        if (oursStep > 0 && box2dStep > 0)
            std::printf("step:  ours %.1f us, Box2D %.1f us, Box2D / ours = %.1fx\n",
                        oursStep * 1e6, box2dStep * 1e6, box2dStep / oursStep);
    }
} g_results;

void SceneCounters(benchmark::State& state, double alive, double collected) {
    state.counters["alive"] = alive;
    state.counters["collected/frame"] = collected;
}

template <class Backend>
void Frame(benchmark::State& state, double& out, const double* ours) {
    CollectScene<Backend>& scene = Scene<Backend>();
    const uint64_t allocationsBefore = g_allocations;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) scene.Frame();
    const auto t1 = std::chrono::steady_clock::now();
    state.counters["allocs/frame"] = static_cast<double>(g_allocations - allocationsBefore) /
                                     static_cast<double>(state.iterations());
    out = std::chrono::duration<double>(t1 - t0).count() / static_cast<double>(state.iterations());
    SceneCounters(state, scene.AverageAlive(), scene.CollectedPerFrame());
    if (ours && *ours > 0) state.counters["box2d/ours"] = out / *ours;
}

template <class Backend>
void Step(benchmark::State& state, double& out, const double* ours) {
    // Whole frames run, but only the step and the reading of its begins count.
    CollectScene<Backend>& scene = Scene<Backend>();
    double total = 0;
    for (auto _ : state) {
        scene.Prepare();
        const auto t0 = std::chrono::steady_clock::now();
        scene.StepAndCollect();
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        scene.Sweep();
        state.SetIterationTime(s);
        total += s;
    }
    out = total / static_cast<double>(state.iterations());
    SceneCounters(state, scene.AverageAlive(), scene.CollectedPerFrame());
    if (ours && *ours > 0) state.counters["box2d/ours"] = out / *ours;
}

void BM_Frame_Ours(benchmark::State& state) {
    Frame<OursBackend>(state, g_results.oursFrame, nullptr);
}
void BM_Frame_Box2D(benchmark::State& state) {
    Frame<Box2DBackend>(state, g_results.box2dFrame, &g_results.oursFrame);
}
void BM_Step_Ours(benchmark::State& state) {
    Step<OursBackend>(state, g_results.oursStep, nullptr);
}
void BM_Step_Box2D(benchmark::State& state) {
    Step<Box2DBackend>(state, g_results.box2dStep, &g_results.oursStep);
}

BENCHMARK(BM_Frame_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_Box2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_Ours)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Step_Box2D)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
