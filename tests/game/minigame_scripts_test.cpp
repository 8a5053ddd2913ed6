// Both mini-games played through the real binary with the mouse as the
// finger: each runs to its end, goes back to "Game" through the loading
// scene, and the main screen shows what was won.

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "support/game_run.h"

using namespace testsupport;

namespace {
// Starts the binary once for each mini-game scene, with a fixed seed and a save folder of its own,
// and judges the run by its exit status, log and scene dump. Play builds the shell command, waits
// for it and gathers the three results in a Played; Shown then reads a number off the dumped
// screen. The log tells which scenes became active along the way, while the dump holds only the
// state at the end.
struct Played {
    int status = -1;
    std::string log;
    nlohmann::json dump;
};

Played Play(const std::string& scene, const std::string& script, const TempDir& dir) {
    const fs::path log = dir / "log.txt", dump = dir / "dump.json";
    const std::string cmd =
        std::string(IDLE_BINARY_DIR "/idle-battle --headless --seed 1 --scene ") + scene +
        " --save " + (dir / "save").string() + " --replay " + (kScripts / script).string() +
        " --frames 3000 --dump " + dump.string() + " 2>" + log.string();
    Played p;
    p.status = std::system(cmd.c_str());
    p.log = ReadAll(log);
    // With exceptions off, a missing or broken dump parses to a discarded value, which the test
    // must rule out before it reads a key.
    p.dump = nlohmann::json::parse(ReadAll(dump), nullptr, false);
    return p;
}

int Shown(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* e = Entry(dump, path);
    // -1 means no such object or no text on it, so a check for more than 0 fails on it just as on
    // a shown 0.
    return e && e->contains("text") ? std::stoi((*e)["text"].get<std::string>()) : -1;
}
}  // namespace

TEST(MiniGameScripts, BothGamesPlayToTheirEndAndReturnToTheBattleRicher) {
    struct Case {
        const char* scene;
        const char* script;
    } cases[] = {{"GameTans", "minigame_shooting.replay"},
                 {"L2_GameTans", "minigame_collecting.replay"}};
    for (const Case& c : cases) {
        TempDir dir(std::string("minigame_") + c.scene);
        Played p = Play(c.scene, c.script, dir);
        ASSERT_EQ(p.status, 0) << c.scene << "\n" << p.log;
        const std::string back = "scene \"Game\" active";
        EXPECT_NE(p.log.find("scene \"Load\" active"), std::string::npos) << c.scene << "\n"
                                                                          << p.log;
        EXPECT_NE(p.log.find(back), std::string::npos) << c.scene << "\n" << p.log;
        ASSERT_FALSE(p.dump.is_discarded()) << c.scene;
        EXPECT_EQ(p.dump["scene"], "Game") << c.scene;
        EXPECT_GT(Shown(p.dump, "Canvas/basePanel/UICoinPanel/UI_Coin"), 0) << c.scene;
        EXPECT_GT(Shown(p.dump, "Canvas/basePanel/UICoinPanel/UI_Diamond"), 0) << c.scene;
    }
}
