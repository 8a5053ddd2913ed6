// Bad replay lines and unwritable outputs through the real binary: each gets
// its own clear outcome (exit status and one log line), never a silent run.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/game_run.h"

using testsupport::GameRun;
using testsupport::RunGame;
using testsupport::TempDir;

TEST(ReplayRun, BadLinesAndOutputsGetTheirOwnOutcome) {
    struct Case {
        const char* name;
        const char* script;  // the replay's text, or "" for none
        const char* args;    // more arguments; {dir} is the test's folder
        int status;
        const char* logged;
    };
    const Case cases[] = {
        {"a misspelt key", "3 key Retrun down\n", "", 2, "line 1: \"Retrun\" is no key name"},
        {"text with no field focused", "3 text abc\n", "", 0,
         "text \"abc\" typed with no text field focused"},
        {"a dump nobody can write", "", "--dump {dir}/missing/scene.json", 4,
         "dump {dir}/missing/scene.json: cannot be written"},
        {"a recording nobody can write", "", "--record {dir}/missing/input.replay", 4,
         "record {dir}/missing/input.replay: cannot be written"},
        {"a frame count that is no number", "", "--frames abc", 2,
         "expected a whole number of frames, 0 or more, got \"abc\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("idle-replay-run");
        auto expand = [&](std::string s) {
            for (size_t at; (at = s.find("{dir}")) != std::string::npos;)
                s.replace(at, 5, dir.path().string());
            return s;
        };
        std::string args = expand(c.args);
        if (args.find("--frames") == std::string::npos) args += " --frames 10";
        if (*c.script) {
            std::ofstream(dir / "input.replay") << c.script;
            args += " --replay " + (dir / "input.replay").string();
        }
        GameRun run = RunGame(dir / "save", args);
        EXPECT_EQ(run.status, c.status) << run.log;
        EXPECT_NE(run.log.find(expand(c.logged)), std::string::npos) << run.log;
    }
}

// A position far off screen is recorded as the whole number it is; the formatter once cast it
// to int, which is undefined for it.
TEST(ReplayRun, AFarPositionIsRecordedAsWritten) {
    TempDir dir("idle-replay-run");
    std::ofstream(dir / "input.replay") << "5 down 10 10\n6 move 9999991273 60\n7 up 10 10\n";
    GameRun run = RunGame(dir / "save", "--frames 10 --replay " + (dir / "input.replay").string() +
                                            " --record " + (dir / "out.replay").string());
    ASSERT_EQ(run.status, 0) << run.log;
    const std::string recorded = testsupport::ReadAll(dir / "out.replay");
    EXPECT_NE(recorded.find("6 move 9999990784 60\n"), std::string::npos) << recorded;
}
