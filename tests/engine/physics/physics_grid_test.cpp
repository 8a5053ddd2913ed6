// The grid must find exactly the pairs a brute-force check finds, on seeded
// random scenes that mix sizes (some far larger than a cell), put boxes
// exactly on cell borders, and mix layers that meet themselves, layers that
// only meet others, and colliders whose masks differ from their layer-mates'.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/grid_broadphase.h"
#include "engine/physics/physics_world.h"

namespace {

using eng::BroadphaseProxy;
using eng::ColliderDesc;
using eng::PhysicsWorld;
using eng::Vec2;

constexpr uint32_t Bit(uint32_t layer) {
    return 1u << layer;
}

// Layer plan shared by both tests: 0 is a crowd that meets only layer 1 (and
// sometimes 3), 1 is a handful that meets 0 and 2, 2 meets itself and 1, 3
// meets itself except for members that opt out, 4 wants the crowd but the
// crowd never wants it back.
struct Filter {
    uint32_t layer;
    uint32_t mask;
};

Filter RandomFilter(std::mt19937& rng) {
    const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
    if (roll < 45) return {0, roll < 35 ? Bit(1) : Bit(1) | Bit(3)};
    if (roll < 48) return {1, Bit(0) | Bit(2)};
    if (roll < 70) return {2, Bit(1) | Bit(2)};
    if (roll < 92) {
        static constexpr uint32_t kMasks[] = {Bit(3), Bit(3) | Bit(0), 0, Bit(2), eng::kAllLayers};
        return {3, kMasks[std::uniform_int_distribution<int>(0, 4)(rng)]};
    }
    return {4, Bit(0)};
}

struct SceneCase {
    const char* name;
    unsigned seed;
    float cellSize;
    float spread;  // half extent of the area bodies are scattered over
    int count;
    friend void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }
};

const SceneCase kScenes[] = {
    {"cell 1", 1, 1.f, 10.f, 400},
    {"cell 1, dense", 2, 1.f, 4.f, 300},
    {"tiny cells, grid grows its cells", 3, 0.125f, 10.f, 300},
    {"cells bigger than most colliders", 4, 3.f, 10.f, 400},
    {"spread far apart", 5, 1.f, 20000.f, 300},
};

// Random box: mostly small, some larger than several cells, a fifth snapped to
// half units so that edges fall exactly on cell borders and exactly touch.
BroadphaseProxy RandomBox(std::mt19937& rng, float spread) {
    std::uniform_real_distribution<float> pos(-spread, spread);
    std::uniform_int_distribution<int> roll(0, 99);
    const bool big = roll(rng) < 8;
    std::uniform_real_distribution<float> size(0.f, big ? 6.f : 1.2f);
    float x = pos(rng), y = pos(rng), w = size(rng), h = size(rng);
    if (roll(rng) < 20) {
        auto snap = [](float v) { return std::round(v * 2.f) / 2.f; };
        x = snap(x);
        y = snap(y);
        w = snap(w);
        h = snap(h);
    }
    BroadphaseProxy p;
    p.minX = x;
    p.minY = y;
    p.maxX = x + w;
    p.maxY = y + h;
    return p;
}

using PairSet = std::vector<std::pair<uint32_t, uint32_t>>;

class GridVsBruteForce : public ::testing::TestWithParam<SceneCase> {};

TEST_P(GridVsBruteForce, BroadphaseFindsExactlyTheTouchingBoxesThatMeet) {
    const SceneCase& sc = GetParam();
    std::mt19937 rng(sc.seed);
    std::vector<BroadphaseProxy> proxies;
    for (int i = 0; i < sc.count; ++i) {
        BroadphaseProxy p = RandomBox(rng, sc.spread);
        const Filter f = RandomFilter(rng);
        p.layer = f.layer;
        p.mask = f.mask;
        proxies.push_back(p);
    }
    // On a spread-out scene also drop a cluster in one place so there are pairs to find.
    if (sc.spread > 100.f) {
        for (int i = 0; i < 150; ++i) {
            BroadphaseProxy p = RandomBox(rng, 4.f);
            const Filter f = RandomFilter(rng);
            p.layer = f.layer;
            p.mask = f.mask;
            proxies.push_back(p);
        }
    }

    PairSet expected;
    for (uint32_t i = 0; i < proxies.size(); ++i) {
        for (uint32_t j = i + 1; j < proxies.size(); ++j) {
            const BroadphaseProxy& a = proxies[i];
            const BroadphaseProxy& b = proxies[j];
            if (!eng::FiltersMeet(a.layer, a.mask, b.layer, b.mask)) continue;
            if (a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY)
                expected.emplace_back(i, j);
        }
    }
    ASSERT_GT(expected.size(), 20u) << "scene too sparse to tell anything";

    eng::GridBroadphase grid(sc.cellSize);
    std::vector<eng::ProxyPair> out;
    // A call on a smaller scene first: nothing from it may leak into the next.
    grid.FindPairs(std::span(proxies).first(proxies.size() / 3), out);
    grid.FindPairs(proxies, out);
    PairSet got;
    for (const eng::ProxyPair& p : out) {
        EXPECT_LT(p.a, p.b);
        got.emplace_back(p.a, p.b);
    }
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << sc.name;
}

