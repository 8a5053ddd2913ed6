// OnBecameVisible / OnBecameInvisible from the RenderWorld's view test.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"

using namespace eng;

namespace {

// Steps small scenes one frame at a time and compares the visibility hooks an object received with
// what its renderer reports. The first fixture pairs a SpriteRenderer with a Watcher, which logs
// its calls in order, so a test can tell a repeated call from a missing one. The second fixture
// runs a fuller frame, with starts and updates before the view test and timers after it, and its
// probe keeps what it had been told by its first Update. Both set the screen size before adding
// the camera, since the expected view bounds follow from it.
class Watcher : public Behaviour {
public:
    void OnBecameVisible() override {
        events.push_back("visible");
        // Calling an empty std::function throws, and most tests set no hook.
        if (onVisible) onVisible();
    }
    void OnBecameInvisible() override { events.push_back("invisible"); }
    std::vector<std::string> events;
    std::function<void()> onVisible;
};

// The sprite's edges lie half a unit from the object's position, which is how the tests work out
// where it meets the view.
SpritePtr Square() {
    auto s = std::make_shared<Sprite>();
    s->widthPx = s->heightPx = 100;  // one unit
    return s;
}

using Events = std::vector<std::string>;

class VisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The view is 10 units high around y = 1, so half its width is 5 * 1334 / 750 = 8.89.
        Camera::SetScreenSize({1334, 750});  // view x in [-8.89, 8.89], y in [-4, 6]
        scene.CreateObject("cam")->AddComponent<Camera>();
    }
    // A renderer with a watcher, at `pos`.
    std::pair<SpriteRenderer*, Watcher*> Make(Vec3 pos, Transform* parent = nullptr) {
        GameObject* go = scene.CreateObject("thing", parent);
        go->transform()->localPosition = pos;
        auto* r = go->AddComponent<SpriteRenderer>(Square());
        return {r, go->AddComponent<Watcher>()};
    }
    // Runs the systems alone; starts, updates and timers have calls of their own, as in
    // FirstFrameViewTest::Frame().
    void Step() { scene.StepSystems(1.f / 60.f); }
    Scene scene{"T"};
};

TEST_F(VisibilityTest, StartsInvisibleAndHearsVisibleOnItsFirstFrameInView) {
    auto [r, w] = Make({0, 1, 0});
    // Being created inside the view is not enough: flag and hook both wait for the first step.
    EXPECT_FALSE(r->isVisible());
    EXPECT_TRUE(w->events.empty());
    Step();
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(w->events, Events{"visible"});
    Step();
    EXPECT_EQ(w->events, Events{"visible"}) << "no repeat while it stays in view";
}

