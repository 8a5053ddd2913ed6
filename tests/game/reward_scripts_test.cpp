// The rewards driven end to end: the real binary plays the reward_*.replay
// scripts on seeded stores (and a set clock), with the desktop build's
// simulated videos; the store it leaves and its dump say what happened.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/prefs.h"
#include "goals/sign_panel_ui.h"
#include "support/game_run.h"

using namespace testsupport;

namespace {
// Plays one reward script in the binary, then looks at what the run left in the save and on the
// screen. PlayScript seeds the save, runs the game, fills the caller's dump and reopens the save
// through eng::Prefs to copy values into a Store; TextAt and ActiveAt look objects up in the dump.
// Prefs is shared by the whole test process, so PlayScript closes it and switches it back to
// memory before returning.
struct Store {
    // The default stands for a key that the save does not hold. With -1 a check on a real count
    // fails when the key is absent, while Int("Diamond", 0) lets a balance that was never written
    // pass as 0.
    int Int(const std::string& k, int def = -1) const { return values.value(k, def); }
    nlohmann::json values;
    std::string lastDay;
    float autoAttack = 0.f, hpFraction = 0.f;
};

// Runs `script` for `frames` frames; the store afterwards.
Store PlayScript(const fs::path& save, const std::string& script, int frames,
                 const std::string& extra, nlohmann::json& dump,
                 const std::function<void()>& seed = {}) {
    // The dump lies beside the save folder, not in it: a save at "s" gives "s.json". Runs that
    // share a save folder write to the same dump file.
    const fs::path dumpFile = save.string() + ".json";
    GameRun run = RunGame(save,
                          "--replay " + (kScripts / script).string() + " --frames " +
                              std::to_string(frames) + " --dump " + dumpFile.string() + " " + extra,
                          seed);
    EXPECT_EQ(run.status, 0) << run.log;
    // A run can exit with 0 although a replay step had no effect, so the status alone does not
    // prove that the script played as written.
    EXPECT_EQ(run.log.find("[warning] replay"), std::string::npos) << run.log;
    dump = nlohmann::json::parse(ReadAll(dumpFile), nullptr, false);
    Store s;
    eng::Prefs::OpenFile(save.string());
    // Only keys that are present get copied, which keeps "never written" apart from "written as 0"
    // when Store::Int is asked.
    for (const char* k : {"Diamond", "SoulStone", "FlyADCount", "FlyADTimer", "SignNum",
                          "AC_ShowAD", "AC_LandingDays", "PlayerLevel"})
        if (eng::Prefs::HasKey(k)) s.values[k] = eng::Prefs::GetInt(k);
    s.lastDay = eng::Prefs::GetString("lastDay");
    s.autoAttack = eng::Prefs::GetFloat("AutoAttackTime");
    s.hpFraction = eng::Prefs::GetFloat("PercentageOfHP", -1.f);
    eng::Prefs::Close();
    eng::Prefs::UseMemory();
    return s;
}

std::string TextAt(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* e = Entry(dump, path);
    return e && e->contains("text") ? (*e)["text"].get<std::string>() : "<none>";
}
// An object missing from the dump counts as inactive.
bool ActiveAt(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* e = Entry(dump, path);
    return e && (*e)["active"].get<bool>();
}
}  // namespace

TEST(RewardScripts, AChestClaimedByVideo) {
    TempDir dir("idle-reward-chest");
    nlohmann::json dump;
    Store s = PlayScript(dir / "s", "reward_chest_video.replay", 700, "", dump,
                         [] { eng::Prefs::SetInt("FlyADTimer", 400); });
    EXPECT_EQ(s.Int("FlyADCount"), 9) << "one daily claim used";
    // The two bounds leave ten seconds for the effect to tick down between the claim and the end
    // of the run. A key that was never written reads as 0 and fails here.
    EXPECT_GT(s.autoAttack, 290.f) << "five minutes of auto-attack, counting down";
    EXPECT_LE(s.autoAttack, 300.f);
    EXPECT_EQ(s.Int("Diamond", 0), 0);
    EXPECT_EQ(s.Int("AC_ShowAD"), 1);
    EXPECT_EQ(TextAt(dump, "Canvas/rew"), "飞行宝箱");
    EXPECT_FALSE(ActiveAt(dump, "Canvas/UIPropPanel/rewardPanel"));
}

