// The replay text format and the reference-unit mapping it relies on.

#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/app/replay.h"
#include "engine/core/log.h"

using namespace eng;

TEST(ReplayFormat, LinesRoundTrip) {
    std::vector<ReplayEvent> events = {
        {30, ReplayEvent::Kind::Down, {667, 375}, "", ""},
        {31, ReplayEvent::Kind::Move, {670.5f, 12.25f}, "", ""},
        {32, ReplayEvent::Kind::Up, {0, 750}, "", ""},
        {40, ReplayEvent::Kind::KeyDown, {}, "J", ""},
        {46, ReplayEvent::Kind::KeyUp, {}, "Left Shift", ""},
        {50, ReplayEvent::Kind::Text, {}, "", "你好 世界"},
    };
    for (const auto& e : events) {
        std::string err;
        std::string line = FormatReplayLine(e);
        auto back = ParseReplayLine(line, err);
        if (e.keyName.find(' ') != std::string::npos) {
            // Key names with spaces cannot be written in the format.
            EXPECT_FALSE(back) << line;
            continue;
        }
        ASSERT_TRUE(back) << line << ": " << err;
        EXPECT_EQ(*back, e) << line;
    }
}

TEST(ReplayFormat, BadLinesAreRefusedWithAReason) {
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"x down 1 2", "frame number"},   {"0 down 1 2", "frame number"}, {"5 down 1", "two numbers"},
        {"5 down 1 2 3", "two numbers"},  {"5 down a b", "two numbers"},  {"5 key J sideways", "down or up"},
        {"5 text", "typed text"},         {"5 jump", "unknown event"},    {"5 down nan 2", "two numbers"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(ParseReplayLine(c.line, err)) << c.line;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.line << " -> " << err;
    }
    std::string err;
    EXPECT_FALSE(ParseReplayLine("  # comment", err));
    EXPECT_TRUE(err.empty());
}

TEST(ReplayFormat, ScriptRefusesFramesGoingBackAndDeliversByFrame) {
    Log::Capture cap;
    ReplayScript bad;
    EXPECT_FALSE(bad.LoadFromString("10 down 1 1\n9 up 1 1\n", "t.replay"));
    EXPECT_TRUE(cap.HasError("t.replay line 2"));

    ReplayScript s;
    ASSERT_TRUE(s.LoadFromString("# x\n2 down 1 1\n2 up 1 1\n5 key J down\n", "ok"));
    EXPECT_TRUE(s.TakeFrame(1).empty());
    EXPECT_EQ(s.TakeFrame(2).size(), 2u);
    EXPECT_EQ(s.TakeFrame(6).size(), 1u) << "a skipped frame's events still arrive";
    EXPECT_TRUE(s.finished());
}

TEST(ReplayFormat, ReferenceUnitsDoNotDependOnTheWindow) {
    struct Case {
        Vec2 out;
        Vec2 px;
        Vec2 ref;
    } cases[] = {
        {{1334, 750}, {0, 750}, {0, 0}},
        {{1334, 750}, {667, 375}, {667, 375}},
        {{2668, 1500}, {2668, 0}, {1334, 750}},
        {{2400, 1080}, {0, 0}, {0, 750}},  // wide phone: scale by height
    };
    for (const auto& c : cases) {
        Vec2 r = PixelsToReference(c.px, c.out);
        EXPECT_NEAR(r.x, c.ref.x, 1e-3f);
        EXPECT_NEAR(r.y, c.ref.y, 1e-3f);
        Vec2 back = ReferenceToPixels(r, c.out);
        EXPECT_NEAR(back.x, c.px.x, 1e-3f);
        EXPECT_NEAR(back.y, c.px.y, 1e-3f);
    }
}
