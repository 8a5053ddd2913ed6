// The object model: creation order of hooks, enable/disable, deferred and
// delayed destruction, checked handles, finds, and scene switching.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

using namespace eng;

namespace {

// One log shared by the probes of all objects, in call order. It outlives a single test, so the
// fixture empties it before each one, and tests clear it midway when they want to look at one
// frame alone.
std::vector<std::string> g_calls;

/// Records every hook it hears as "<object>.<hook>".
class Probe : public Behaviour {
public:
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    // The hook is logged before the callback runs, so whatever the callback sets off, such as a
    // child's Awake, lands after this object's own Update in the log.
    void Update() override {
        Rec("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    std::function<void()> onUpdate;

private:
    // The name is read at the moment of the call, so the owning object must still be reachable in
    // every hook, OnDestroy included.
    void Rec(const char* hook) { g_calls.push_back(gameObject()->name + "." + hook); }
};

// One frame in a fixed order. Starts run before updates, so a component added during an update
// gets its Start a frame later. Destruction comes last, so an object destroyed during an update
// lives through the rest of the frame. Changing the order changes what most of the tests below
// expect.
void Frame(Scene& s, float dt = 1.f / 60.f) {
    s.RunPendingStarts();
    s.RunUpdates();
    s.StepSystems(dt);
    s.RunTimersAndDestruction(dt);
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};

}  // namespace

TEST_F(LifecycleTest, BuildRunsEveryAwakeThenEveryEnableThenStartsBeforeUpdates) {
    Scene s("T");
    {
        // While this scope lives, adding a component runs no hook. The inner braces end it before
        // Frame, because the hooks held back must have run by then.
        BuildScope b(s);
        s.CreateObject("a")->AddComponent<Probe>();
        s.CreateObject("b")->AddComponent<Probe>();
        EXPECT_TRUE(g_calls.empty()) << "no hook may run while the scene is being built";
    }
    Frame(s);
    // The calls are grouped by hook and not by object: b is awake before a is enabled, so an
    // OnEnable or Start may rely on the Awake of any object built with it.
    std::vector<std::string> want = {"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable",
                                     "a.Start", "b.Start", "a.Update",   "b.Update"};
    EXPECT_EQ(g_calls, want);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Scene s("T");
    auto* spawner = s.CreateObject("spawner")->AddComponent<Probe>();
    bool spawned = false;
    // The callback runs each frame; the flag limits it to one child, or the second frame would log
    // another child's hooks.
    spawner->onUpdate = [&] {
        if (spawned) return;
        spawned = true;
        s.CreateObject("child")->AddComponent<Probe>();
    };
    Frame(s);
    // Without a BuildScope the child wakes and is enabled inside AddComponent itself. Its Start is
    // missing because this frame's starts had already run, and its Update because a component is
    // not updated before it has started.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"spawner.Awake", "spawner.OnEnable", "spawner.Start",
                                        "spawner.Update", "child.Awake", "child.OnEnable"}));
    g_calls.clear();
    Frame(s);
    // The child's Start comes even before the older spawner's Update, since starts are a separate
    // pass ahead of the updates.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Start", "spawner.Update", "child.Update"}));
}

