// The typed signal: callbacks in connection order, disconnection by id, and
// what connecting or disconnecting from inside a callback does.

#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::Signal;

TEST(Signal, CallsEveryConnectedCallbackInOrderUntilDisconnected) {
    Signal<const std::string&, int> changed;
    std::vector<std::string> heard;
    const int a = changed.Connect(
        [&](const std::string& k, int v) { heard.push_back("a " + k + std::to_string(v)); });
    const int b = changed.Connect(
        [&](const std::string& k, int v) { heard.push_back("b " + k + std::to_string(v)); });
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    changed.Emit("Coin", 1);
    changed.Disconnect(a);
    changed.Disconnect(a);  // twice is harmless
    changed.Disconnect(0);
    changed.Emit("Coin", 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a Coin1", "b Coin1", "b Coin2"}));
    EXPECT_EQ(changed.Count(), 1u);
}

TEST(Signal, ChangesMadeInsideACallbackTakeEffectSafely) {
    Signal<> fired;
    std::vector<std::string> heard;
    int second = 0;
    int late = 0;
    fired.Connect([&] {
        heard.push_back("first");
        fired.Disconnect(second);  // not called in this very emit either
        if (late == 0) late = fired.Connect([&] { heard.push_back("late"); });
    });
    second = fired.Connect([&] { heard.push_back("second"); });
    fired.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"})) << "the late one waits for the next";
    fired.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "late"}));
    fired.Disconnect(late);
    EXPECT_EQ(fired.Count(), 1u);
}
