// Pointer numbers for fingers and the mouse: the lowest free number at a
// press, kept until its release, so one-finger play is always pointer 0.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/pointer_slots.h"

using namespace eng::Input;

namespace {
constexpr PointerSource kA{7, 100}, kB{7, 101}, kC{7, 102}, kOtherScreen{8, 100};
}

TEST(PointerSlots, ThePressTakesTheLowestFreeNumberUntilItsRelease) {
    PointerSlots slots;
    EXPECT_EQ(slots.Press(kA), 0);
    EXPECT_EQ(slots.Press(kB), 1);
    EXPECT_EQ(slots.Press(kA), 0) << "a down whose up was lost keeps its number";
    EXPECT_EQ(slots.Press(kOtherScreen), 2) << "the same finger id on another device";
    EXPECT_EQ(slots.Release(kA), 0);
    EXPECT_EQ(slots.Idle(), 0) << "a hovering mouse moves no held finger";
    EXPECT_EQ(slots.Press(kMouseSource), 0);
    EXPECT_EQ(slots.Find(kB), 1);
    EXPECT_EQ(slots.Release(kC), -1) << "an up without its down";
    EXPECT_EQ(slots.Find(kC), -1);
}

TEST(PointerSlots, FingersBeyondTheLimitAreIgnored) {
    PointerSlots slots;
    for (int i = 0; i < kMaxPointers; ++i) EXPECT_EQ(slots.Press({1, i}), i);
    EXPECT_EQ(slots.Press({1, 99}), -1);
    EXPECT_EQ(slots.Idle(), -1);
    slots.Release({1, 4});
    EXPECT_EQ(slots.Press({1, 99}), 4);
    slots.Clear();
    EXPECT_EQ(slots.Press({1, 99}), 0);
}
