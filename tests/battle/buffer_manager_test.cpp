// The timed buffs and the hold-to-attack countdown: grants that add up,
// resuming after a restart, what is left in the store when a buff ends, and
// countdowns that ignore the battle switch.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/buffer_manager.h"
#include "battle/one_hold_attack_btn.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/base_data.h"
#include "frame/game_manager.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

namespace {
// Runs the buff manager and the hold button in a small hand-built scene and follows each grant
// through three places: the static SaveData value, the Prefs store and the badge on screen. A test
// may seed Prefs as a previous run, then steps once so that the behaviours start before it reads
// their instances or the screen. Countdowns lose one frame's time per step, so exact times are
// compared with an allowance of a frame or a few, while the badge texts round to whole seconds and
// hide that difference.
constexpr float kDt = 1.f / 60.f;

Text* AddLabel(Scene& s, const std::string& name, Transform* parent) {
    GameObject* go = s.CreateObjectWith<RectTransform>(name, parent);
    return go->AddComponent<Text>();
}

// A badge as the main scene builds it: hidden, child 0 an icon, child 1 the
// factor text, child 2 the time text.
GameObject* AddBadge(Scene& s, const std::string& name, Ref<Text>& timeText) {
    GameObject* panel = s.CreateObjectWith<RectTransform>(name);
    // Creation order sets the child index, so the icon has to come first although no test reads
    // it. Only the time label is handed back to the caller; the factor label is known by its place
    // as child 1.
    s.CreateObjectWith<RectTransform>("Icon", panel->transform());
    AddLabel(s, "Factor", panel->transform());
    timeText = AddLabel(s, "Time", panel->transform());
    panel->SetActive(false);
    return panel;
}

// The pieces of the main scene these behaviours talk to: the saved state,
// the game manager with its hold button and tip, and the buff badges.
void BuildBuffScene(Scene& s) {
    s.CreateObject("SavaManager")->AddComponent<SavaManager>();
    auto* gm = s.CreateObject("GameManager")->AddComponent<GameManager>();

    GameObject* tip = s.CreateObjectWith<RectTransform>("HoldAttackTip");
    AddLabel(s, "Time", tip->transform());
    tip->SetActive(false);
    GameObject* hold = s.CreateObjectWith<RectTransform>("HoldToAttackPanel");
    hold->AddComponent<OneHoldAttackBtn>()->HoldAttackTip = tip;
    hold->SetActive(false);
    // The button starts inactive, so the game manager is given it directly.
    gm->HoldToAttackPanel = hold;

    auto* bm = s.CreateObject("BufferManager")->AddComponent<BufferManager>();
    bm->killReardPanel = AddBadge(s, "killReardPanel", bm->killReaTime);
    bm->enemyAttackUpPanel = AddBadge(s, "enemyAttackUpPanel", bm->enemyAttackUpPanelTime);
    bm->autoAttackPanel = AddBadge(s, "autoAttackPanel", bm->autoAttackPanelTime);
}

// `saved` runs on the fresh store before the scene loads: the previous run.
std::function<void()> Register(std::function<void()> saved = {}) {
    // Captured by value, because the returned callable runs after the argument of this function is
    // gone.
    return [saved] {
        SceneManager::Get().Register({"BuffTest", BuildBuffScene, nullptr});
        // An empty std::function throws when called, so a test with no previous run has to skip
        // this.
        if (saved) saved();
    };
}

// The badges exist from the moment the scene is built, so this depends on Find passing over
// inactive objects: non-null means active, not merely created.
bool Shown(SceneRunner& run, const char* name) {
    return run.Find(name) != nullptr;
}
}  // namespace

TEST(BufferText, FactorsAndSecondsReadAsThePlayerExpects) {
    struct {
        float factor;
        const char* text;
    } factors[] = {{3.f, "3"}, {1.5f, "1.5"}, {2.25f, "2.25"}, {0.1f, "0.1"}, {10.f, "10"}};
    for (const auto& c : factors) EXPECT_EQ(BuffFactorText(c.factor), c.text) << c.factor;
    // Seconds round to the nearest whole number, 29.5 up and 29.49 down, and a time just below
    // zero reads 0s without a minus sign.
    struct {
        float sec;
        const char* text;
    } seconds[] = {{59.99f, "60s"}, {29.5f, "30s"}, {29.49f, "29s"}, {0.4f, "0s"}, {-0.01f, "0s"}};
    for (const auto& c : seconds) EXPECT_EQ(BuffSecondsText(c.sec), c.text) << c.sec;
}

