// The per-frame input state: presses, keys, repeats and text.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "ui_fixture.h"

using namespace eng;
using namespace uitest;

// Feeds hand-made event lists to Input::BeginFrame, one call per frame, and reads back the state.
// Held keys and pointers and the last positions carry over from call to call, while down and up
// flags and typed text last for one frame. The state is static and shared by all tests, so it is
// reset before and after each one.
class UiInputStateTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(UiInputStateTest, PointerDownHeldAndUpAcrossFrames) {
    // The flags describe the whole frame, while held and pos describe its end. Each step builds on
    // the state left by the one before, so their order matters.
    struct Step {
        std::vector<InputEvent> events;
        bool held, down, up;
        Vec2 pos;
    };
    const std::vector<Step> steps = {
        {{Down({10, 20})}, true, true, false, {10, 20}},
        {{}, true, false, false, {10, 20}},
        {{Move({30, 40})}, true, false, false, {30, 40}},
        {{Up({35, 45})}, false, false, true, {35, 45}},
        {{}, false, false, false, {35, 45}},
        {{Down({1, 2}), Up({3, 4})}, false, true, true, {3, 4}},  // a quick tap in one frame
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        Input::BeginFrame(s.events);
        EXPECT_EQ(Input::GetPointer(), s.held);
        EXPECT_EQ(Input::GetPointerDown(), s.down);
        EXPECT_EQ(Input::GetPointerUp(), s.up);
        EXPECT_EQ(Input::pointerPositionPx(), s.pos);
    }
    // The press position survives the move to the release point at (3, 4).
    EXPECT_EQ(Input::pointerDownPositionPx(), (Vec2{1, 2}));
}

// Two fingers at once: each is held until its own up, the first one down steers,
// and a press of either is the latest press.
TEST_F(UiInputStateTest, FingersAreHeldApartAndTheFirstOneSteers) {
    Input::BeginFrame({Down({10, 10}, 0), Down({90, 90}, 1)});
    EXPECT_EQ(Input::pointersHeld(), 2);
    EXPECT_EQ(Input::pointerPositionPx(), (Vec2{10, 10}));
    // Without a number, the press position is that of the latest press, here finger 1, although
    // finger 0 steers.
    EXPECT_EQ(Input::pointerDownPositionPx(), (Vec2{90, 90}));

    Input::BeginFrame({Move({95, 95}, 1), Up({95, 95}, 1)});
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_TRUE(Input::GetPointer(0));
    EXPECT_FALSE(Input::GetPointer(1));
    // Without a number, the lift of any finger counts, even while another is still held.
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPositionPx(), (Vec2{10, 10})) << "the lift of finger 1 moves nothing";
    EXPECT_EQ(Input::pointerPositionPx(1), (Vec2{95, 95}));

    // Finger 0 lifts while finger 1 comes back: finger 1 steers now.
    Input::BeginFrame({Down({50, 50}, 1), Up({12, 12}, 0)});
    EXPECT_EQ(Input::pointersHeld(), 1);
    EXPECT_EQ(Input::pointerPositionPx(), (Vec2{50, 50}));
    Input::BeginFrame({Up({51, 51}, 1)});
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPositionPx(), (Vec2{51, 51})) << "nothing held: the last position";
}

TEST_F(UiInputStateTest, KeysRepeatsAndText) {
    Input::BeginFrame({KeyDown(SDLK_SPACE), Typed("你"), Typed("好")});
    EXPECT_TRUE(Input::GetKey(SDLK_SPACE));
    EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_FALSE(Input::GetKeyDown(SDLK_a));
    EXPECT_EQ(Input::textThisFrame(), "你好");

    Input::BeginFrame({KeyDown(SDLK_SPACE)});  // a repeat is not a new press
    EXPECT_TRUE(Input::GetKey(SDLK_SPACE));
    EXPECT_FALSE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_EQ(Input::textThisFrame(), "");
    // The repeat stays in the event list, where a text field can use it to delete again while
    // backspace is held.
    EXPECT_EQ(Input::eventsThisFrame().size(), 1u);

    // The key a goes down and up within the frame, so both flags are set although it is not held
    // at the end.
    Input::BeginFrame({KeyUp(SDLK_SPACE), KeyDown(SDLK_a), KeyUp(SDLK_a)});
    EXPECT_FALSE(Input::GetKey(SDLK_SPACE));
    EXPECT_TRUE(Input::GetKeyUp(SDLK_SPACE));
    EXPECT_TRUE(Input::GetKeyDown(SDLK_a));
    EXPECT_TRUE(Input::GetKeyUp(SDLK_a));
    EXPECT_FALSE(Input::GetKey(SDLK_a));

    Input::BeginFrame({KeyDown(SDLK_LEFT), Down({5, 5})});
    Input::SetTextInputWanted(true);
    Input::Reset();  // the window lost focus
    EXPECT_FALSE(Input::GetKey(SDLK_LEFT));
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_FALSE(Input::textInputWanted());
}
