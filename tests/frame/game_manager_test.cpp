// The main scene's hub: tips, the battle switch, potions and hold time.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/prefs/quota_vfs.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/base_data.h"
#include "frame/game_manager.h"
#include "frame/save_data.h"
#include "frame/ui_load_scrren.h"
#include "scenes/scenes.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

namespace {
// Runs the real scenes frame by frame and checks what the player would notice: tips, the battle
// switch, saved grants and the way from one scene to the next. Tips finds the live tip objects by
// name, and TipTexts reads their wording, so the tests need no access to the manager's own
// records. GameManager and UILoadScrren are reached through their _instance handles once a scene
// is running. BaseData, SaveData and Prefs are shared by the whole process, so several tests put
// back what they changed before they end.
std::vector<GameObject*> Tips(SceneRunner& run) {
    std::vector<GameObject*> out;
    run.scene().ForEachObject([&](GameObject* g) {
        if (g->name == "BGTip(Clone)" && !g->IsDestroying()) out.push_back(g);
    });
    return out;
}

// Relies on the tip's structure: its first child carries the Text. An empty result means no tip is
// showing.
std::vector<std::string> TipTexts(SceneRunner& run) {
    std::vector<std::string> texts;
    for (GameObject* tip : Tips(run))
        texts.push_back(tip->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text);
    return texts;
}
}  // namespace

TEST(GameManagerTips, TwoTipsInOneFrameBothFloatToTheSameSpotAndExpireOnTheirOwnTime) {
    SceneRunner run("Game", scenes::RegisterAll);
    run.Step();
    GameManager* gm = GameManager::_instance.Get();
    ASSERT_NE(gm, nullptr);
    gm->TipShow("金币不足", 1.5f);
    gm->TipShow("玩家血量恢复", Color::Bytes(103, 236, 193, 128), 3.f);
    auto tips = Tips(run);
    ASSERT_EQ(tips.size(), 2u);
    // The first child is the part that moves and carries the text and the outline, so position and
    // colour are read there and not on the tip's root.
    auto* frameA = static_cast<RectTransform*>(tips[0]->transform()->GetChild(0));
    auto* frameB = static_cast<RectTransform*>(tips[1]->transform()->GetChild(0));
    EXPECT_EQ(frameA->gameObject()->GetComponent<Text>()->text, "金币不足");
    Outline* outlineB = frameB->gameObject()->GetComponent<Outline>();
    EXPECT_NEAR(outlineB->effectColor.g, 236 / 255.f, 1e-4f)
        << "the coloured tip's outline starts in its colour";
    // Once the first tip expires its objects are gone, so frameA must not be used from here on;
    // frameB stays valid until its own 3 s are over.
    run.StepSeconds(1.5f);
    run.Step();
    EXPECT_EQ(Tips(run).size(), 1u) << "the 1.5 s tip is gone, the 3 s one stays";
    EXPECT_NEAR(frameB->anchoredPosition().y, 130.f, 30.f);
    EXPECT_LT(outlineB->effectColor.a, 0.5f);
    // 1.5 s and this 1.6 s make 3.1 s, just past the second tip's time.
    run.StepSeconds(1.6f);
    EXPECT_TRUE(Tips(run).empty());
}

