// The replay text format (positional lines and the lines that name objects)
// and the reference-unit mapping it relies on.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_config.h"
#include "engine/app/replay.h"
#include "engine/core/log.h"

using namespace eng;

namespace {
// Builds replay events by hand and checks them against the text format in both directions, then
// checks how a script delivers them by frame. The helpers share At, which sets the common fields,
// and each adds what its kind of line carries. Most format tests pair ParseReplayLine with
// FormatReplayLine, so a change to one has to be matched in the other. The last two tests cover
// the window-to-reference mapping behind the positions and the command line's exit codes.
ReplayEvent At(int64_t frame, ReplayEvent::Kind kind, Vec2 pos, int pointer = 0) {
    ReplayEvent e;
    e.frame = frame;
    e.kind = kind;
    e.pos = pos;
    e.pointer = pointer;
    return e;
}
ReplayEvent Key(int64_t frame, ReplayEvent::Kind kind, std::string name) {
    ReplayEvent e = At(frame, kind, {});
    e.keyName = std::move(name);
    return e;
}
ReplayEvent Typed(int64_t frame, std::string text) {
    ReplayEvent e = At(frame, ReplayEvent::Kind::Text, {});
    e.text = std::move(text);
    return e;
}
// The default arguments have to equal what the parser fills in when a line leaves these fields
// out, because the round trip compares events with ==.
ReplayEvent Named(int64_t frame, ReplayEvent::Kind kind, std::string target, bool active = true,
                  int64_t timeout = ReplayEvent::kDefaultWaitFrames) {
    ReplayEvent e = At(frame, kind, {});
    e.target = std::move(target);
    e.untilActive = active;
    e.timeoutFrames = timeout;
    return e;
}
}  // namespace

TEST(ReplayFormat, LinesRoundTrip) {
    using K = ReplayEvent::Kind;
    // The list covers names with inner spaces and a slash, both ends of a wait (active and
    // inactive, with and without a timeout), and pointer numbers up to 9.
    std::vector<ReplayEvent> events = {
        At(30, K::Down, {667, 375}),
        At(31, K::Move, {670.5f, 12.25f}),
        At(32, K::Up, {0, 750}),
        // A second finger held with the first.
        At(33, K::Down, {1200, 100}, 1),
        At(34, K::Move, {1201, 101}, 9),
        At(35, K::Up, {1202, 102}, 1),
        Key(40, K::KeyDown, "J"),
        Key(46, K::KeyUp, "Left Shift"),
        Typed(50, "你好 世界"),
        Named(60, K::Click, "UIWeaponPanel/Buy"),
        Named(61, K::Click, "Main Camera"),
        Named(70, K::WaitUntil, "BGTip(Clone)", true),
        Named(71, K::WaitUntil, "Achievements13/Reward", false, 45),
        Named(72, K::WaitUntil, "Fill Area", false),
        // Far off screen: whole, but past what an int holds.
        At(6, K::Move, {9999991273.f, 60}),
        At(7, K::Move, {-3e30f, 2147483648.f}),
        // Blanks at a name's ends, line breaks and backslashes are written as escapes.
        Named(80, K::Click, "Buy\t\t"),
        Named(81, K::Click, "Buy\r"),
        Named(82, K::Click, " Back\\slash "),
        Named(83, K::WaitUntil, "Tab\tbed\t", false, 9),
        Typed(84, "a\r\nb\\c\t "),
    };
    for (const auto& e : events) {
        std::string err;
        std::string line = FormatReplayLine(e);
        // Line breaks separate events in a replay file, so a raw one inside a name or text would
        // split its event in two.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "one line: " << line;
        auto back = ParseReplayLine(line, err);
        ASSERT_TRUE(back) << line << ": " << err;
        EXPECT_EQ(*back, e) << line;
    }
}

// Files written before fingers were told apart read the same: the first finger's lines carry
// no pointer number, and a line without one is the first finger's.
TEST(ReplayFormat, TheFirstFingerIsWrittenAsOnePointerLinesWere) {
    using K = ReplayEvent::Kind;
    EXPECT_EQ(FormatReplayLine(At(30, K::Down, {667, 375})), "30 down 667 375");
    // A pointer number is appended only when it is not 0.
    EXPECT_EQ(FormatReplayLine(At(30, K::Down, {667, 375}, 2)), "30 down 667 375 2");
    std::string err;
    auto old = ParseReplayLine("31 up 667.50 375", err);
    ASSERT_TRUE(old) << err;
    EXPECT_EQ(*old, At(31, K::Up, {667.5f, 375}, 0));
}

TEST(ReplayFormat, AWrittenLineReadsBackToTheSameLine) {
    // Positions whose two decimals round to a whole number, or end in a zero.
    const char* lines[] = {"514 move 120.00500 608", "1 down 0.001 5",     "2 up -0.004 3",
                           "3 move 2.999 1.5",       "4 down 670.50 0.10", "5 move 1e-30 -1e6",
                           "6 up 0.001 2.0 3"};
    for (const char* line : lines) {
        std::string err;
        auto first = ParseReplayLine(line, err);
        ASSERT_TRUE(first) << line << ": " << err;
        const std::string written = FormatReplayLine(*first);
        auto second = ParseReplayLine(written, err);
        ASSERT_TRUE(second) << written << ": " << err;
        EXPECT_EQ(FormatReplayLine(*second), written) << line;
    }
}