TEST(BufferManager, GrantingAgainAddsTheTimeAndReplacesTheFactor) {
    SceneRunner run("BuffTest", Register());
    run.Step();
    BufferManager* bm = BufferManager::_instance.Get();
    ASSERT_NE(bm, nullptr);
    bm->OpenBuferr(BufferManager::KillReward, 3.f, 60.f);
    bm->OpenBuferr(BufferManager::KillReward, 3.f, 60.f);
    bm->OpenBuferr(7, 5.f, 60.f);  // no such buff
    run.Step();
    EXPECT_FLOAT_EQ(SaveData::KillReward, 3.f) << "replaced, not 9";
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SaveData::KillRewardTag), 3.f);
    // 60 + 60 = 120, less the frame already counted down. The label still reads 120s because about
    // 119.98 rounds up.
    EXPECT_NEAR(Prefs::GetFloat(SaveData::KillRewardTimeTag), 120.f, 2 * kDt);
    EXPECT_TRUE(Shown(run, "killReardPanel"));
    EXPECT_EQ(run.TextOf("killReardPanel/Factor"), "敌人掉落金币X3");
    EXPECT_EQ(run.TextOf("killReardPanel/Time"), "120s");
    // The grant with index 7 must not fall through to another buff, so both other badges stay
    // hidden.
    EXPECT_FALSE(Shown(run, "enemyAttackUpPanel"));
    EXPECT_FALSE(Shown(run, "autoAttackPanel"));

    bm->OpenBuferr(BufferManager::EnemyAttackUp, 1.5f, 10.f);
    run.Step();
    EXPECT_EQ(run.TextOf("enemyAttackUpPanel/Factor"), "敌人攻击力X1.5");
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SaveData::EnemyAttackUpTag), 1.5f);
}

TEST(BufferManager, ARestartResumesTheSavedBuffsAtOnce) {
    SceneRunner run("BuffTest", Register([] {
                        Prefs::SetFloat(SaveData::KillRewardTag, 3.f);
                        Prefs::SetFloat(SaveData::KillRewardTimeTag, 30.f);
                        // A factor saved without time: no badge, and left alone.
                        Prefs::SetFloat(SaveData::EnemyAttackUpTag, 2.f);
                        Prefs::SetFloat(SaveData::EnemyAttackUpTimeTag, 0.f);
                    }));
    run.Step();
    EXPECT_TRUE(Shown(run, "killReardPanel"));
    EXPECT_EQ(run.TextOf("killReardPanel/Factor"), "敌人掉落金币X3");
    EXPECT_EQ(run.TextOf("killReardPanel/Time"), "30s");
    EXPECT_FALSE(Shown(run, "enemyAttackUpPanel"));
    // The factor is loaded even with no time left; only the badge depends on the time.
    EXPECT_FLOAT_EQ(SaveData::EnemyAttackUp, 2.f);
    run.StepSeconds(10.f);
    EXPECT_EQ(run.TextOf("killReardPanel/Time"), "20s");
    // One frame passed in the first step and 10 s after it, so 30 has become 20 less a frame.
    EXPECT_NEAR(Prefs::GetFloat(SaveData::KillRewardTimeTag), 20.f - kDt, 0.01f);
}

