// The lifetime statistics: each report counts in its own key, the store
// follows at once, and nothing the game does to progress (death, training,
// the scene starting over) takes a count back.

#include "frame/lifetime_stats.h"

#include <gtest/gtest.h>

#include <climits>

#include "battle/pp_controller.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "frame/game_events.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "frame/saved_fields.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::DieInBattle;
using testsupport::Hero;
using testsupport::MainScene;
using testsupport::SceneRunner;
using S = SaveData;

namespace {
// Every statistic back to 0, in the store too.
void ZeroStats() {
    // Picks the statistics by key prefix, so a new one is covered as soon as it is in the field
    // list. Its field must be an int: std::get throws for any other type. Write takes the field
    // itself, which keeps the static value and the store in step.
    for (const SavedField& f : saved::Fields())
        if (std::string_view(f.key).starts_with("Stat"))
            SavaManager::Write(*std::get<int*>(f.field), 0);
}
}  // namespace

TEST(LifetimeStats, EachReportCountsInItsOwnKey) {
    // Comes before ZeroStats so that the zeros go to memory and not to a save file.
    Prefs::UseMemory();
    // No scene runs in this test, so the link from reports to statistics is made by hand, before
    // the first report.
    stats::Connect();
    ZeroStats();
    struct Case {
        GameEvent event;
        int amount;
        // Points at the static field itself, so the loop reads its current value after each
        // report.
        int* field;
        const char* key;
    };
    const Case cases[] = {
        {GameEvent::EnemyKilled, 1, &S::StatKills, "StatKills"},
        {GameEvent::DeveloperKilled, 1, &S::StatDeveloperKills, "StatDeveloperKills"},
        {GameEvent::HeroFell, 1, &S::StatDeaths, "StatDeaths"},
        {GameEvent::CoinEarned, 250, &S::StatCoinEarned, "StatCoinEarned"},
        {GameEvent::CoinSpent, 90, &S::StatCoinSpent, "StatCoinSpent"},
        {GameEvent::DiamondSpent, 10, &S::StatDiamondSpent, "StatDiamondSpent"},
        {GameEvent::SoulStoneEarned, 3, &S::StatSoulStoneEarned, "StatSoulStoneEarned"},
        {GameEvent::GearWornOut, 1, &S::StatGearWornOut, "StatGearWornOut"},
        {GameEvent::PetLost, 1, &S::StatPetsLost, "StatPetsLost"},
        {GameEvent::DrawLost, 1, &S::StatDrawLosses, "StatDrawLosses"},
        {GameEvent::SignedIn, 1, &S::StatSignInDays, "StatSignInDays"},
        {GameEvent::SecondFought, 1, &S::StatSecondsFought, "StatSecondsFought"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Reported twice so that overwriting would show: 250 twice must give 500, not 250. A
        // report that also counted in a later row's field would make that row fail.
        GameEvents::Report(c.event, c.amount);
        GameEvents::Report(c.event, c.amount);
        EXPECT_EQ(*c.field, 2 * c.amount);
        EXPECT_EQ(Prefs::GetInt(c.key), 2 * c.amount) << "written at once";
    }
    EXPECT_EQ(S::StatRevivals, 0) << "no report touched it";

    GameEvents::Report(GameEvent::CoinEarned, -40);
    EXPECT_EQ(S::StatCoinEarned, 500) << "a negative amount counts nothing";
    // 500 + INT_MAX does not fit in an int, so the sum has to stop at the limit instead of
    // wrapping to a negative number.
    GameEvents::Report(GameEvent::CoinEarned, INT_MAX);
    EXPECT_EQ(S::StatCoinEarned, INT_MAX) << "held at the limit";

    // This amount is a level, not an increase: the highest one stays, so 31 after 40 changes
    // nothing.
    for (int level : {12, 40, 31}) GameEvents::Report(GameEvent::LevelReached, level);
    EXPECT_EQ(S::StatHighestLevel, 40);

    // A mini-game's pay is the coins earned from its start to its end.
    const int pays[] = {120, 300, 80};
    for (int pay : pays) {
        // The coin total already stands at INT_MAX and cannot grow, so the pay has to come from
        // the reported amounts; the difference between two totals would be 0. Each pay arrives in
        // two halves, such as 150 + 150 = 300, and the later 80 must not replace that best.
        GameEvents::Report(GameEvent::MiniGameStarted);
        GameEvents::Report(GameEvent::CoinEarned, pay / 2);
        GameEvents::Report(GameEvent::CoinEarned, pay - pay / 2);
        GameEvents::Report(GameEvent::MiniGameEnded);
    }
    GameEvents::Report(GameEvent::CoinEarned, 5000);  // after the game: not its pay
    EXPECT_EQ(S::StatMiniGames, 3);
    EXPECT_EQ(S::StatMiniGameBestPay, 300);
    // The fields are static and outlive this test, so they are cleared for the next one.
    ZeroStats();
    Prefs::UseMemory();
}

TEST(LifetimeStats, CountsSurviveDeathTrainingAndTheSceneStartingOver) {
    auto run = MainScene([] {
        Prefs::SetInt("StatKills", 7);
        Prefs::SetInt("SoulStone", 5);
        Prefs::SetInt("PlayerLevel", 80);
    });
    // The first death is answered with a revival and the second by giving up, so both ways out are
    // counted in one run.
    DieInBattle(*run);
    EXPECT_EQ(S::StatDeaths, 1);
    run->Step();
    ASSERT_TRUE(run->Click("reliveBtn2"));
    run->Step(2);
    EXPECT_EQ(S::StatRevivals, 1);
    // 2 of the 5 stones set at the start. The statistic holds what was spent, not what is left.
    EXPECT_EQ(S::StatSoulStoneSpent, 2) << "the revival's soul stones";

    DieInBattle(*run);
    run->Step();
    ASSERT_TRUE(run->Click("giveUp"));
    run->Step(2);
    // The level began at 80 and has lost 10 over both deaths.
    EXPECT_EQ(S::Level, 70) << "the death penalty ran";
    EXPECT_EQ(S::StatDeaths, 2);
    // Training sets the level back to 1 and pays soul stones, the largest loss of progress in this
    // test; the counts must come through it.
    Hero(*run)->LevelExperience();
    run->Step(2);
    EXPECT_EQ(S::Level, 1) << "trained";
    EXPECT_EQ(S::StatTrainings, 1);
    EXPECT_EQ(S::StatSoulStoneEarned, 3);
    // At least 7, not exactly: the hero may kill enemies while the scene runs.
    EXPECT_GE(S::StatKills, 7) << "kept through death and training";

    // The main scene loads the record again from the store.
    const int kills = S::StatKills;
    SceneManager::Get().LoadScene("Game");
    run->Step(2);
    EXPECT_EQ(S::StatKills, kills);
    EXPECT_EQ(S::StatDeaths, 2);
    EXPECT_EQ(S::StatTrainings, 1);
}
