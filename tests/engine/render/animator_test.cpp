// Frame animation: which frame shows after some frames of play at a speed,
// looping or not.

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"

using namespace eng;

namespace {

// Four frames at 10 fps: 0.4 s a pass. Frame i is the sprite with widthPx i.
std::shared_ptr<AnimationController> Controller(bool loop) {
    auto c = std::make_shared<AnimationController>();
    AnimationClip walk;
    walk.name = "walk";
    walk.fps = 10;
    walk.loop = loop;
    for (int i = 0; i < 4; ++i) {
        auto s = std::make_shared<Sprite>();
        s->widthPx = i;
        walk.frames.push_back(s);
    }
    AnimationClip idle;
    idle.name = "idle";
    idle.fps = 1;
    // The idle clip's only frame is the sprite with widthPx 3, so its picture cannot be mistaken
    // for walk's first frame, which has 0.
    idle.frames = {walk.frames[3]};
    c->clips = {walk, idle};
    c->defaultClip = "walk";
    return c;
}

// Runs one animated object in a real scene. Time is shared by the whole test binary, so it is
// reset both before and after each test.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    // Must be called before Shown, which reads through the renderer pointer set here.
    Animator* Make(bool loop) {
        GameObject* go = scene.CreateObject("hero");
        renderer = go->AddComponent<SpriteRenderer>();
        Animator* a = go->AddComponent<Animator>();
        a->SetController(Controller(loop));
        return a;
    }
    // Frames of 0.1 s through the scene loop, as the game runs them.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The frame's time has to be set before the updates that use it, and pending starts
            // run before updates so that new components are ready for their first one.
            Time::BeginFrame(0.1f);
            scene.RunPendingStarts();
            scene.RunUpdates();
        }
    }
    // -1 stands for no sprite at all, which keeps it apart from frame 0.
    int Shown() const { return renderer->sprite ? renderer->sprite->widthPx : -1; }
    Scene scene{"T"};
    SpriteRenderer* renderer = nullptr;
};

// One row of the table below. PrintTo makes gtest show the case's name instead of the struct's raw
// bytes.
struct StepCase {
    const char* name;
    float speed;
    bool loop;
    int frames;  // of 0.1 s
    int shown;
    bool playing;
    // Share of a pass that has been played. Looping wraps it: 0.5 s is 1.25 passes of 0.4 s, so
    // 0.25. Without looping it stops at 1.
    float normalized;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class AnimatorStepTest : public AnimatorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AnimatorStepTest, ShowsTheFrameForElapsedTimeTimesSpeed) {
    const StepCase& c = GetParam();
    Animator* a = Make(c.loop);
    a->speed = c.speed;
    Run(c.frames);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(a->currentFrame(), c.shown);
    EXPECT_EQ(a->isPlaying(), c.playing);
    EXPECT_NEAR(a->normalizedTime(), c.normalized, 1e-4f);
}

// Elapsed time is frames x 0.1 s x speed. DoubleSpeedWrapsSooner: 0.6 s is frame 6, 6 % 4 = 2, and
// 1.5 passes leave 0.5. The NoLoop cases at speed 1 pin down the end: at 0.3 s the last frame has
// just appeared and is still playing, and only at 0.4 s, after its full tenth, does play stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorStepTest,
    ::testing::Values(StepCase{"FirstFrameBeforeAnyTime", 1.f, true, 0, 0, true, 0.f},
                      StepCase{"OneFramePerTenthOfASecond", 1.f, true, 3, 3, true, 0.75f},
                      StepCase{"LoopWrapsToTheStart", 1.f, true, 5, 1, true, 0.25f},
                      StepCase{"HalfSpeedTakesTwiceAsLong", 0.5f, true, 3, 1, true, 0.375f},
                      StepCase{"DoubleSpeedWrapsSooner", 2.f, true, 3, 2, true, 0.5f},
                      StepCase{"NoLoopStopsOnTheLastFrame", 2.f, false, 3, 3, false, 1.f},
                      StepCase{"NoLoopStillPlayingBeforeTheEnd", 1.f, false, 3, 3, true, 0.75f},
                      StepCase{"NoLoopEndsAfterTheLastFrameTime", 1.f, false, 4, 3, false, 1.f},
                      StepCase{"SpeedZeroPauses", 0.f, true, 7, 0, true, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, PlaySwitchesClipsAndRestartsOnlyWhenAsked) {
    Animator* a = Make(true);
    Run(2);
    EXPECT_EQ(a->currentFrame(), 2);
    EXPECT_TRUE(a->Play("walk"));  // already playing: goes on
    EXPECT_EQ(a->currentFrame(), 2);
    EXPECT_TRUE(a->Play("walk", 0.f));  // explicit restart
    EXPECT_EQ(a->currentFrame(), 0);
    EXPECT_EQ(Shown(), 0);
    // No frame runs between Play and the checks, so Play itself has to put the sprite on the
    // renderer.
    EXPECT_TRUE(a->Play("idle"));
    EXPECT_EQ(a->currentClip(), "idle");
    EXPECT_EQ(Shown(), 3) << "the new clip's first frame shows at once";
}

TEST_F(AnimatorTest, UnknownClipIsReportedAndChangesNothing) {
    Animator* a = Make(true);
    Run(1);
    Log::Capture cap;
    EXPECT_FALSE(a->Play("fly"));
    EXPECT_TRUE(cap.HasError("fly"));
    EXPECT_EQ(a->currentClip(), "walk");
    // Frame 1 comes from the Run above; a failed Play must not restart the clip either.
    EXPECT_EQ(a->currentFrame(), 1);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsFrame) {
    Animator* a = Make(true);
    Run(1);
    a->SetEnabled(false);
    Run(2);
    EXPECT_EQ(Shown(), 1);
    a->SetEnabled(true);
    // One frame before and one after make frame 2. Had the two disabled frames counted, the total
    // would be 4 and the clip would have wrapped to 0.
    Run(1);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(AnimatorTest, LongLoopsStayOnTheBeat) {
    // Ten thousand 1/60 s frames of a 10 fps loop: float drift would show as
    // a frame off by the end.
    Animator* a = Make(true);
    // Calls Step directly because Run is fixed at 0.1 s frames. The end lies a third of a frame
    // below 1667, so about 0.033 s of gained time would already fail.
    for (int i = 0; i < 10000; ++i) a->Step(1.f / 60.f);
    // 10000 / 60 s = 166.666 s; 1666.66 frames; frame 1666 % 4 = 2.
    EXPECT_EQ(a->currentFrame(), 2);
}

}  // namespace
