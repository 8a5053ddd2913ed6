// The goals end to end: the real binary plays the goal_*.replay scripts on
// seeded stores and a data root whose settings hold test codes and a test
// key; the store and the dump must show what a player would get.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/prefs.h"
#include "goals/redeem_codes.h"
#include "support/game_run.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {
// The shipped tables, and settings with test codes (hashed as the tool does).
void TestDataRoot(const fs::path& root) {
    fs::create_directories(root / "settings");
    // The tables are linked, but settings is a real directory of copies, because two of its files
    // are overwritten below and the source tree must stay as it is.
    fs::create_directory_symlink(IDLE_SOURCE_DIR "/data/CsvLoad", root / "CsvLoad");
    // The other panels' settings as shipped; the goals' own are replaced below.
    for (const auto& f : fs::directory_iterator(IDLE_SOURCE_DIR "/data/settings"))
        fs::copy_file(f.path(), root / "settings" / f.path().filename());
    // Only the salt and the hash go into the file, so the game has to hash what the player types
    // in order to find a match.
    auto entry = [](const char* code, const char* salt) {
        goals::CodeHash h = goals::MakeCodeHash(code, salt);
        return nlohmann::json{{"salt", h.salt}, {"hash", h.hash}};
    };
    nlohmann::json codes = {{"DiamondCode", {entry("GIFT-TEST-22", "a0a1a2a3")}},
                            {"QunDiamondCode", {entry("GIFT-TEST-222", "b0b1b2b3")}},
                            {"MysteryCode", {entry("CROWN-TEST", "c0c1c2c3")}},
                            {"headId", {3}}};
    // Opening the file empties the shipped copy. The stream is a temporary, closed at the end of
    // the statement, so the file is complete before the game starts.
    std::ofstream(root / "settings/redeem_codes.json") << codes.dump();
    std::ofstream(root / "settings/decrypt_key.json")
        << R"({"keyValue":"Qb7yZk2LmN4pR8sT1vW3xY5aC6dE9fGh"})";
}

struct Played {
    GameRun run;
    nlohmann::json dump;
};

Played Play(const TempDir& dir, const std::string& script, int frames,
            const std::function<void()>& seed = {}) {
    // The dump and the store are named after the script, inside the test's own directory; StoreInt
    // finds the store again by the same name.
    const fs::path dumpFile = dir / (script + ".json");
    Played p;
    p.run =
        RunGame(dir / script,
                "--data " + (dir / "data").string() + " --replay " + (kScripts / script).string() +
                    " --frames " + std::to_string(frames) + " --dump " + dumpFile.string(),
                seed);
    // Parsing without exceptions turns an absent or broken dump into a discarded value, so a
    // crashed run reaches the test's status check, which prints the log.
    p.dump = nlohmann::json::parse(ReadAll(dumpFile), nullptr, false);
    return p;
}

// The run's store, read after it ended.
int StoreInt(const TempDir& dir, const std::string& script, const std::string& key) {
    eng::Prefs::OpenFile((dir / script).string());
    // The default of -1 tells a key that was not written from one stored as 0.
    const int v = eng::Prefs::GetInt(key, -1);
    eng::Prefs::Close();
    eng::Prefs::UseMemory();
    return v;
}

std::string Field(const nlohmann::json& dump, const std::string& path, const char* field) {
    const nlohmann::json* e = Entry(dump, path);
    // The marker keeps a missing object or field apart from an empty text. Only string fields can
    // be read this way, so the active flag is read directly from the entry.
    return e && e->contains(field) ? (*e)[field].get<std::string>() : "<none>";
}
}  // namespace

class GoalScripts : public ::testing::Test {
protected:
    void SetUp() override { TestDataRoot(dir / "data"); }
    TempDir dir{"idle-goal-scripts"};
};

