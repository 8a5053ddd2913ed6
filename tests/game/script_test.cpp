// The main scene driven end to end by the replay scripts in
// tests/game/scripts: the real binary plays a script by the objects' names,
// its dump tells what the player would see, a script naming a missing control
// fails the run, and a recorded session replays to the same dump.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/prefs.h"
#include "scenes/scenes.h"
#include "support/game_run.h"
#include "support/scene_runner.h"

using testsupport::SceneRunner;
namespace fs = std::filesystem;

using namespace testsupport;

// Drives the main scene with replay scripts in two ways. RunGame starts the real binary, and the
// tests read its exit status, log, dump and recordings; SceneRunner plays a script inside the test
// process, where prefs and texts can be asked for directly. Script lines carry frame numbers, so
// the number of frames a run is given decides how much of its script takes effect. Each run of the
// binary has its own save folder, so no run starts from another's progress.
TEST(GameScripts, TheBinaryPlaysAScriptByNameAndDumpsTheScene) {
    struct Case {
        const char* script;
        int frames;
        int status;
        const char* logged;  // a line the run must log; nullptr: no script warning or error
    } cases[] = {
        {"manual_archive.replay", 150, 0, nullptr},
        {"missing_control.replay", 150, 3,
         "missing_control.replay line 3 (frame 130): click \"OpenUINoSuchPanel\": no active object "
         "has that name "
         "or path"},
    };
    TempDir dir("idle-scripts");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fs::path dump = dir / (std::string(c.script) + ".json");
        GameRun run =
            RunGame(dir / c.script, "--replay " + (kScripts / c.script).string() + " --frames " +
                                        std::to_string(c.frames) + " --dump " + dump.string());
        EXPECT_EQ(run.status, c.status) << run.log;
        if (c.logged) {
            EXPECT_NE(run.log.find(c.logged), std::string::npos) << run.log;
        } else {
            EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
            EXPECT_EQ(run.log.find("[warning] replay"), std::string::npos) << run.log;
        }

        // Either way the save button was pressed by name: its tip is on screen.
        auto j = nlohmann::json::parse(ReadAll(dump));
        EXPECT_EQ(j["scene"], "Game");
        // The missing control is reported at frame 130, yet that run still goes on to frame 150
        // and writes its dump. The failure shows in the log and in exit status 3, not in a shorter
        // run.
        EXPECT_EQ(j["frame"], c.frames);
        const nlohmann::json* tip = Entry(j, "Canvas/BGTip(Clone)/Frame");
        // This has to stop the test, because the lines below read through the pointer.
        ASSERT_NE(tip, nullptr) << "no tip in the dump";
        EXPECT_EQ((*tip)["text"], "手动存档成功");
        EXPECT_EQ((*tip)["active"], true);
        const nlohmann::json* button = Entry(j, "Canvas/basePanel/ManualArchive");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ((*button)["interactable"], true);
        EXPECT_EQ((*button)["sprite"], "UI/button_green");
    }
}

// The recordings form a chain: the script is recorded as plain mouse positions, that file is
// played and recorded again with taps by name, and the named file is played last. Each run must
// succeed before the next can use its output.
TEST(GameScripts, ARecordedSessionReplaysToTheSameDump) {
    TempDir dir("idle-rerun");
    const std::string frames = " --frames 150";
    const fs::path script = kScripts / "manual_archive.replay";
    GameRun first = RunGame(dir / "s1", "--replay " + script.string() + frames + " --dump " +
                                            (dir / "first.json").string() + " --record " +
                                            (dir / "plain.replay").string());
    ASSERT_EQ(first.status, 0) << first.log;
    // Recorded again from the plain recording, this time naming the taps.
    GameRun plain =
        RunGame(dir / "s2", "--replay " + (dir / "plain.replay").string() + frames + " --dump " +
                                (dir / "plain.json").string() + " --record-clicks --record " +
                                (dir / "named.replay").string());
    ASSERT_EQ(plain.status, 0) << plain.log;
    GameRun named = RunGame(dir / "s3", "--replay " + (dir / "named.replay").string() + frames +
                                            " --dump " + (dir / "named.json").string());
    ASSERT_EQ(named.status, 0) << named.log;

    EXPECT_NE(ReadAll(dir / "plain.replay").find("130 down "), std::string::npos)
        << "positional as recorded";
    // The newlines on both sides make this match a whole line, so a longer frame number or object
    // name would not pass.
    EXPECT_NE(ReadAll(dir / "named.replay").find("\n130 click ManualArchive\n"), std::string::npos)
        << ReadAll(dir / "named.replay");
    const std::string want = ReadAll(dir / "first.json");
    // If no dump had been written, three empty texts would agree, so the first must have content
    // before the others are compared with it. The comparison is on the text itself, not on parsed
    // values.
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(ReadAll(dir / "plain.json"), want);
    EXPECT_EQ(ReadAll(dir / "named.json"), want);
}

TEST(GameScripts, TheSaveButtonScriptSavesTheProgress) {
    const std::string script = ReadAll(kScripts / "manual_archive.replay");
    {
        // The block ends this runner before the second one starts, so the full run below gets a
        // scene of its own.
        SceneRunner before("Game", scenes::RegisterAll);
        // The script presses the button on frame 130, so 129 frames stop just short of it and 140
        // take it in.
        EXPECT_EQ(before.Play(script, 129), 0) << "cut short before the press";
        // Without this check, the keys found below could have been written by the scene on its own
        // rather than by the button.
        EXPECT_FALSE(eng::Prefs::HasKey("PlayerLevel"));
    }
    SceneRunner run("Game", scenes::RegisterAll);
    EXPECT_EQ(run.Play(script, 140), 0);
    for (const char* key : {"PlayerLevel", "Coin", "Diamond", "SoulStone", "HpRestore"})
        EXPECT_TRUE(eng::Prefs::HasKey(key)) << key;
    EXPECT_EQ(run.TextOf("Canvas/BGTip(Clone)/Frame"), "手动存档成功");
}

TEST(GameScripts, AScriptOpensAndClosesThePanelOfTrainingByName) {
    TempDir dir("idle-training");
    const fs::path dump = dir / "out.json";
    GameRun run = RunGame(dir / "s", "--replay " + (kScripts / "training_panel.replay").string() +
                                         " --frames 150 --dump " + dump.string());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("[warning] replay"), std::string::npos) << run.log;
    auto j = nlohmann::json::parse(ReadAll(dump));
    const nlohmann::json* panel = Entry(j, "Canvas/UIExperiencePanel");
    // A closed panel is still listed in the dump with "active" false, so a null here means that
    // the object does not exist, not that it is shut.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((*panel)["active"], false) << "closed again";
    const nlohmann::json* reward = Entry(j, "Canvas/UIExperiencePanel/Card/rewardText");
    ASSERT_NE(reward, nullptr);
    // A panel that never opened would look closed as well. This text, written on opening and kept
    // after closing, shows that the script did open it.
    EXPECT_EQ((*reward)["text"], "当前等级 1，需达到 69 级才能历练") << "written when it opened";
}