TEST_F(LifecycleTest, EnableHooksFollowTheHierarchyAndInactiveObjectsWaitForStart) {
    Scene s("T");
    GameObject* parent = s.CreateObject("p");
    GameObject* child = s.CreateObject("c", parent->transform());
    child->AddComponent<Probe>();
    // Switched off after the component was added, so Awake and OnEnable have already run and
    // OnDisable follows at once. The Start still owed stays pending through the next frame, as the
    // object is inactive.
    parent->SetActive(false);
    Frame(s);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable"}));
    g_calls.clear();
    child->SetActive(false);  // own flag off: the parent's return must not enable it
    parent->SetActive(true);
    EXPECT_TRUE(g_calls.empty());
    child->SetActive(true);
    Frame(s);
    // Awake is not repeated on the way back, while OnEnable is. The Start left over from the first
    // frame runs now, ahead of the first Update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenResolveAbsent) {
    Scene s("T");
    GameObject* go = s.CreateObject("x");
    auto* probe = go->AddComponent<Probe>();
    GameObject* kid = s.CreateObject("k", go->transform());
    Ref<GameObject> ref(go), kidRef(kid);
    Ref<Probe> probeRef(probe);
    // The object is destroyed from inside its own Update, so an immediate delete would free the
    // probe and this very callback while they run.
    probe->onUpdate = [&] {
        s.Destroy(go);
        EXPECT_TRUE(ref) << "still alive until the end of the frame";
    };
    Frame(s);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kidRef) << "children go with their parent";
    EXPECT_FALSE(probeRef);
    // The kid carries no probe, so the parent's OnDestroy is the last entry whichever of the two
    // goes first.
    EXPECT_EQ(g_calls.back(), "x.OnDestroy");
    EXPECT_EQ(s.objectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyAndInvokeUseFrameTime) {
    Scene s("T");
    Ref<GameObject> a(s.CreateObject("a"));
    Ref<GameObject> owner(s.CreateObject("owner"));
    s.Destroy(a.Get(), 0.5f);
    int fired = 0, orphan = 0;
    s.Invoke(0.25f, [&] { ++fired; });
    // The third argument ties the timer to an object. The owner is destroyed at the end of the
    // first frame, long before the 0.25 s are up.
    s.Invoke(
        0.25f, [&] { ++orphan; }, Ref<Object>(owner.Get()));
    s.Destroy(owner.Get());
    // Both sides of the timing are covered: the 0.25 s timer comes due in the eighth frame (0.2664
    // s) and must not fire again in the six after it, while the 0.5 s destruction is still ahead.
    for (int i = 0; i < 14; ++i) Frame(s, 0.0333f);  // 0.466 s
    EXPECT_TRUE(a);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(orphan, 0) << "a timer dies with its owner";
    // The fifteenth frame reaches only 0.4995 s, just short of the delay; the sixteenth passes it
    // with 0.5328 s.
    Frame(s, 0.0333f);
    Frame(s, 0.0333f);
    EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, ZeroDelayDestroyGoesAtTheEndOfTheSameFrame) {
    Scene s("T");
    Ref<GameObject> a(s.CreateObject("a"));
    // An explicit delay of zero takes the delayed form of Destroy, which must not cost an extra
    // frame compared with the plain one.
    s.Destroy(a.Get(), 0.f);
    Frame(s);
    EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, UpdatesKeepCreationOrderWhileObjectsComeAndGoInWaves) {
    // Waves of objects made and destroyed as a rain of pickups does, enough
    // at once that the update list's holes get closed more than once.
    Scene s("T");
    std::vector<std::string> alive;
    int made = 0;
    auto make = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // The number is never reused, so Find by name cannot hit an object from another wave.
            std::string name = "o" + std::to_string(made++);
            s.CreateObject(name)->AddComponent<Probe>();
            alive.push_back(name);
        }
    };
    make(60);
    // Per frame: the oldest `first` go, then every third of the rest, then
    // `added` new ones come.
    const struct {
        size_t first;
        int added;
    } waves[] = {{5, 3}, {40, 10}, {0, 30}, {20, 2}, {1, 0}, {30, 40}};
    for (const auto& w : waves) {
        std::vector<std::string> going(alive.begin(), alive.begin() + w.first);
        for (size_t i = w.first; i < alive.size(); i += 3) going.push_back(alive[i]);
        for (const std::string& n : going) s.Destroy(s.Find(n));
        // Removal keeps the survivors' relative order, so the list goes on mirroring creation
        // order and can serve as the expected update order.
        std::erase_if(alive, [&](const std::string& n) {
            return std::find(going.begin(), going.end(), n) != going.end();
        });
        Frame(s);
        make(w.added);
        Frame(s);  // the newcomers' Start
        // The log is cleared only after the destructions and the newcomers' first frame, so the
        // next frame holds nothing but Updates and can be compared whole.
        g_calls.clear();
        Frame(s);
        std::vector<std::string> want;
        for (const std::string& n : alive) want.push_back(n + ".Update");
        ASSERT_EQ(g_calls, want) << "after a wave of " << going.size() << " going";
        // The sizes must match before the loop below indexes the roots; a failed ASSERT leaves the
        // test first.
        ASSERT_EQ(s.roots().size(), alive.size());
        for (size_t i = 0; i < alive.size(); ++i)
            ASSERT_EQ(s.roots()[i]->gameObject()->name, alive[i]) << "roots in creation order";
    }
}