TEST(GameManagerTips, ATipStaysReadableAndClearOfTheBuffBadgesForMostOfItsTime) {
    SceneRunner run("Game", [] {
        scenes::RegisterAll();
        // Set in the setup function so that the scene finds the buffs already running when it
        // starts. The times are far longer than the 1.5 s tip, so no badge disappears while it is
        // being compared.
        Prefs::SetFloat("AutoAttackTime", 600.f);
        Prefs::SetFloat("KillRewardTime", 50.f);
        Prefs::SetFloat("KillReward", 3.f);
        Prefs::SetFloat("EnemyAttackUpTime", 40.f);
        Prefs::SetFloat("EnemyAttackUp", 2.f);
    });
    run.Step();
    std::vector<Rect> badges;
    for (const char* name : {"killReardPanel", "enemyAttackUpPanel", "autoAttackPanel"}) {
        GameObject* b = run.Find(name);
        ASSERT_NE(b, nullptr) << name << " shown while its buff runs";
        badges.push_back(static_cast<RectTransform*>(b->transform())->CanvasRect());
    }
    GameManager::_instance.Get()->TipShow("金币不足", 1.5f);
    // Valid only while the tip lives. The last sample is at frame 81, before the tip ends at frame
    // 90.
    auto* frame = static_cast<RectTransform*>(Tips(run)[0]->transform()->GetChild(0));
    Text* text = frame->gameObject()->GetComponent<Text>();
    // 90 frames: sample every 9th up to the last.
    for (int f = 9; f < 90; f += 9) {
        run.Step(9);
        // Read again at every sample because the tip moves. Two rects overlap only if their spans
        // cross in both x and y; edges that merely touch do not count.
        const Rect tip = frame->CanvasRect();
        for (const Rect& b : badges)
            EXPECT_FALSE(tip.x < b.x + b.w && b.x < tip.x + tip.w && tip.y < b.y + b.h &&
                         b.y < tip.y + tip.h)
                << "frame " << f << ": the tip lies over a buff badge";
        // 54 of 90 frames is 60 % of the tip's time; after that it may fade freely.
        if (f <= 54) {
            EXPECT_GE(text->color.a, 0.75f) << "frame " << f << ": faded too early";
        }
    }
}

TEST(GameManagerTips, ZeroTimeTipIsGoneAtTheEndOfItsFrameAndAFalseDelayedTipShowsNothing) {
    SceneRunner run("Game", scenes::RegisterAll);
    run.Step();
    GameManager* gm = GameManager::_instance.Get();
    // With no time to live, the tip is created and marked for destruction in the same call.
    // FindAny still sees it, while Tips leaves out objects that are being destroyed; the next step
    // removes it for good.
    gm->TipShow("瞬间", 0.f);
    EXPECT_NE(run.FindAny("BGTip(Clone)"), nullptr) << "created";
    EXPECT_TRUE(Tips(run).empty()) << "and already on its way out";
    run.Step();
    EXPECT_EQ(run.FindAny("BGTip(Clone)"), nullptr);
    // The false flag must win over the times that follow it.
    gm->TipShow("不显示", false, 1.f, 1.f);
    run.Step();
    EXPECT_TRUE(Tips(run).empty());
}

TEST(GameManagerFight, TheLatestCallWins) {
    SceneRunner run("Game", scenes::RegisterAll);
    run.StepSeconds(2.2f);  // past the fade-in
    GameManager* gm = GameManager::_instance.Get();
    EXPECT_TRUE(BaseData::isFight);
    // Two ends and one open: a counter would still have one end outstanding and keep the battle
    // off.
    gm->FightEnd();
    gm->FightEnd();
    gm->FightOpen();
    EXPECT_TRUE(BaseData::isFight) << "a switch, not a count";
}

TEST(GameManagerGrants, PotionsMayGoNegativeAndHoldTimeIsSaved) {
    SceneRunner run("Game", scenes::RegisterAll);
    run.Step();
    GameManager* gm = GameManager::_instance.Get();
    int hooked = 0;
    // The hook must run once for each call, for a loss as well as a gain.
    gm->onHpRestoreChanged = [&] { ++hooked; };
    gm->AddHpRestore(3);
    // 3 - 4 = -1: the amount is not stopped at zero, and the store must hold the same negative
    // number as the field.
    gm->AddHpRestore(-4);
    EXPECT_EQ(SaveData::HpRestore, -1);
    EXPECT_EQ(Prefs::GetInt("HpRestore"), -1);
    EXPECT_EQ(hooked, 2);
    gm->AddHoldToAttackTime(300);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("HoldToAttackTime"), 300.f);
}