TEST_F(VisibilityTest, LeavingAndReenteringTheViewReportsEachChange) {
    auto [r, w] = Make({0, 1, 0});
    Step();
    r->transform()->localPosition = {9.3f, 1, 0};  // left edge 8.8: still overlaps the right edge
    Step();
    EXPECT_EQ(w->events, Events{"visible"});
    r->transform()->localPosition = {10, 1, 0};  // left edge at 9.5, past 8.89
    Step();
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(w->events, (Events{"visible", "invisible"}));
    EXPECT_FALSE(r->isVisible());
    // -4.4 + 0.5 puts the top edge at -3.9 against a view bottom of -4, so an overlap of 0.1
    // already counts.
    r->transform()->localPosition = {0, -4.4f, 0};  // top edge just above the view's bottom
    Step();
    EXPECT_EQ(w->events, (Events{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, ParentMovesTheChildOutOfView) {
    GameObject* parent = scene.CreateObject("parent");
    auto [r, w] = Make({0, 1, 0}, parent->transform());
    Step();
    // The child keeps its localPosition of y = 1; its world y becomes 21, far above the view's top
    // of 6.
    parent->transform()->localPosition = {0, 20, 0};
    Step();
    EXPECT_EQ(w->events, (Events{"visible", "invisible"}));
}

TEST_F(VisibilityTest, DisabledRendererHearsNothing) {
    auto [r, w] = Make({0, 1, 0});
    r->SetEnabled(false);
    Step();
    Step();
    EXPECT_TRUE(w->events.empty());
    EXPECT_FALSE(r->isVisible());
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(w->events, Events{"visible"});
}

TEST_F(VisibilityTest, DisablingAVisibleRendererMakesItInvisibleAtOnce) {
    auto [r, w] = Make({0, 1, 0});
    Step();
    r->SetEnabled(false);
    // No step lies between, so the hook runs inside SetEnabled() and callers must expect it there.
    EXPECT_EQ(w->events, (Events{"visible", "invisible"}));
    EXPECT_FALSE(r->isVisible());
}

TEST_F(VisibilityTest, DeactivatedObjectIsSilentAndComesBackVisible) {
    // A pooled object put away must not hear OnBecameInvisible (a common
    // handler destroys the object).
    auto [r, w] = Make({0, 1, 0});
    Step();
    r->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(w->events, Events{"visible"});
    EXPECT_FALSE(r->isVisible());
    r->gameObject()->SetActive(true);
    Step();
    // Two "visible" in a row: deactivating cleared the flag without a call, so the next step in
    // view counts as a new entry.
    EXPECT_EQ(w->events, (Events{"visible", "visible"}));
}

TEST_F(VisibilityTest, DisabledBehaviourIsNotTold) {
    auto [r, w] = Make({0, 1, 0});
    w->SetEnabled(false);
    Step();
    EXPECT_TRUE(w->events.empty());
    // Disabling the watcher silences the hook alone; the renderer's own flag still follows the
    // view.
    EXPECT_TRUE(r->isVisible());
}

TEST_F(VisibilityTest, NothingIsVisibleWithoutACamera) {
    // The fixture's scene already has a camera, so this test needs a scene of its own.
    Scene bare("bare");
    GameObject* go = bare.CreateObject("thing");
    auto* r = go->AddComponent<SpriteRenderer>(Square());
    auto* w = go->AddComponent<Watcher>();
    bare.StepSystems(1.f / 60.f);
    EXPECT_FALSE(r->isVisible());
    EXPECT_TRUE(w->events.empty());
}

TEST_F(VisibilityTest, HookMayDisableOrDestroyOtherRenderers) {
    auto [a, wa] = Make({0, 1, 0});
    auto [b, wb] = Make({1, 1, 0});
    auto [c, wc] = Make({2, 1, 0});
    // The first to hear it turns off the others before their turn.
    auto* cObj = c->gameObject();
    // A lambda cannot capture a structured binding before C++20, so plain pointers are copied out
    // of b and c.
    auto* bRenderer = b;
    wa->onVisible = [&, cObj, bRenderer] {
        bRenderer->SetEnabled(false);
        cObj->SetActive(false);
    };
    Step();
    EXPECT_EQ(wa->events, Events{"visible"});
    // Neither hears "invisible" either, as neither had been told it was visible.
    EXPECT_TRUE(wb->events.empty());
    EXPECT_TRUE(wc->events.empty());
    // Only a's renderer is still registered: disabling a renderer and deactivating its object both
    // take it off the list, even in the middle of a step.
    EXPECT_EQ(scene.FindSystem<RenderWorld>()->renderers().size(), 1u);
}

// What a behaviour knows of its renderer on its first frame step: a bullet
// made inside the view must not think itself unseen and remove itself.
class FirstUpdateProbe : public Behaviour {
public:
    void OnBecameVisible() override { visible = true; }
    void OnBecameInvisible() override { visible = false; }
    void Update() override {
        // Recorded once, so a hook that arrives after the first Update cannot cover up a wrong
        // first answer.
        if (!updated) seenOnFirstUpdate = visible;
        updated = true;
    }
    bool visible = false;
    bool updated = false;
    bool seenOnFirstUpdate = false;
};

class FirstFrameViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Camera::SetScreenSize({1334, 750});
        BuildScope build(scene);
        scene.CreateObject("cam")->AddComponent<Camera>();
    }
    FirstUpdateProbe* Make(Vec3 pos) {
        GameObject* go = scene.CreateObject("thing");
        go->transform()->localPosition = pos;
        go->AddComponent<SpriteRenderer>(Square());
        return go->AddComponent<FirstUpdateProbe>();
    }
    // One frame in the frame loop's order.
    void Frame() {
        scene.RunPendingStarts();
        // Updates come ahead of StepSystems(), so an object made before this frame reaches its
        // first Update before this frame's systems have run.
        scene.RunUpdates();
        scene.StepSystems(1.f / 60.f);
        scene.RunTimersAndDestruction(1.f / 60.f);
    }
    Scene scene{"T"};
};

TEST_F(FirstFrameViewTest, NewObjectKnowsOnItsFirstUpdateWhetherItIsInView) {
    struct Case {
        const char* when;
        Vec3 pos;
        bool inView;
    };
    // Made while the scene is built (before any view test), by a timer
    // (after its frame's view test) or by an Update (before it).
    for (const Case& c :
         {Case{"in view", {0, 1, 0}, true}, Case{"out of view", {40, 1, 0}, false}}) {
        SCOPED_TRACE(c.when);
        FirstUpdateProbe* built = nullptr;
        {
            BuildScope build(scene);
            built = Make(c.pos);
        }
        FirstUpdateProbe* byTimer = nullptr;
        // A delay of 0 fires in the timer stage of the next Frame(). The captured references still
        // hold then, because that call is in the same pass of the loop.
        scene.Invoke(0.f, [&] { byTimer = Make(c.pos); });
        Frame();
        ASSERT_NE(byTimer, nullptr);
        FirstUpdateProbe* byUpdate = Make(c.pos);
        Frame();
        Frame();
        for (FirstUpdateProbe* p : {built, byTimer, byUpdate}) {
            EXPECT_TRUE(p->updated);
            EXPECT_EQ(p->seenOnFirstUpdate, c.inView);
        }
    }
}

TEST_F(FirstFrameViewTest, RendererLeavingBeforeItsTestIsSkipped) {
    FirstUpdateProbe* p = Make({0, 1, 0});
    GameObject* go = p->gameObject();
    go->GetComponent<SpriteRenderer>()->SetEnabled(false);
    // No frame has run yet, so this renderer goes while its first view test is still outstanding.
    // The second object shows that later ones still get their answer in time.
    scene.Destroy(go);
    FirstUpdateProbe* other = nullptr;
    scene.Invoke(0.f, [&] { other = Make({1, 1, 0}); });
    Frame();
    // The timer makes `other` at the end of the first frame, so its first Update falls in this
    // one.
    Frame();
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->seenOnFirstUpdate);
}

}  // namespace