TEST_F(LifecycleTest, ComponentsSeeTheirObjectsHierarchyFlagThroughReparenting) {
    Scene s("T");
    GameObject* shown = s.CreateObject("shown");
    GameObject* hidden = s.CreateObject("hidden");
    hidden->SetActive(false);
    GameObject* kid = s.CreateObject("kid", shown->transform());
    GameObject* grandkid = s.CreateObject("grandkid", kid->transform());
    auto* probe = grandkid->AddComponent<Probe>();
    EXPECT_TRUE(probe->isActiveAndEnabled());
    // The parent changes two levels above the probe, so the inactive state has to travel down the
    // subtree to the grandkid's components.
    kid->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(probe->isActiveAndEnabled()) << "under an inactive parent";
    EXPECT_FALSE(probe->objectActive());
    // A component added now has to take the state its object already has, as no later change of
    // the hierarchy would tell it.
    auto* late = grandkid->AddComponent<Probe>();
    EXPECT_FALSE(late->isActiveAndEnabled()) << "attached while the object is inactive";
    hidden->SetActive(true);
    EXPECT_TRUE(probe->isActiveAndEnabled());
    EXPECT_TRUE(late->isActiveAndEnabled());
    // Turned off while its parents are active; the move below then puts it under another active
    // parent, which must not override the object's own flag.
    grandkid->SetActive(false);
    kid->transform()->SetParent(shown->transform());
    EXPECT_FALSE(probe->isActiveAndEnabled()) << "its own flag is still off";
}

TEST_F(LifecycleTest, FindByPathNameAndTag) {
    Scene s("T");
    GameObject* canvas = s.CreateObject("Canvas");
    GameObject* rew = s.CreateObject("rew", canvas->transform());
    GameObject* hidden = s.CreateObject("hidden", canvas->transform());
    hidden->SetActive(false);
    rew->tag = "Enemy";
    EXPECT_EQ(s.Find("Canvas/rew"), rew);
    EXPECT_EQ(s.Find("rew"), rew);
    // The plain Find skips inactive objects even when the full path is right; the variant below is
    // the way to reach them.
    EXPECT_EQ(s.Find("Canvas/hidden"), nullptr);
    EXPECT_EQ(s.FindIncludingInactive("Canvas/hidden"), hidden);
    EXPECT_EQ(s.Find("Canvas/nothing"), nullptr);
    EXPECT_EQ(s.FindWithTag("Enemy"), rew);
    EXPECT_EQ(s.FindGameObjectsWithTag("Enemy").size(), 1u);
    // A search on a transform starts from its children, so the canvas's own name is not part of
    // the path.
    EXPECT_EQ(canvas->transform()->Find("rew"), rew->transform());
}

TEST_F(LifecycleTest, WorldPositionComposesParents) {
    Scene s("T");
    GameObject* p = s.CreateObject("p");
    p->transform()->localPosition = {1, 2, 0};
    p->transform()->localScale = {2, 2, 1};
    GameObject* c = s.CreateObject("c", p->transform());
    c->transform()->localPosition = {1, 1, 0};
    // The local position is scaled by the parent and then shifted: 1 + 2 * 1 = 3 and 2 + 2 * 1 =
    // 4.
    EXPECT_EQ(c->transform()->position(), Vec3(3, 4, 0));
    c->transform()->SetPosition({5, 6, 0});
    // Setting a world position goes the other way and stores a local one: (5 - 1) / 2 = 2 and (6 -
    // 2) / 2 = 2.
    EXPECT_EQ(c->transform()->localPosition, Vec3(2, 2, 0));
    // With true the world position is kept, so the local (2, 2) has to be rewritten to (5, 6) now
    // that no parent scales or shifts it. The child also joins the parent among the roots.
    c->transform()->SetParent(nullptr, true);
    EXPECT_EQ(c->transform()->position(), Vec3(5, 6, 0));
    EXPECT_EQ(s.roots().size(), 2u);
}