// The world keeps the set of overlapping pairs through begin and end events;
// after every step it must equal a brute-force check of the exact shapes.
TEST_P(GridVsBruteForce, WorldContactsFollowBruteForceWhileBodiesMove) {
    const SceneCase& sc = GetParam();
    std::mt19937 rng(sc.seed + 100);
    std::uniform_real_distribution<float> pos(-sc.spread, sc.spread);
    std::uniform_real_distribution<float> vel(-2.f, 2.f);
    std::uniform_int_distribution<int> roll(0, 99);

    PhysicsWorld world(PhysicsWorld::Settings{sc.cellSize});
    struct Entry {
        eng::BodyId body;
        eng::ColliderId collider;
        Filter filter;
    };
    std::vector<Entry> colliders;
    std::vector<eng::BodyId> bodies;
    auto addBody = [&](Vec2 p, bool onBorder) {
        const eng::BodyId body = world.CreateBody(p);
        bodies.push_back(body);
        world.SetVelocity(body, {vel(rng), vel(rng)});
        const int shapeCount = roll(rng) < 15 ? 2 : 1;
        for (int k = 0; k < shapeCount; ++k) {
            const bool big = roll(rng) < 8;
            std::uniform_real_distribution<float> size(0.05f, big ? 5.f : 1.2f);
            const Vec2 offset = k == 0 ? Vec2{} : Vec2{vel(rng), vel(rng)};
            // Bodies on whole units get whole sizes: their edges lie on cell borders.
            ColliderDesc d =
                roll(rng) < 50
                    ? ColliderDesc::Circle(offset, onBorder ? 0.5f : size(rng) * 0.5f)
                    : ColliderDesc::Box(offset, onBorder ? Vec2{1, 2} : Vec2{size(rng), size(rng)});
            const Filter f = RandomFilter(rng);
            d.Filter(f.layer, f.mask);
            colliders.push_back({body, world.AddCollider(body, d), f});
        }
    };
    for (int i = 0; i < sc.count; ++i) {
        const bool onBorder = roll(rng) < 20;
        Vec2 p{pos(rng), pos(rng)};
        if (onBorder) p = {std::round(p.x), std::round(p.y)};
        addBody(p, onBorder);
    }
    if (sc.spread > 100.f) {
        for (int i = 0; i < 80; ++i) addBody({pos(rng) * 1e-4f, pos(rng) * 1e-4f}, false);
    }

    using Key = std::pair<uint32_t, uint32_t>;
    auto bruteForce = [&] {
        std::set<Key> pairs;
        for (size_t i = 0; i < colliders.size(); ++i) {
            for (size_t j = i + 1; j < colliders.size(); ++j) {
                const Entry& a = colliders[i];
                const Entry& b = colliders[j];
                if (a.body == b.body) continue;
                if (!world.IsEnabled(a.body) || !world.IsEnabled(b.body)) continue;
                if (!eng::FiltersMeet(a.filter.layer, a.filter.mask, b.filter.layer, b.filter.mask))
                    continue;
                if (!eng::Overlaps(world.WorldShape(a.collider), world.WorldShape(b.collider)))
                    continue;
                pairs.emplace(std::min(a.collider.index, b.collider.index),
                              std::max(a.collider.index, b.collider.index));
            }
        }
        return pairs;
    };

    std::set<Key> live;
    size_t peak = 0;
    for (int step = 0; step < 12; ++step) {
        if (step > 0) {
            // Now and then a body is switched off or back on, or replaced by a
            // newcomer that takes over its slots. A destroyed body's pairs
            // vanish without end events.
            for (size_t i = 0; i < bodies.size(); ++i) {
                const int r = roll(rng);
                if (r < 5) {
                    world.SetEnabled(bodies[i], !world.IsEnabled(bodies[i]));
                } else if (r < 8) {
                    const eng::BodyId gone = bodies[i];
                    std::erase_if(live, [&](const Key& k) {
                        for (const Entry& e : colliders)
                            if (e.body == gone &&
                                (e.collider.index == k.first || e.collider.index == k.second))
                                return true;
                        return false;
                    });
                    std::erase_if(colliders, [&](const Entry& e) { return e.body == gone; });
                    world.DestroyBody(gone);
                    bodies[i] = bodies.back();
                    bodies.pop_back();
                    addBody({pos(rng), pos(rng)}, false);
                }
            }
        }
        world.Step(0.1f);
        for (const eng::ContactEvent& e : world.EndContacts())
            EXPECT_EQ(live.erase({e.colliderA.index, e.colliderB.index}), 1u)
                << "end without a begin, step " << step;
        for (const eng::ContactEvent& e : world.BeginContacts())
            EXPECT_TRUE(live.insert({e.colliderA.index, e.colliderB.index}).second)
                << "second begin for one overlap, step " << step;
        ASSERT_EQ(live, bruteForce()) << sc.name << ", step " << step;
        peak = std::max(peak, live.size());
    }
    EXPECT_GT(peak, 20u) << "scene too sparse to tell anything";
}

INSTANTIATE_TEST_SUITE_P(Scenes, GridVsBruteForce, ::testing::ValuesIn(kScenes));

}  // namespace