TEST_F(GoalScripts, AnAchievementClaimed) {
    // The seed is exactly the 25 that the progress text expects as its goal. It holds no diamonds,
    // so the 15 below are the reward alone.
    Played p = Play(dir, "goal_achievement_claim.replay", 170,
                    [] { eng::Prefs::SetInt("AC_BeatDeveloper", 25); });
    ASSERT_EQ(p.run.status, 0) << p.run.log;
    EXPECT_EQ(StoreInt(dir, "goal_achievement_claim.replay", "Diamond"), 15);
    EXPECT_EQ(StoreInt(dir, "goal_achievement_claim.replay", "AC_AChieMent13"), 1);
    const std::string entry = "Canvas/UIAchievement/Card/pageObjs1/Achievements13";
    EXPECT_EQ(Field(p.dump, entry + "/Reward/Text", "text"), "已领取");
    EXPECT_EQ(Field(p.dump, entry + "/Progress", "text"), "(25/25)");
    EXPECT_EQ(Field(p.dump, "Canvas/UIAchievement/Card/page", "text"), "2/3");
    EXPECT_EQ(Field(p.dump, "Canvas/BGTip(Clone)/Frame", "text"), "成就领取，钻石+15");
    EXPECT_EQ(Field(p.dump, "Canvas/basePanel/UICoinPanel/UI_Diamond", "text"), "15");
}

TEST_F(GoalScripts, ADiamondCodeTypedAndRedeemed) {
    Played p = Play(dir, "goal_diamond_code.replay", 500);
    ASSERT_EQ(p.run.status, 0) << p.run.log;
    // Nothing is seeded here, so the whole balance comes from the code, and CDKDia0 records that
    // the first entry of the list has been used.
    EXPECT_EQ(StoreInt(dir, "goal_diamond_code.replay", "Diamond"), 22);
    EXPECT_EQ(StoreInt(dir, "goal_diamond_code.replay", "CDKDia0"), 1);
    EXPECT_EQ(Field(p.dump, "Canvas/basePanel/UICoinPanel/UI_Diamond", "text"), "22");
    EXPECT_EQ(Entry(p.dump, "Canvas/UIUserPanel")->at("active"), false);
    // This text is also the beginning of the longer test code, so the search would notice either
    // of them in the log.
    EXPECT_EQ(p.run.log.find("GIFT-TEST-22"), std::string::npos) << "the code was logged";
}

TEST_F(GoalScripts, AMysteryCodeConfirmed) {
    Played p = Play(dir, "goal_mystery_code.replay", 500);
    ASSERT_EQ(p.run.status, 0) << p.run.log;
    // The 3 is the headId entry that TestDataRoot wrote at the same position as the mystery code.
    // The two lists have to stay in step.
    EXPECT_EQ(StoreInt(dir, "goal_mystery_code.replay", "headID"), 3);
    EXPECT_EQ(StoreInt(dir, "goal_mystery_code.replay", "CDKSP0"), 1);
    EXPECT_EQ(Field(p.dump, "Canvas/basePanel/ItemSlots/Head/Icon", "sprite"),
              "HeadAnim/HeadSprites/KingsCrown");
    EXPECT_EQ(Field(p.dump, "Canvas/UIUserPanel/Card/WeaponShowPanel/WeaponName", "text"),
              "王者之冠");
}

TEST_F(GoalScripts, ADecryptedText) {
    Played p = Play(dir, "goal_decrypt.replay", 160);
    ASSERT_EQ(p.run.status, 0) << p.run.log;
    EXPECT_EQ(Field(p.dump, "Canvas/UIUserPanel/Card/NPanel/valueDense/Text", "text"),
              "勇者的宝藏在城堡地下");
    // The text searched for must equal the key written by TestDataRoot; if only one of them
    // changes, this check passes without testing anything.
    EXPECT_EQ(p.run.log.find("Qb7yZk2LmN4pR8sT1vW3xY5aC6dE9fGh"), std::string::npos)
        << "the key was logged";
}