namespace {
class Singleton : public Behaviour {
public:
    // A checked handle and not a raw pointer: nothing here resets it, yet it resolves to absent
    // once the object is destroyed.
    static Ref<Singleton> _instance;
    void Awake() override { _instance = this; }
};
Ref<Singleton> Singleton::_instance;
}  // namespace

TEST_F(LifecycleTest, SceneSwitchClearsSingletonsAndRebindsThem) {
    auto& sm = SceneManager::Get();
    // The manager is shared by the whole test program, so scenes registered by an earlier test are
    // dropped first, and this test's own at its end.
    sm.ClearRegistry();
    sm.Register({"One", [](Scene& s) { s.CreateObject("m")->AddComponent<Singleton>(); }, nullptr});
    sm.Register({"Two", [](Scene& s) { s.CreateObject("m")->AddComponent<Singleton>(); }, nullptr});
    // Outside BeginFrame and EndFrame a load happens at once, so the Awake that sets the instance
    // has already run on the next line.
    sm.LoadScene("One");
    Singleton* first = Singleton::_instance.Get();
    ASSERT_NE(first, nullptr);
    sm.BeginFrame();
    sm.LoadScene("Two");
    EXPECT_EQ(sm.activeName(), "One") << "a load requested in a frame waits for its end";
    sm.EndFrame();
    EXPECT_EQ(sm.activeName(), "Two");
    ASSERT_TRUE(Singleton::_instance);
    sm.ClearRegistry();
    // Clearing the registry also takes down the active scene, which is what makes the handle
    // resolve to absent.
    EXPECT_FALSE(Singleton::_instance);
}

TEST_F(LifecycleTest, BackgroundLoadReportsProgressAndWaitsForActivation) {
    auto& sm = SceneManager::Get();
    sm.ClearRegistry();
    int stepsRun = 0;
    sm.Register({"Start", [](Scene&) {}, nullptr});
    sm.Register({"Game", [](Scene& s) { s.CreateObject("hero"); },
                 [&](LoadPlan& p) {
                     // The steps run during later frames, so the counter they capture by reference
                     // must live as long as the load does.
                     for (int i = 0; i < 4; ++i) p.Add([&](Scene&) { ++stepsRun; });
                 }});
    sm.SetLoadStepsPerFrame(1);
    sm.LoadScene("Start");
    auto op = sm.LoadSceneAsync("Game");
    ASSERT_TRUE(op);
    // Set before the first frame, or the scene would switch as soon as its last step was done.
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int f = 0; f < 6; ++f) {
        sm.BeginFrame();
        sm.EndFrame();
        seen.push_back(op->progress());
    }
    // Loading fills the first 0.9 of the progress: one step of four per frame gives 0.225, 0.45,
    // 0.675 and 0.9. The last two frames have no step left and must not move it.
    EXPECT_FLOAT_EQ(seen[0], 0.225f);
    EXPECT_FLOAT_EQ(seen[3], 0.9f);
    EXPECT_FLOAT_EQ(seen[5], 0.9f) << "held back at 0.9 until allowed";
    EXPECT_EQ(sm.activeName(), "Start");
    op->allowSceneActivation = true;
    // Permission alone changes nothing; the switch takes place in the next frame.
    sm.BeginFrame();
    sm.EndFrame();
    EXPECT_EQ(sm.activeName(), "Game");
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(stepsRun, 4);
    EXPECT_EQ(sm.LoadSceneAsync("Nowhere"), nullptr);
    sm.ClearRegistry();
}