// The store only reports a full disk; the main scene's manager tells the player, once.
TEST(GameManagerTips, AFullStorageIsToldOnceWithATip) {
    SceneRunner run("Game", scenes::RegisterAll);
    run.Step();
    prefstest::TempDir dir;
    {
        prefstest::QuotaVfs quota(dir.Path());
        // Switches the running scene from the memory store to a file store, so the full disk is
        // met while the manager is already active.
        ASSERT_TRUE(Prefs::OpenFile(dir.Path()));
        // With the limit equal to what is already used, any write that needs more room fails.
        quota.SetQuotaBytes(quota.UsedBytes());  // not a byte more
        auto tipTexts = [&] { return TipTexts(run); };
        // Only the store is touched here; the tip has to appear by itself after the next step.
        Prefs::SetInt("Coin", 5);
        run.Step();
        EXPECT_EQ(tipTexts(), std::vector<std::string>{"存储空间已满，进度暂存于内存"});
        // Each round writes a different value, so every frame has something new to save. The last
        // one is 6 + 199 = 205.
        for (int frame = 0; frame < 200; ++frame) {
            Prefs::SetInt("Coin", 6 + frame);
            run.Step();
        }
        run.StepSeconds(5.f);
        EXPECT_TRUE(tipTexts().empty()) << "told once, not again";
        EXPECT_EQ(Prefs::GetInt("Coin"), 205) << "the game goes on from memory";
        // Leaves the file store before quota and dir are destroyed, so nothing writes to the
        // folder afterwards.
        Prefs::UseMemory();
    }
}

// A store that cannot be opened at start-up: the player is told once a session that nothing
// is saved, not again when the main scene comes back (after a mini-game).
TEST(GameManagerTips, AStoreThatCannotBeOpenedIsToldOnceWithATip) {
    SceneRunner run("Game", scenes::RegisterAll);
    EXPECT_TRUE(TipTexts(run).empty()) << "an in-memory store by choice says nothing";
    prefstest::TempDir dir;
    const std::string blocker = dir.File("not-a-folder");
    // An ordinary file cannot contain other files, so opening a store at a path below it has to
    // fail.
    prefstest::WriteBytes(blocker, "x");
    ASSERT_FALSE(Prefs::OpenFile(blocker + "/save"));
    // The failure happened while the scene was already running; loading the scene again lets its
    // start-up report it.
    SceneManager::Get().LoadScene("Game");
    run.Step();
    EXPECT_EQ(TipTexts(run), std::vector<std::string>{"无法存档，本次进度不会保存"});
    SceneManager::Get().LoadScene("Game");
    run.Step();
    EXPECT_TRUE(TipTexts(run).empty()) << "told once, not at every return to the main scene";
    // Returns to a working store so that later tests do not inherit the failed one.
    Prefs::UseMemory();
}

TEST(SceneFlow, TheBattleWaitsForTheFadeInOfTheMainScene) {
    SceneRunner run("Game", scenes::RegisterAll);
    run.Step();
    EXPECT_FALSE(BaseData::isFight);
    // One frame and 1.9 s is still short of the 2 s fade; the next 0.2 s crosses its end.
    run.StepSeconds(1.9f);
    EXPECT_FALSE(BaseData::isFight);
    run.StepSeconds(0.2f);
    EXPECT_TRUE(BaseData::isFight);
}

TEST(SceneFlow, LeavingFadesOutThenGoesThroughLoadToTheTarget) {
    SceneRunner run("Game", scenes::RegisterAll);
    // The battle has to be on first, or the check that leaving switches it off would prove
    // nothing.
    run.StepSeconds(2.2f);
    UILoadScrren* ls = UILoadScrren::_instance.Get();
    ASSERT_NE(ls, nullptr);
    // The battle flag and the target name change within the call, but the scene itself must stay
    // until the 2 s fade is over.
    ls->LoadNextScene("GameTans", 2.f);
    EXPECT_FALSE(BaseData::isFight);
    EXPECT_EQ(BaseData::LoadSceneName, "GameTans");
    run.StepSeconds(1.9f);
    EXPECT_EQ(run.scene().name(), "Game");
    ASSERT_TRUE(run.StepUntil([&] { return run.scene().name() == "Load"; }, 30));
    // The load scene takes its own time, so the limit is a generous 1200 steps rather than an
    // exact moment.
    ASSERT_TRUE(run.StepUntil([&] { return run.scene().name() == "GameTans"; }, 60 * 20));
    run.Step();
    EXPECT_FALSE(BaseData::L_GameIsFight) << "the mini-game waits for its fade-in";
    run.StepSeconds(2.1f);
    EXPECT_TRUE(BaseData::L_GameIsFight);
    // The target name outlives the scene, so it is set back for the tests that follow.
    BaseData::LoadSceneName = "Game";
}
