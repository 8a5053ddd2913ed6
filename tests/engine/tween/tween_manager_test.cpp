// The tween life cycle: start value on the first update, easing, the exact
// final value, completion callbacks, delays, loops, kills, handles, and
// tweens that die with their target.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

using namespace eng;

namespace {

// Drives a scene's tween manager by hand with Step and checks what its tweens write, when they
// call back and when they go away. Float starts a tween on a local variable; its getter and setter
// go through the fixture's counters, so a test can tell an untouched value from one rewritten with
// the same number. Tests set up tweens through the returned handle, step by fractions of a second
// that floats hold exactly where boundaries matter, then compare values, completions and
// ActiveCount. The parameterised fixtures reuse this one for tables of curves, delays, durations
// and loop counts. GoogleTest builds a new fixture for each test, so no tween or count carries
// over.
class TweenTest : public ::testing::Test {
protected:
    // Must stay the first member: go and tweens are initialised from it in declaration order.
    Scene scene{"T"};
    GameObject* go = scene.CreateObject("hero");
    TweenManager& tweens = scene.System<TweenManager>();

    /// A float tween of `value` owned by `go`, counting getter and setter calls.
    TweenHandle Float(float& value, float end, float d, Object* target = nullptr) {
        // The lambdas keep a reference to value, so the variable has to outlive any step that can
        // still reach the tween. Passing target only changes the owner; the value written stays
        // the caller's.
        return To<float>(
            scene, target ? target : go->transform(),
            [this, &value] {
                ++gets;
                return value;
            },
            [this, &value](float v) {
                ++sets;
                value = v;
            },
            end, d);
    }