TEST(BufferManager, WhatABuffLeavesBehindWhenItRunsOut) {
    struct Case {
        BufferManager::BufferEnum buff;
        const char* panel;
        const char* timeKey;
        const char* factorKey;  // nullptr: no factor
        float* factor;
    } cases[] = {
        {BufferManager::KillReward, "killReardPanel", SaveData::KillRewardTimeTag,
         SaveData::KillRewardTag, &SaveData::KillReward},
        {BufferManager::EnemyAttackUp, "enemyAttackUpPanel", SaveData::EnemyAttackUpTimeTag,
         SaveData::EnemyAttackUpTag, &SaveData::EnemyAttackUp},
        {BufferManager::AutoAttack, "autoAttackPanel", SaveData::AutoAttackTimeTag, nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SceneRunner run("BuffTest", Register());
        run.Step();
        BufferManager* bm = BufferManager::_instance.Get();
        // One second granted, then one frame and 1.05 s of stepping: the end is passed by a few
        // frames, enough to show what is left once a buff is over.
        bm->OpenBuferr(c.buff, 2.f, 1.f);
        run.Step();
        EXPECT_TRUE(Shown(run, c.panel)) << c.panel;
        // The auto-attack flag follows its own buff alone; a running coin or enemy buff must not
        // set it.
        EXPECT_EQ(bm->GetAutoAttackBool(), c.buff == BufferManager::AutoAttack) << c.panel;
        run.StepSeconds(1.05f);
        EXPECT_FALSE(Shown(run, c.panel)) << c.panel;
        EXPECT_FALSE(bm->GetAutoAttackBool()) << c.panel;
        // The default of 99 makes a missing key fail the checks below, where a default of 0 would
        // look like a finished buff.
        float left = Prefs::GetFloat(c.timeKey, 99.f);
        // A buff with a factor cleans up fully: its time becomes exactly 0 and its factor goes
        // back to 1, both in memory and in the store.
        if (c.factorKey) {
            EXPECT_FLOAT_EQ(*c.factor, 1.f) << c.panel << ": later enemies and kills use 1";
            EXPECT_FLOAT_EQ(Prefs::GetFloat(c.factorKey), 1.f)
                << c.panel << ": and so does a restart";
            EXPECT_FLOAT_EQ(left, 0.f) << c.panel;
        } else {
            EXPECT_LE(left, 0.f) << "auto attack keeps where it landed";
            // The last frame can overshoot zero by at most one frame, and that small negative rest
            // stays in the store.
            EXPECT_GT(left, -kDt - 1e-4f);
            bm->OpenBuferr(c.buff, 1.f, 5.f);
            // Checked before any step: the grant itself turns auto attack on, without waiting for
            // the next update.
            EXPECT_TRUE(bm->GetAutoAttackBool());
            run.Step();
            // The new 5 s are added to the rest, not set in its place: a rest of -0.01 gives 4.99,
            // less the one frame stepped since.
            EXPECT_NEAR(Prefs::GetFloat(c.timeKey), left + 5.f - kDt, 1e-4f) << "added to it";
            EXPECT_TRUE(Shown(run, c.panel));
        }
    }
}

TEST(BufferManager, EveryCountdownRunsWhileTheBattleIsPaused) {
    SceneRunner run("BuffTest",
                    Register([] { Prefs::SetFloat(SaveData::HoldToAttackTimeTag, 50.f); }));
    run.Step();
    // Switched off after the first step, so the hold time loaded from the store is already
    // counting when the battle stops.
    BaseData::isFight = false;
    BufferManager* bm = BufferManager::_instance.Get();
    bm->OpenBuferr(BufferManager::KillReward, 3.f, 60.f);
    bm->OpenBuferr(BufferManager::EnemyAttackUp, 2.f, 60.f);
    bm->OpenBuferr(BufferManager::AutoAttack, 1.f, 60.f);
    run.StepSeconds(5.f);
    for (const char* key :
         {SaveData::KillRewardTimeTag, SaveData::EnemyAttackUpTimeTag, SaveData::AutoAttackTimeTag})
        EXPECT_NEAR(Prefs::GetFloat(key), 55.f, 0.05f) << key;
    // This time was loaded at 50 and not granted at 60, so the same 5 s leave 45.
    EXPECT_NEAR(Prefs::GetFloat(SaveData::HoldToAttackTimeTag), 45.f, 0.05f);
    // The switch is static and is not tied to this scene, so it is turned back on before the test
    // ends.
    BaseData::isFight = true;
}

TEST(OneHoldAttackBtn, RunsOutWhileHeldHidesAndStopsTheHoldAttack) {
    SceneRunner run("BuffTest",
                    Register([] { Prefs::SetFloat(SaveData::HoldToAttackTimeTag, 3.2f); }));
    run.Step();
    ASSERT_TRUE(Shown(run, "HoldToAttackPanel")) << "time left at start shows the button";
    EXPECT_TRUE(Shown(run, "HoldAttackTip"));
    GameManager* gm = GameManager::_instance.Get();
    // Set by hand in place of a press. Nothing here clears it again, so the false expected below
    // has to come from the countdown running out.
    gm->isHoldToAttack = true;  // the finger stays on the button throughout
    run.StepSeconds(1.f);
    EXPECT_EQ(run.TextOf("HoldAttackTip/Time"), "2s");
    EXPECT_NEAR(Prefs::GetFloat(SaveData::HoldToAttackTimeTag), 2.2f - kDt, 0.01f);
    // 1 + 2.25 s and the first frame add up to just over the saved 3.2 s, so the time ends within
    // this stretch.
    run.StepSeconds(2.25f);
    EXPECT_FALSE(Shown(run, "HoldToAttackPanel"));
    EXPECT_FALSE(Shown(run, "HoldAttackTip"));
    EXPECT_FALSE(gm->isHoldToAttack);
    // Unlike auto attack, the hold time ends at exactly 0, in memory and in the store, so time
    // bought later starts from a clean zero.
    EXPECT_FLOAT_EQ(SaveData::HoldToAttackTime, 0.f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SaveData::HoldToAttackTimeTag), 0.f);

    gm->AddHoldToAttackTime(10);  // bought again: shown and counting from 10
    run.StepSeconds(1.f);
    EXPECT_TRUE(Shown(run, "HoldAttackTip"));
    EXPECT_EQ(run.TextOf("HoldAttackTip/Time"), "9s");
}