TEST_F(LifecycleTest, FinishedBackgroundLoadReportsExactlyNinetyPercent) {
    // A loading bar waits for progress >= 0.9 before it lets the scene in;
    // for these step counts 0.9f * n / n rounds just below 0.9f.
    auto& sm = SceneManager::Get();
    for (int steps : {3, 6, 9, 12, 18, 41}) {
        sm.ClearRegistry();
        sm.Register({"Start", [](Scene&) {}, nullptr});
        // There is no build function here, so the plan alone makes up the load. The count is
        // captured by value because the lambda is stored in the registry.
        sm.Register({"Game", nullptr, [steps](LoadPlan& p) {
                         for (int i = 0; i < steps; ++i) p.Add([](Scene&) {});
                     }});
        // More than the largest count of 41, so a single frame finishes each load.
        sm.SetLoadStepsPerFrame(64);
        sm.LoadScene("Start");
        auto op = sm.LoadSceneAsync("Game");
        op->allowSceneActivation = false;
        sm.BeginFrame();
        sm.EndFrame();
        // An exact comparison is needed: EXPECT_FLOAT_EQ allows a few units in the last place and
        // would hide the very rounding at stake.
        EXPECT_GE(op->progress(), 0.9f) << steps << " steps";
    }
    // The setting lives in the shared manager, and 64 would carry over to tests that run later.
    sm.SetLoadStepsPerFrame(2);
    sm.ClearRegistry();
}

TEST_F(LifecycleTest, BackgroundBuildRunsNoHookUntilTheSceneActivates) {
    auto& sm = SceneManager::Get();
    sm.ClearRegistry();
    sm.Register(
        {"Start", [](Scene& s) { s.CreateObject("title")->AddComponent<Probe>(); }, nullptr});
    sm.Register({"Game", nullptr, [](LoadPlan& p) {
                     p.Add([](Scene& s) { s.CreateObject("hero")->AddComponent<Probe>(); });
                     p.Add([](Scene& s) { s.CreateObject("enemy")->AddComponent<Probe>(); });
                 }});
    sm.SetLoadStepsPerFrame(1);
    sm.LoadScene("Start");
    // Drops the title's own Awake and OnEnable, so that an entry seen during the load can come
    // only from the wrong scene.
    g_calls.clear();
    auto op = sm.LoadSceneAsync("Game");
    op->allowSceneActivation = false;
    // Two frames do for the two steps; the other two show that the finished scene stays asleep
    // while it waits.
    for (int f = 0; f < 4; ++f) {
        sm.BeginFrame();
        sm.EndFrame();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(g_calls.empty()) << "the scene built in the background stays asleep";
    op->allowSceneActivation = true;
    sm.BeginFrame();
    sm.EndFrame();
    // The old scene is taken down completely before the new one wakes. The objects came from
    // separate steps, yet their Awakes still all precede the OnEnables, as in a scene built in one
    // go.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"title.OnDisable", "title.OnDestroy", "hero.Awake",
                                        "enemy.Awake", "hero.OnEnable", "enemy.OnEnable"}));
    sm.ClearRegistry();
}

TEST_F(LifecycleTest, PathsNotFromARootMatchFromTheirEnd) {
    Scene s("T");
    GameObject* canvas = s.CreateObject("Canvas");
    GameObject* shopA = s.CreateObject("UIWeaponPanel", canvas->transform());
    GameObject* shopB = s.CreateObject("UIArmorPanel", canvas->transform());
    GameObject* buyA = s.CreateObject("Buy", shopA->transform());
    GameObject* buyB = s.CreateObject("Buy", shopB->transform());
    EXPECT_EQ(s.Find("Buy"), buyA) << "first in tree order";
    // A path may begin below a root, and its parent part picks between the two objects of the same
    // name.
    EXPECT_EQ(s.Find("UIArmorPanel/Buy"), buyB);
    EXPECT_EQ(s.Find("Canvas/UIArmorPanel/Buy"), buyB);
    // A wrong parent means no match; the search does not fall back to the last name alone.
    EXPECT_EQ(s.Find("Nope/Buy"), nullptr);
    shopB->SetActive(false);
    // The object's own flag is still on; the inactive panel above it is enough to hide it.
    EXPECT_EQ(s.Find("UIArmorPanel/Buy"), nullptr);
    EXPECT_EQ(s.FindIncludingInactive("UIArmorPanel/Buy"), buyB);
}