    int gets = 0;
    int sets = 0;
    int completions = 0;
};

TEST_F(TweenTest, StartValueIsReadOnTheFirstUpdateNotAtCreation) {
    float v = 0.f;
    Float(v, 10.f, 1.f).SetEase(Ease::Linear);
    EXPECT_EQ(gets, 0);
    // With the start read on the first update, the tween runs 4 -> 10 and is at 4 + 6 * 0.5 = 7
    // halfway. A start captured at creation would give 5.
    v = 4.f;  // moved by something else before the first frame
    tweens.Step(0.5f);
    EXPECT_EQ(gets, 1);
    EXPECT_FLOAT_EQ(v, 7.f);
    tweens.Step(0.5f);
    EXPECT_EQ(gets, 1) << "the start is read once";
    EXPECT_EQ(v, 10.f);

    Transform* t = go->transform();
    DOLocalMove(t, {10.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear);
    // The same rule for a starter: x runs -10 -> 10 and y runs 2 -> 0, so half a second in they
    // are 0 and 1.
    t->localPosition = {-10.f, 2.f, 0.f};
    tweens.Step(0.5f);
    EXPECT_FLOAT_EQ(t->localPosition.x, 0.f);
    EXPECT_FLOAT_EQ(t->localPosition.y, 1.f);
}

// One row of the curve table. When useDefault is set, SetEase is not called and ease only records
// which curve the default is expected to match.
struct EaseCase {
    bool useDefault;
    Ease ease;
    float at25, at50;  // value of a 0 -> 100 tween over 1 s
};

class TweenEaseTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

// Samples the curve at 0.25 s and 0.5 s with a small tolerance, then demands exact equality at 1
// s. For OutQuad the samples are 1 - 0.75 * 0.75 = 0.4375 and 1 - 0.5 * 0.5 = 0.75 of the way to
// 100.
TEST_P(TweenEaseTest, ValuesFollowTheCurveAndLandExactlyOnTheEnd) {
    const EaseCase& c = GetParam();
    float v = 0.f;
    TweenHandle h = Float(v, 100.f, 1.f);
    if (!c.useDefault) h.SetEase(c.ease);
    tweens.Step(0.25f);
    EXPECT_NEAR(v, c.at25, 1e-3f);
    tweens.Step(0.25f);
    EXPECT_NEAR(v, c.at50, 1e-3f);
    tweens.Step(0.5f);
    EXPECT_EQ(v, 100.f);
    EXPECT_FALSE(h.IsActive());
}

// OutBack passes its end before settling, hence 108.77 at half time; the exact 100 at the end
// matters most for such a curve.
INSTANTIATE_TEST_SUITE_P(Curves, TweenEaseTest,
                         ::testing::Values(EaseCase{true, Ease::OutQuad, 43.75f,
                                                    75.f},  // no SetEase
                                           EaseCase{false, Ease::OutQuad, 43.75f, 75.f},
                                           EaseCase{false, Ease::Linear, 25.f, 50.f},
                                           EaseCase{false, Ease::InQuad, 6.25f, 25.f},
                                           EaseCase{false, Ease::InOutQuad, 12.5f, 50.f},
                                           EaseCase{false, Ease::OutCubic, 57.8125f, 87.5f},
                                           EaseCase{false, Ease::OutBack, 81.7410f, 108.76975f},
                                           EaseCase{false, Ease::InOutSine, 14.64466f, 50.f}));

TEST_F(TweenTest, CompletionRunsOnceAfterTheExactFinalValue) {
    // 0.7 -> 0.1: a + (b - a) * 1 rounds away from b for these, so the end
    // has to be written as itself.
    float v = 0.7f;
    float seenByCallback = 0.f;
    // Starts as true so that the check below fails if the callback does not run or still sees an
    // active handle.
    bool activeInCallback = true;
    TweenHandle h = Float(v, 0.1f, 0.3f);
    h.OnComplete([&] {
        ++completions;
        seenByCallback = v;
        activeInCallback = h.IsActive();
    });
    // 17 frames come to about 0.283 s, short of the 0.3 s duration, and five more make about 0.367
    // s. Frame 18 would land right on the end, where the rounding of summed 1/60 steps could
    // decide either way, so nothing is checked there.
    for (int i = 0; i < 17; ++i) tweens.Step(1.f / 60.f);
    EXPECT_EQ(completions, 0);
    for (int i = 0; i < 5; ++i) tweens.Step(1.f / 60.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(seenByCallback, 0.1f) << "the end value is written exactly, before the callback";
    EXPECT_FALSE(activeInCallback);
    int setsAtEnd = sets;
    // A marker no tween would produce: if a finished tween still wrote its end value, v would go
    // back to 0.1.
    v = -1.f;
    for (int i = 0; i < 10; ++i) tweens.Step(1.f / 60.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sets, setsAtEnd);
    EXPECT_EQ(v, -1.f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// The parameter is the delay in seconds, which decides whether the tween is running or still
// waiting when its target goes.
class TweenTargetGoneTest : public TweenTest, public ::testing::WithParamInterface<float> {};

// Three kinds of tween are put on one victim: a generic To, a move and a shake. After the 0.25 s
// step those with no delay are running and those with a 0.5 s delay have not begun; in both states
// the loss of the target must end them without a write or a completion.
TEST_P(TweenTargetGoneTest, TweenDiesSilentlyWithItsTarget) {
    const float delay = GetParam();
    GameObject* victim = scene.CreateObject("victim");
    Transform* t = victim->transform();
    float v = 0.f;
    // The setter writes through a raw pointer: running it after the target
    // is gone would be a use after free.
    To<float>(
        scene, t, [&] { return v; },
        [&, t](float x) {
            ++sets;
            t->localScale.x = x;
        },
        5.f, 1.f)
        .SetDelay(delay)
        .OnComplete([&] { ++completions; });
    DOLocalMove(t, {3.f, 3.f, 0.f}, 1.f).SetDelay(delay).OnComplete([&] { ++completions; });
    DOShakePosition(t, 1.f, 1.f).SetDelay(delay).OnComplete([&] { ++completions; });
    tweens.Step(0.25f);
    // Taken after the first step because the undelayed case has written by then; only writes after
    // the destruction count as failures.
    int setsBefore = sets;
    scene.Destroy(victim);
    // The pending destruction has to be carried out before the next Step, so that the manager
    // meets a target that is really gone.
    scene.RunTimersAndDestruction(0.f);
    // Two seconds in all, longer than the 0.5 s delay plus the 1 s duration, so a surviving tween
    // would have had time to finish and be counted.
    for (int i = 0; i < 8; ++i) tweens.Step(0.25f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(RunningOrWaiting, TweenTargetGoneTest, ::testing::Values(0.f, 0.5f));

TEST_F(TweenTest, CallbackChainsANewTweenOnTheSameTargetFromWhereTheLastEnded) {
    // A lunge: out to x = 5, then back to 0.
    Transform* t = go->transform();
    // Declared outside the callback so the handle of the second tween can be checked after the
    // step that created it.
    TweenHandle back;
    DOLocalMoveX(t, 5.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        // Runs inside the step that finishes the first tween, when x is already 5. The new tween
        // reads its start on its own first update, one step later, so it goes 5 -> 0 and passes
        // 2.5 after a quarter of a second.
        back = DOLocalMoveX(t, 0.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    });
    tweens.Step(0.25f);
    EXPECT_FLOAT_EQ(t->localPosition.x, 2.5f);
    tweens.Step(0.25f);
    EXPECT_EQ(t->localPosition.x, 5.f) << "a tween added during a step waits for the next";
    EXPECT_TRUE(back.IsActive());
    tweens.Step(0.25f);
    EXPECT_FLOAT_EQ(t->localPosition.x, 2.5f);
    tweens.Step(0.25f);
    EXPECT_EQ(t->localPosition.x, 0.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweensAddedOrKilledByCallbacksDuringAStepLeaveTheOthersIntact) {
    float a = 0.f, b = 0.f, c = 0.f;
    // Sized once and never grown, because each spawned tween holds a reference to its element; a
    // reallocation would leave the setters writing to freed memory.
    std::vector<float> spawned(2000, 0.f);
    TweenHandle hc;
    // This tween is created first and so takes its turn first: its callback fires while b and c
    // are still waiting for their update in the same step.
    Float(a, 1.f, 0.5f).OnComplete([&] {
        // Enough new tweens to move the manager's storage mid-walk.
        for (float& s : spawned) Float(s, 1.f, 1.f).SetEase(Ease::Linear);
        hc.Kill();
    });
    Float(b, 10.f, 1.f).SetEase(Ease::Linear);
    hc = Float(c, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    tweens.Step(0.5f);
    EXPECT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 5.f) << "a tween after the callback's in the list still updates";
    EXPECT_EQ(c, 0.f) << "killed before its turn: not updated";
    EXPECT_FALSE(hc.IsActive());
    // The spawned tweens do not move in the step that created them. The next 0.5 s step takes them
    // to 0.5, which shows they were not given the earlier time either.
    EXPECT_EQ(spawned.front(), 0.f);
    tweens.Step(0.5f);
    EXPECT_EQ(b, 10.f);
    for (float s : spawned) ASSERT_FLOAT_EQ(s, 0.5f);
    EXPECT_EQ(completions, 0);
    // Only the spawned tweens remain: a and b have completed and c was killed.
    EXPECT_EQ(tweens.ActiveCount(), spawned.size());
}

// The parameter is the duration in seconds, zero or negative.
class TweenZeroDurationTest : public TweenTest, public ::testing::WithParamInterface<float> {};

TEST_P(TweenZeroDurationTest, CompletesOnTheFirstUpdateWithTheEndValue) {
    float v = 1.f;
    // Four yoyo plays of a normal tween would finish back at the start, 1. With no duration the
    // loops are not played out: one update writes the end value 3 and completes once.
    Float(v, 3.f, GetParam()).SetLoops(4, LoopType::Yoyo).OnComplete([&] { ++completions; });
    EXPECT_EQ(v, 1.f);
    tweens.Step(1.f / 60.f);
    EXPECT_EQ(v, 3.f);
    EXPECT_EQ(completions, 1);
    tweens.Step(1.f / 60.f);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(ZeroOrNegative, TweenZeroDurationTest, ::testing::Values(0.f, -1.f));

TEST_F(TweenTest, DelayPostponesTheStartAndItsLeftoverTimeCounts) {
    float v = 0.f;
    Float(v, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });
    tweens.Step(0.25f);
    EXPECT_EQ(gets, 0);
    EXPECT_EQ(sets, 0);
    v = 2.f;  // changed during the wait: the tween starts from here
    // The delay had 0.25 s left, so the other 0.25 s of this step plays: 2 + (10 - 2) * 0.25 = 4.
    // Dropping the leftover would leave v at 2 and make the tween finish a frame late.
    tweens.Step(0.5f);
    EXPECT_FLOAT_EQ(v, 4.f) << "0.25 s of this frame fell after the delay";
    tweens.Step(0.75f);
    EXPECT_EQ(v, 10.f);
    EXPECT_EQ(completions, 1);

    float late = 0.f;
    TweenHandle running = Float(late, 10.f, 1.f).SetEase(Ease::Linear);
    tweens.Step(0.25f);
    // Had the delay been accepted, late would have stayed at 2.5 through the next step instead of
    // reaching 5.
    running.SetDelay(5.f);  // too late: it has started
    tweens.Step(0.25f);
    EXPECT_FLOAT_EQ(late, 5.f);
    running.Kill();

    float z = 0.f;
    // A delay still holds back a tween without duration. The two 0.25 s steps use up the 0.5 s
    // exactly, and the tween completes in that same step rather than the one after.
    Float(z, 1.f, 0.f).SetDelay(0.5f).OnComplete([&] { ++completions; });
    tweens.Step(0.25f);
    EXPECT_EQ(z, 0.f);
    tweens.Step(0.25f);
    EXPECT_EQ(z, 1.f);
    EXPECT_EQ(completions, 2);
}

// The length of values also says when the tween must end: completion is expected on the last entry
// and not before.
struct LoopCase {
    int loops;
    LoopType type;
    std::vector<float> values;  // after each 0.25 s step of a linear 0 -> 10 tween over 1 s
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Checks the value, the completion count and the handle after each step, so a completion at the
// end of an inner play is caught at the step where it happens. One more step afterwards shows that
// nothing moves or fires again.
TEST_P(TweenLoopTest, PlaysTheGivenNumberOfTimesThenCompletesOnce) {
    const LoopCase& c = GetParam();
    float v = 0.f;
    TweenHandle h = Float(v, 10.f, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    h.OnComplete([&] { ++completions; });
    for (size_t i = 0; i < c.values.size(); ++i) {
        tweens.Step(0.25f);
        EXPECT_FLOAT_EQ(v, c.values[i]) << "step " << i;
        bool last = i + 1 == c.values.size();
        EXPECT_EQ(completions, last ? 1 : 0) << "step " << i;
        EXPECT_EQ(h.IsActive(), !last) << "step " << i;
    }
    tweens.Step(0.25f);
    EXPECT_EQ(v, c.values.back());
    EXPECT_EQ(completions, 1);
}

// A count of 0 plays once, like 1. Where two plays meet, Restart already shows the start of the
// next play (0), while Yoyo shows the turning point (10). An even number of yoyo plays ends on the
// start value, an odd number on the end value.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{1, LoopType::Yoyo, {2.5f, 5.f, 7.5f, 10.f}},
                      LoopCase{0, LoopType::Restart, {2.5f, 5.f, 7.5f, 10.f}},
                      LoopCase{2, LoopType::Restart, {2.5f, 5.f, 7.5f, 0.f, 2.5f, 5.f, 7.5f, 10.f}},
                      LoopCase{2, LoopType::Yoyo, {2.5f, 5.f, 7.5f, 10.f, 7.5f, 5.f, 2.5f, 0.f}},
                      LoopCase{
                          3,
                          LoopType::Yoyo,
                          {2.5f, 5.f, 7.5f, 10.f, 7.5f, 5.f, 2.5f, 0.f, 2.5f, 5.f, 7.5f, 10.f}}));

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndKeepTheirPhaseOverLongFrames) {
    float bob = 0.f;
    // A negative loop count means endless. Even plays, counted from 0, run forward and odd ones
    // backward.
    TweenHandle h = Float(bob, 10.f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    h.OnComplete([&] { ++completions; });
    for (int i = 0; i < 401; ++i) {  // 100.25 s: 100 plays, then a quarter forward
        tweens.Step(0.25f);
        ASSERT_GE(bob, 0.f);
        ASSERT_LE(bob, 10.f);
    }
    EXPECT_FLOAT_EQ(bob, 2.5f);
    // Total time is now 103.75 s: 103 plays done, so an odd, backward play is three quarters
    // through and the value is 10 - 7.5 = 2.5. The number equals the one before the step, but the
    // direction has turned, which the next step shows by falling to 0.
    tweens.Step(3.5f);  // one long frame: three plays and a half; now going back
    EXPECT_FLOAT_EQ(bob, 2.5f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(completions, 0);

    tweens.Step(0.25f);
    EXPECT_FLOAT_EQ(bob, 0.f);
    // At 105.25 s the tween is a quarter into play 105, going back: 10 - 2.5 = 7.5. Completing it
    // from here therefore lands on 0, not on 10.
    tweens.Step(1.25f);  // a quarter into a backward play
    EXPECT_FLOAT_EQ(bob, 7.5f);
    h.Kill(true);
    EXPECT_EQ(bob, 0.f) << "completing an endless yoyo mid-return jumps to the end of that play";
    EXPECT_EQ(completions, 1);
}

// The callbacks add 1, 10 and 100, so the single total tells which ran: 110 means the two tweens
// killed with completion called back and the plain kill did not.
TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    float a = 0.f, b = 0.f, c = 0.f;
    TweenHandle ha = Float(a, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    TweenHandle hb = Float(b, 10.f, 1.f).OnComplete([&] { completions += 10; });
    TweenHandle hc = Float(c, 10.f, 1.f).SetDelay(5.f).OnComplete([&] { completions += 100; });
    tweens.Step(0.5f);
    ha.Kill();
    hb.Kill(true);
    hc.Kill(true);  // never started: still lands on the end
    EXPECT_FLOAT_EQ(a, 5.f);
    EXPECT_EQ(b, 10.f);
    EXPECT_EQ(c, 10.f);
    EXPECT_EQ(completions, 110);
    // The kills with completion write end values through the setter, so the count is taken after
    // them; the steps that follow must add none.
    int setsAfterKill = sets;
    for (int i = 0; i < 4; ++i) tweens.Step(0.5f);
    EXPECT_EQ(sets, setsAfterKill);
    EXPECT_EQ(completions, 110);
    ha.Kill(true);  // already gone: nothing
    EXPECT_EQ(completions, 110);
    EXPECT_FLOAT_EQ(a, 5.f);
}

TEST_F(TweenTest, StaleHandlesAreHarmlessAndNeverReachALaterTween) {
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
    // The setters on an empty handle must do nothing and still return a handle that can be chained
    // on.
    none.SetEase(Ease::InQuad).SetDelay(1.f).SetLoops(3).OnComplete([] { FAIL(); });

    float a = 0.f, b = 0.f;
    TweenHandle old = Float(a, 1.f, 0.25f);
    tweens.Step(0.25f);
    ASSERT_FALSE(old.IsActive());
    // The next tween may reuse the finished one's storage and slot.
    TweenHandle fresh =
        Float(b, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Each call would show if it reached the fresh tween: the delay would hold b at 0, the ease
    // would bend the halfway value of 5, the loops would stop it completing, and the callback
    // would add 100.
    old.SetEase(Ease::InQuad).SetDelay(10.f).SetLoops(-1).OnComplete([&] { completions += 100; });
    old.Kill();
    EXPECT_FALSE(old == fresh);
    EXPECT_TRUE(fresh.IsActive());
    tweens.Step(0.5f);
    EXPECT_FLOAT_EQ(b, 5.f);
    tweens.Step(0.5f);
    EXPECT_EQ(completions, 1);
}

// Removing earlier tweens may shift the later ones in the manager, so the last handle is used
// after a completion, a kill and another completion to show it still finds its own tween.
TEST_F(TweenTest, HandlesFollowTheirTweenWhenEarlierOnesAreRemoved) {
    float v[4] = {};
    TweenHandle h[4];
    for (int i = 0; i < 4; ++i)
        h[i] = Float(v[i], 10.f, i == 3 ? 2.f : 0.5f + i * 0.25f).SetEase(Ease::Linear);
    tweens.Step(0.5f);  // the first finishes
    h[1].Kill();
    tweens.Step(0.5f);  // the third finishes
    ASSERT_TRUE(h[3].IsActive());
    // A new ease applies to the whole elapsed time, not from the moment of the change: after 1.5 s
    // of 2 s the value is 10 * 0.75 * 0.75 = 5.625.
    h[3].SetEase(Ease::InQuad).OnComplete([&] { ++completions; });
    tweens.Step(0.5f);
    EXPECT_FLOAT_EQ(v[3], 10.f * 0.75f * 0.75f);
    h[3].Kill(true);
    EXPECT_EQ(v[3], 10.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(v[1], 10.f * 0.5f / 0.75f) << "killed: stays where it was";
}

TEST_F(TweenTest, HandlesOutliveTheirScene) {
    auto other = std::make_unique<Scene>("other");
    Transform* t = other->CreateObject("x")->transform();
    TweenHandle h = DOLocalMoveX(t, 1.f, 1.f).OnComplete([] { FAIL(); });
    other->System<TweenManager>().Step(0.25f);
    ASSERT_TRUE(h.IsActive());
    // Destroys the scene along with the system that ran the tween. The handle must notice this by
    // itself, and the later Kill(true) must not run the callback, which would fail the test.
    other.reset();
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);
    h.SetEase(Ease::Linear).SetLoops(2).OnComplete([] {});
}

TEST_F(TweenTest, KillAllOfKillsOnlyThatTargetsTweens) {
    GameObject* other = scene.CreateObject("other");
    float a1 = 0.f, a2 = 0.f, b = 0.f;
    Float(a1, 1.f, 1.f).OnComplete([&] { ++completions; });
    Float(a2, 1.f, 1.f).OnComplete([&] {
        ++completions;
        Float(a2, 0.f, 1.f);  // started by a callback during the kill: kept
    });
    Float(b, 1.f, 1.f, other->transform()).SetEase(Ease::Linear);
    tweens.Step(0.5f);
    EXPECT_TRUE(tweens.IsTweening(go->transform()));
    // The count covers the two tweens that existed when the call began. The one started by a2's
    // callback is neither killed nor counted, so go is still tweening until DOKill removes exactly
    // that one.
    EXPECT_EQ(tweens.KillAllOf(go->transform(), true), 2);
    EXPECT_EQ(a1, 1.f);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(tweens.IsTweening(go->transform()));
    EXPECT_EQ(DOKill(go->transform()), 1);
    EXPECT_FALSE(tweens.IsTweening(go->transform()));
    EXPECT_EQ(tweens.KillAllOf(nullptr), 0);
    tweens.Step(0.5f);
    EXPECT_EQ(b, 1.f);

    Float(a1, 5.f, 1.f).OnComplete([&] { ++completions; });
    // Kills without completing: the 1 s step after it would be enough to finish the tween, yet
    // completions stays at 2.
    tweens.KillAll();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    tweens.Step(1.f);
    EXPECT_EQ(completions, 2);
}

// Each axis tween must write only its own component. If either one wrote back a whole position, it
// would undo the other's progress; z must keep its 3.
TEST_F(TweenTest, TweensOfDifferentAxesOfOnePositionRunTogether) {
    Transform* t = go->transform();
    t->localPosition = {1.f, 2.f, 3.f};
    DOLocalMoveX(t, 10.f, 1.f);
    DOLocalMoveY(t, -4.f, 0.5f);
    for (int i = 0; i < 4; ++i) scene.StepSystems(0.25f);
    EXPECT_EQ(t->localPosition, (Vec3{10.f, -4.f, 3.f}));
}

}  // namespace

// Killing a target's tweens goes through an index by target: it must find
// exactly that target's live tweens, in creation order, however the other
// tweens around them came and went.
TEST_F(TweenTest, KillAllOfFindsATargetsTweensInCreationOrderAmongOthersThatCameAndWent) {
    std::vector<GameObject*> others;
    for (int i = 0; i < 4; ++i) others.push_back(scene.CreateObject("o" + std::to_string(i)));
    std::vector<int> order;
    std::vector<float> values(12, 0.f);
    std::vector<float> otherValues(12, 0.f);
    std::vector<TweenHandle> mine;
    for (int i = 0; i < 12; ++i) {
        // Interleaves a tween of another object with each of the target's. Those of others[0] last
        // 0.1 s and end in the 0.2 s step; the remaining nine last 5 s.
        Float(otherValues[i], 1.f, i % 4 == 0 ? 0.1f : 5.f, others[i % 4]->transform());
        // i is captured by value, since each callback has to report its own number after the loop
        // has moved on.
        mine.push_back(Float(values[i], 1.f, 5.f).OnComplete([&order, i] { order.push_back(i); }));
    }
    // Some of the target's tweens end on their own ways, and some of the
    // others complete, so the lists are compacted before the kill.
    mine[2].Kill();
    // Completing a tween through its handle runs its callback at once, which is why order holds 5
    // before the mass kill and is cleared.
    mine[5].Kill(true);
    mine[9].Kill();
    tweens.Step(0.2f);
    ASSERT_EQ(order, (std::vector<int>{5}));
    order.clear();

    // 12 tweens less the three ended above (2, 5 and 9) leave nine, completed in the order they
    // were created.
    EXPECT_EQ(tweens.KillAllOf(go->transform(), true), 9);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 4, 6, 7, 8, 10, 11}));
    EXPECT_FALSE(tweens.IsTweening(go->transform()));
    for (GameObject* o : others)
        EXPECT_EQ(tweens.IsTweening(o->transform()), o != others[0])
            << o->name;  // o0's only tweens were the short ones
    EXPECT_EQ(tweens.ActiveCount(), 9u) << "the others' long tweens run on";
}

// A tween that ends any way at all leaves the index: a later object given
// the same handle slot is never taken for the old target.
TEST_F(TweenTest, TweensThatEndAnyWayNoLongerCountForTheirTarget) {
    enum class End { Completes, HandleKilled, TargetDestroyed, KillAll };
    // v lives only for one pass, so each way of ending has to remove the tween before the pass is
    // over; a leftover would write to a dead variable in a later pass.
    for (End end : {End::Completes, End::HandleKilled, End::TargetDestroyed, End::KillAll}) {
        SCOPED_TRACE(static_cast<int>(end));
        GameObject* target = scene.CreateObject("target");
        float v = 0.f;
        TweenHandle h = Float(v, 1.f, 0.5f, target->transform());
        ASSERT_TRUE(tweens.IsTweening(target->transform()));
        switch (end) {
            case End::Completes:
                tweens.Step(1.f);
                break;
            case End::HandleKilled:
                h.Kill();
                break;
            case End::TargetDestroyed:
                scene.Destroy(target);
                scene.RunTimersAndDestruction(0.f);
                tweens.Step(0.1f);
                // The object is destroyed, so the pointer must not be used again; null skips the
                // checks on the old target.
                target = nullptr;
                break;
            case End::KillAll:
                tweens.KillAll();
                break;
        }
        if (target) {
            EXPECT_FALSE(tweens.IsTweening(target->transform()));
            EXPECT_EQ(tweens.KillAllOf(target->transform()), 0);
        }
        // Objects made now take the slots just freed.
        GameObject* next = scene.CreateObject("next");
        EXPECT_FALSE(tweens.IsTweening(next->transform()));
        // Asks for completion, so a stale entry matched to the new object would show as a non-zero
        // count.
        EXPECT_EQ(tweens.KillAllOf(next->transform(), true), 0);
    }
}