// The three steps share one save folder, so each starts from the store the step before it left,
// and their order matters: the diamonds go 10, 10, 20 and the sign-ins 1, 1, 2. The refused script
// is picked by a sign-in count of 1 together with 3 chests, which only the middle step has.
TEST(RewardScripts, ASignInClaimedPlainAndRefusedLaterThatDay) {
    TempDir dir("idle-reward-sign");
    const fs::path save = dir / "s";
    struct Step {
        const char* now;
        int diamonds, signNum, chests;
    } steps[] = {
        {"2026-12-22 20:47:15", 10, 1, 10},  // claimed; reopened: counting down
        {"2026-12-22 23:30:00", 10, 1, 3},   // later that day: refused, nothing changes
        {"2026-12-23 00:00:05", 20, 2, 10},  // after midnight: claimed again
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.now);
        nlohmann::json dump;
        // The plain claim's script; on a day already claimed, the refused one.
        const char* script = st.signNum == 1 && st.chests == 3 ? "reward_sign_refused.replay"
                                                               : "reward_sign_plain.replay";
        // The seed puts the count back to 3 before every step, even though the first claim left 10
        // in this save. Afterwards 10 means that a claim went through, and 3 that none did.
        Store s = PlayScript(save, script, 180, std::string("--now \"") + st.now + "\"", dump,
                             [] { eng::Prefs::SetInt("FlyADCount", 3); });
        EXPECT_EQ(s.Int("Diamond"), st.diamonds);
        EXPECT_EQ(s.Int("SignNum"), st.signNum);
        EXPECT_EQ(s.Int("FlyADCount"), st.chests) << "a claim fills the chest allowance";
        const nlohmann::json* button = Entry(dump, "Canvas/SignPanelUI/Card/reviceButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ((*button)["interactable"], false) << "claimed today";
        EXPECT_FALSE(ActiveAt(dump, "Canvas/SignPanelUI/Card/X5reviceButton"));
        EXPECT_TRUE(signin::ParseDateTime(s.lastDay)) << s.lastDay;
    }
}

TEST(RewardScripts, TheCountdownRunsFromTheSetClock) {
    TempDir dir("idle-reward-count");
    nlohmann::json dump;
    Store s = PlayScript(dir / "s", "reward_sign_plain.replay", 180,
                         "--now \"2026-12-22 20:47:15\"", dump);
    auto last = signin::ParseDateTime(s.lastDay);
    ASSERT_TRUE(last) << s.lastDay;
    EXPECT_EQ(last->day, 22);
    EXPECT_EQ(last->hour, 20);
    EXPECT_EQ(last->minute, 47);
    EXPECT_EQ(last->second, 17) << "opened on frame 131: two seconds after the start";
    // The sign-in is stamped 20:47:17; from there it is 12 minutes 43 seconds to 21:00 and three
    // hours more to midnight, hence 03:12:43. The text can be compared exactly because the time
    // comes from --now.
    EXPECT_EQ(TextAt(dump, "Canvas/SignPanelUI/Card/reviceButton/reviceText"), "03:12:43");
}

TEST(RewardScripts, AFiveFoldSignInByVideo) {
    TempDir dir("idle-reward-sign5");
    nlohmann::json dump;
    Store s =
        PlayScript(dir / "s", "reward_sign_video.replay", 700, "--now \"2026-12-22 09:00:00\"",
                   dump, [] { eng::Prefs::SetInt("FlyADCount", 0); });
    EXPECT_EQ(s.Int("Diamond"), 30);
    EXPECT_EQ(s.Int("SignNum"), 1);
    // The seed starts the count at 0, so the 10 found here shows that a claim by video refills the
    // chests just as a plain one does.
    EXPECT_EQ(s.Int("FlyADCount"), 10);
    EXPECT_EQ(s.Int("AC_ShowAD"), 1);
    EXPECT_EQ(s.Int("AC_LandingDays"), 1);
    EXPECT_TRUE(signin::ParseDateTime(s.lastDay)) << s.lastDay;
    EXPECT_EQ(TextAt(dump, "Canvas/rew"), "领取钻石");
}

TEST(RewardScripts, ARevivalByVideo) {
    TempDir dir("idle-reward-revive");
    nlohmann::json dump;
    Store s = PlayScript(dir / "s", "reward_revive_video.replay", 1500, "", dump, [] {
        // With almost no health left at the start, the hero falls within the run's 1500 frames and
        // the script gets its revival. The three soul stones are there so that spending one would
        // show.
        eng::Prefs::SetFloat("PercentageOfHP", 0.00001f);
        eng::Prefs::SetInt("SoulStone", 3);
    });
    EXPECT_EQ(s.Int("SoulStone"), 3) << "no soul stones spent";
    EXPECT_EQ(s.Int("PlayerLevel", 1), 1) << "no death penalty";
    EXPECT_EQ(s.Int("AC_ShowAD"), 1);
    EXPECT_FALSE(ActiveAt(dump, "Canvas/UIDiePanel"));
    EXPECT_EQ(TextAt(dump, "Canvas/rew"), "您看双倍金币");
}

TEST(RewardScripts, AClockThatIsNoRealDateIsRefused) {
    TempDir dir("idle-reward-now");
    // One value for each way to be wrong: a day that February does not have, an hour past 23, and
    // words in place of a date.
    for (const char* bad : {"2026-02-30 10:00:00", "2026-12-22 24:00:00", "tomorrow"}) {
        // The date and time are separated by a space, so the inner quotes keep them together as
        // one argument.
        GameRun run = RunGame(dir / "s", std::string("--frames 1 --now \"") + bad + "\"");
        EXPECT_EQ(run.status, 2) << bad << "\n" << run.log;
    }
}