// Pointers run from 0 to 9: -1 and 10 are refused here, while 9 passes in the round trip. A fourth
// number after the position is refused as a malformed position, not as a bad pointer.
TEST(ReplayFormat, BadLinesAreRefusedWithAReason) {
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"x down 1 2", "frame number"},
        {"0 down 1 2", "frame number"},
        {"5 down 1", "two numbers"},
        {"5 down 1 2 3 4", "two numbers"},
        {"5 up 1 2 10", "pointer must be"},
        {"5 move 1 2 -1", "pointer must be"},
        {"5 down 1 2 first", "pointer must be"},
        {"5 down a b", "two numbers"},
        {"5 key J sideways", "down or up"},
        {"5 text", "typed text"},
        {"5 jump", "unknown event"},
        {"5 down nan 2", "two numbers"},
        {"5 click", "name or path"},
        {"5 click   ", "name or path"},
        {"5 wait-until Buy", "active or inactive"},
        {"5 wait-until active", "active or inactive"},
        {"5 wait-until Buy visible", "active or inactive"},
        {"5 wait-until Buy active 0", "timeout must be"},
        {"5 wait-until Buy active -3", "timeout must be"},
        {"3 key Retrun down", "\"Retrun\" is no key name"},
        {"3 key Left Shfit up", "\"Left Shfit\" is no key name"},
        {"5 click Buy\\q", "is no escape"},
        {"5 text 100\\", "is no escape"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(ParseReplayLine(c.line, err)) << c.line;
        // Matches just a fragment of the message, so the wording around it may change.
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.line << " -> " << err;
    }
    std::string err;
    // A comment yields no event, just like a bad line, and the empty err is what tells the two
    // apart. A caller has to look at err before treating a missing event as a failure.
    EXPECT_FALSE(ParseReplayLine("  # comment", err));
    EXPECT_TRUE(err.empty());
    // Names run to the end of the line, blanks at its ends dropped.
    auto click = ParseReplayLine("7   click  UIArmorPanel/Buy  \r", err);
    ASSERT_TRUE(click) << err;
    EXPECT_EQ(click->target, "UIArmorPanel/Buy");
    // The name may contain spaces, so the state and the timeout have to be recognised from the end
    // of the line: 12, then inactive, and what is left is "Main Camera".
    auto wait = ParseReplayLine("8 wait-until Main Camera inactive 12", err);
    ASSERT_TRUE(wait) << err;
    EXPECT_EQ(wait->target, "Main Camera");
    EXPECT_FALSE(wait->untilActive);
    EXPECT_EQ(wait->timeoutFrames, 12);
}

TEST(ReplayFormat, ScriptRefusesFramesGoingBackAndDeliversByFrame) {
    Log::Capture cap;
    ReplayScript bad;
    // Frame 9 after frame 10 rejects the whole script. Equal frames are fine, as the two events on
    // frame 2 below show.
    EXPECT_FALSE(bad.LoadFromString("10 down 1 1\n9 up 1 1\n", "t.replay"));
    // The error names the source passed in and counts lines from 1.
    EXPECT_TRUE(cap.HasError("t.replay line 2"));

    ReplayScript s;
    ASSERT_TRUE(s.LoadFromString("# x\n2 down 1 1\n2 up 1 1\n5 key J down\n", "ok"));
    EXPECT_TRUE(s.TakeFrame(1).empty());
    EXPECT_EQ(s.TakeFrame(2).size(), 2u);
    // Asks for frame 6 although the event is at 5: TakeFrame hands out what is due up to the given
    // frame, not just exact matches.
    EXPECT_EQ(s.TakeFrame(6).size(), 1u) << "a skipped frame's events still arrive";
    EXPECT_TRUE(s.finished());
}

// Pixels count y down from the top, reference units count it up from the bottom of a height of
// 750. At 2668x1500 the scale is 2, so pixel (2668, 0) becomes (1334, 750). At 2400x1080 it is
// 1080 / 750 = 1.44; scaling by width instead would put the top edge near 600, not 750.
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
        // Maps the result back to the starting pixel, so the two functions have to stay exact
        // inverses at each window size.
        Vec2 back = ReferenceToPixels(r, c.out);
        EXPECT_NEAR(back.x, c.px.x, 1e-3f);
        EXPECT_NEAR(back.y, c.px.y, 1e-3f);
    }
}

TEST(CommandLine, HelpExitsZeroAndBadArgumentsExitTwo) {
    struct Case {
        std::vector<std::string> args;
        // nullopt means the arguments were accepted and the program should go on; a number is the
        // exit code to stop with.
        std::optional<int> code;
    } cases[] = {
        {{"--help"}, 0},
        {{"--frames", "-3"}, 2},
        {{"--frames", "abc"}, 2},
        {{"--frames", "1.5"}, 2},
        {{"--nonsense"}, 2},
        {{"--fps", "0"}, 2},
        {{"--headless", "--frames", "10", "--seed", "4"}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Arguments start at index 1 by convention, so the first slot holds a program name.
        std::vector<std::string> storage = {"idle-battle"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers are taken after storage has its final size. Growing the vector later could
        // move the strings and leave argv dangling.
        for (auto& a : storage) argv.push_back(a.data());
        AppConfig config;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        auto code = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), config);
        // Fetching the text also ends the capture, so it comes before the expectations, whose
        // failure messages would otherwise be swallowed.
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.code) << storage.back();
        // A refusal says in a line what was wrong, not in a screenful.
        if (code == 2) {
            EXPECT_LT(out.size() + err.size(), 200u) << out << err;
        }
    }
}
