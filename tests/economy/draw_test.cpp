// The diamond draw in the real main scene: the wheel's steps and stop, the
// draw button and its replacement, the outcomes with their tips, and the
// odds page counted from the wheel.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "battle/buffer_manager.h"
#include "battle/pp_controller.h"
#include "economy/draw_rules.h"
#include "economy/ui_coin_panel.h"
#include "economy/ui_diamond_draw.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "frame/base_data.h"
#include "frame/save_data.h"
#include "scenes/scenes.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::MainScene;
using testsupport::PastLoading;
using testsupport::SceneRunner;

namespace {
UIDiamondDraw* Draw(SceneRunner& run) {
    return run.FindAny("UIDiamondDraw")->GetComponent<UIDiamondDraw>();
}

// The newest tip's text ("" when none).
std::string LastTip(SceneRunner& run) {
    // The scan goes on to the end and overwrites text at each match, so the tip visited last wins.
    // Tips being destroyed are skipped, and the parent is tested before it is read because a root
    // object named "Frame" has none.
    std::string text;
    run.scene().ForEachObject([&](GameObject* g) {
        if (g->name == "Frame" && !g->IsDestroying() && g->transform()->parent() &&
            g->transform()->parent()->gameObject()->name == "BGTip(Clone)")
            if (auto* t = g->GetComponent<Text>()) text = t->text;
    });
    return text;
}

// Opens the draw past the loading screen.
void Open(SceneRunner& run) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // after a failed opening.
    PastLoading(run);
    ASSERT_TRUE(run.Click("OpenUIDiamondDraw"));
    ASSERT_FALSE(BaseData::isFight) << "the draw holds the battle";
}
}  // namespace

TEST(DrawWheel, RunsOneTurnPlusTheWinningCellAtMostOneStepAFrame) {
    // The first two cases run at 60 frames a second, the third at 0.1 s a frame, to see that the
    // step count does not depend on frame length. The code column is what the cell is expected to
    // carry: cell 0 has 1, cell 15 has 4, cell 7 has 8.
    struct Case {
        int endValue;
        float dt;
        int code;
    } cases[] = {{0, 1.f / 60.f, 1}, {15, 1.f / 60.f, 4}, {7, 0.1f, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endValue);
        SceneRunner::Options opt;
        opt.dt = c.dt;
        auto run = MainScene([] { Prefs::SetInt("Diamond", 1); }, opt);
        // Waited in seconds because dt differs by case: about 126 frames at 1/60 s, about 21 at
        // 0.1 s.
        run->StepSeconds(2.1f);
        ASSERT_TRUE(run->Click("OpenUIDiamondDraw"));
        ASSERT_TRUE(run->Click("LotteryBtn"));
        UIDiamondDraw* d = Draw(*run);
        ASSERT_TRUE(d->isLottery);
        EXPECT_EQ(Prefs::GetInt("Diamond"), 0);
        EXPECT_EQ(run->Find("CloseBtn"), nullptr) << "no closing while the wheel runs";
        EXPECT_FALSE(run->Interactable("LotteryBtn"));
        // Set after the click and before the first step, so the wheel heads for the tested cell
        // and not a random one.
        d->endValue = c.endValue;
        const int coins = SaveData::Coin;
        const int startEndTime = d->endTime;
        int frames = 0, lastEndTime = d->endTime;
        // The limit turns a wheel that never stops into a failed check instead of a hang.
        while (d->isLottery && frames < 1000) {
            run->Step();
            ++frames;
            EXPECT_LE(d->endTime - lastEndTime, 1) << "one step a frame at most";
            lastEndTime = d->endTime;
        }
        EXPECT_EQ(d->endTime, draw::StepsFor(c.endValue));
        EXPECT_EQ(d->index, c.endValue);
        EXPECT_EQ(d->seleteImage->transform()->parent()->gameObject(),
                  d->drawLists[c.endValue].Get());
        // Waits between steps grow from 20 ms by about 1 ms each, so they reach around 40 ms at
        // the end of this 23-step run: a 0.1 s frame has room for two steps or more and must still
        // take one.
        if (c.dt >= 0.1f) {
            EXPECT_EQ(frames, draw::StepsFor(c.endValue) - startEndTime)
                << "a long frame still makes one step";
        }
        ASSERT_EQ(d->drawIntValue[c.endValue], c.code);
        if (c.code == 1) {
            EXPECT_TRUE(BufferManager::_instance->isKillReard);
            EXPECT_EQ(LastTip(*run), "赏金猎人--击杀怪物金币数量掉落增加3倍！持续60秒");
        } else if (c.code == 4) {
            EXPECT_GE(SaveData::Coin - coins, 55);
            EXPECT_LE(SaveData::Coin - coins, 2221);
            EXPECT_EQ(LastTip(*run), "金币增加" + std::to_string(SaveData::Coin - coins));
        } else {
            EXPECT_EQ(LastTip(*run), "什么都没有发生");
        }
        // Spent the last diamond: the button gives way to its replacement.
        EXPECT_NE(run->Find("CloseBtn"), nullptr);
        EXPECT_EQ(run->Find("LotteryBtn"), nullptr);
        EXPECT_NE(run->Find("LotteryBtnError"), nullptr);
        EXPECT_FALSE(BaseData::isFight) << "the panel stays open";
        ASSERT_TRUE(run->Click("CloseBtn"));
        EXPECT_TRUE(BaseData::isFight);
    }
}

TEST(DrawWheel, TheFirstStepWaitsTwentyMillisecondsAndEachNextOneLonger) {
    SceneRunner::Options opt;
    opt.dt = 0.001f;
    auto run = MainScene([] { Prefs::SetInt("Diamond", 3); }, opt);
    run->StepSeconds(2.1f);
    ASSERT_TRUE(run->Click("OpenUIDiamondDraw"));
    ASSERT_TRUE(run->Click("LotteryBtn"));
    UIDiamondDraw* d = Draw(*run);
    d->endValue = 3;
    // One entry per step, holding the frame it fell in; at 1 ms a frame, the differences between
    // entries are waits in milliseconds.
    std::vector<int> stepFrames;
    int frame = 0, last = d->endTime;
    while (d->isLottery && frame < 5000) {
        run->Step();
        ++frame;
        if (d->endTime != last) stepFrames.push_back(frame), last = d->endTime;
    }
    // One full turn of 16 cells plus 3 to reach cell 3. With the growing waits that takes about 19
    // * 20 + 171 = 551 frames, far below the limit of 5000.
    ASSERT_EQ(stepFrames.size(), 19u);
    // Frames of 1 ms: step k + 1 comes about 20 + k ms after step k.
    for (size_t k = 1; k < stepFrames.size(); ++k)
        EXPECT_NEAR(stepFrames[k] - stepFrames[k - 1], 20 + static_cast<int>(k), 1) << k;
    EXPECT_NE(run->Find("LotteryBtn"), nullptr) << "diamonds left: the button stays";
    EXPECT_TRUE(run->Interactable("LotteryBtn"));
}

TEST(DrawWheel, NoDiamondNoDraw) {
    auto run = MainScene([] { Prefs::SetInt("Diamond", 0); });
    Open(*run);
    EXPECT_EQ(run->Find("LotteryBtn"), nullptr);
    EXPECT_NE(run->Find("LotteryBtnError"), nullptr);
    // Called directly, past the hidden button, so the refusal has to come from Lottery itself.
    Draw(*run)->Lottery();
    EXPECT_FALSE(Draw(*run)->isLottery) << "no free draw when called anyway";
}

TEST(DrawWheel, TheLastDiamondStillDraws) {
    auto run = MainScene([] { Prefs::SetInt("Diamond", 1); });
    Open(*run);
    ASSERT_TRUE(run->Click("LotteryBtn"));
    EXPECT_TRUE(Draw(*run)->isLottery);
    EXPECT_EQ(Prefs::GetInt("Diamond"), 0);
}

TEST(DrawOutcome, HalvingTakesHalfRoundedDownTowardsTheBalance) {
    // Half is rounded down before it is taken: 101 / 2 = 50 leaves 51, and 1 / 2 = 0 leaves the
    // single coin. A loss of zero is shown without a minus sign.
    struct Case {
        int coins, left;
        const char* tip;
    } cases[] = {
        {101, 51, "难受！金币减半，-50"}, {0, 0, "难受！金币减半，0"}, {1, 1, "难受！金币减半，0"}};
    for (const Case& c : cases) {
        auto run = MainScene([&] { Prefs::SetInt("Coin", c.coins); });
        Open(*run);
        Draw(*run)->ApplyOutcome(draw::kCoinHalf);
        EXPECT_EQ(Prefs::GetInt("Coin"), c.left) << c.coins;
        EXPECT_EQ(LastTip(*run), c.tip) << c.coins;
    }
}

TEST(DrawOutcome, RepairMendsExactlyOneItemEachAThirdOfTheTime) {
    auto run = MainScene();
    Open(*run);
    PPController* h = run->Find("pController")->GetComponent<PPController>();
    h->BuyWeapon(2);
    h->BuyArmor(2);
    h->BuyHead(2);
    std::map<std::string, int> tips;
    constexpr int kDraws = 600;
    for (int i = 0; i < kDraws; ++i) {
        // The three items are broken before each draw, in the hero and in the saved copy, so
        // whatever is above zero afterwards was mended by this draw.
        h->Durable = h->ArmorDurable = h->HeadDurable = 0;
        SaveData::Durable = SaveData::ArmorDurable = SaveData::HeadDurable = 0;
        Draw(*run)->ApplyOutcome(draw::kRepairOne);
        const int mended = (h->Durable > 0) + (h->ArmorDurable > 0) + (h->HeadDurable > 0);
        ASSERT_EQ(mended, 1);
        const std::string tip = LastTip(*run);
        const char* expect = h->Durable > 0        ? "武器已被修理"
                             : h->ArmorDurable > 0 ? "防具已被修理"
                                                   : "头饰已被修理";
        ASSERT_EQ(tip, expect);
        ++tips[tip];
        run->Step();
    }
    // The expected share is 200 with a standard deviation near 11.5, so 60 allows about five
    // deviations. An item never mended would have no entry here, which is why the size is checked
    // too.
    for (const auto& [tip, n] : tips) EXPECT_NEAR(n, kDraws / 3, 60) << tip;
    EXPECT_EQ(tips.size(), 3u);
}

TEST(DrawOutcome, OverSeededDrawsAQuarterIsNothingAndAQuarterIsCoins) {
    auto run = MainScene([] { Prefs::SetInt("Coin", 1000); });
    Open(*run);
    UIDiamondDraw* d = Draw(*run);
    // A fixed seed makes the sequence repeatable. With 1600 draws a quarter is 400, the standard
    // deviation about 17, and the margin of 70 about four deviations.
    Random::InitState(7);
    int nothing = 0, coinGains = 0;
    constexpr int kDraws = 1600;
    for (int i = 0; i < kDraws; ++i) {
        const int cell = Random::Range(0, draw::kCellCount);
        const int before = SaveData::Coin;
        d->ApplyOutcome(d->drawIntValue[static_cast<size_t>(cell)]);
        const std::string tip = LastTip(*run);
        nothing += tip == "什么都没有发生";
        const int gained = SaveData::Coin - before;
        if (tip.rfind("金币增加", 0) == 0) {
            EXPECT_GE(gained, 55);
            EXPECT_LE(gained, 2221);
            ++coinGains;
        }
        // Start every draw from the same purse, past any halving.
        UICoinPanel::_instance->SetCoin(1000 - SaveData::Coin);
        if (i % 50 == 0) run->Step();
    }
    EXPECT_NEAR(nothing, kDraws / 4, 70);
    EXPECT_NEAR(coinGains, kDraws / 4, 70);
}

TEST(DrawOutcome, PotionsAreNeverLostBelowNone) {
    auto run = MainScene([] { Prefs::SetInt("HpRestore", 1); });
    Open(*run);
    Draw(*run)->ApplyOutcome(draw::kPotionLoss);
    EXPECT_EQ(Prefs::GetInt("HpRestore"), 0);
    EXPECT_EQ(LastTip(*run), "恢复药剂丢失1瓶");
    Draw(*run)->ApplyOutcome(draw::kPotionLoss);
    EXPECT_EQ(Prefs::GetInt("HpRestore"), 0);
    // A hidden count of -1 would give 2 here; 3 shows that the second loss really stopped at zero.
    Draw(*run)->ApplyOutcome(draw::kPotionGain);
    EXPECT_EQ(Prefs::GetInt("HpRestore"), 3);
    EXPECT_EQ(LastTip(*run), "恢复药剂增加3瓶");
}

TEST(DrawOdds, ThePageCountsTheWheelsOwnCells) {
    auto run = MainScene();
    Open(*run);
    ASSERT_TRUE(run->Click("OpenoddsPanel"));
    std::map<std::string, std::string> shown;
    int total = 0;
    // Row numbers are tried up to the highest code, and those without a row are passed over. The
    // numerators are summed: "4/16" adds 4, and together they must cover the 16 cells.
    for (int i = 0; i < draw::kMaxCode; ++i) {
        const std::string row = "oddsRows" + std::to_string(i);
        if (!run->Find(row)) continue;
        const std::string chance = run->TextOf(row + "/Chance");
        shown[run->TextOf(row + "/Label")] = chance;
        total += std::stoi(chance.substr(0, chance.find('/')));
    }
    EXPECT_EQ(total, 16);
    EXPECT_EQ(shown.size(), 9u);
    // The size is checked first because operator[] adds a missing label to the map; count below
    // does not.
    EXPECT_EQ(shown["谢谢参与"], "4/16");
    EXPECT_EQ(shown["金币"], "4/16");
    EXPECT_EQ(shown["钻石"], "2/16");
    EXPECT_EQ(shown["金币减半"], "1/16");
    EXPECT_EQ(shown.count("金币翻倍"), 0u) << "no cell carries it";

    // A wheel of other cells shows other odds: nothing is typed in twice.
    UIDiamondDraw* d = Draw(*run);
    // The page is open while the cells change, so OpenOdds must rebuild it: one outcome fills row
    // 0 and the old row 1 has to go.
    std::fill(d->drawIntValue.begin(), d->drawIntValue.end(), draw::kNothing);
    d->OpenOdds();
    EXPECT_EQ(run->TextOf("oddsRows0/Chance"), "16/16");
    EXPECT_EQ(run->Find("oddsRows1"), nullptr);
    ASSERT_TRUE(run->Click("CloseoddsPanel"));
    EXPECT_EQ(run->Find("oddsPanel"), nullptr);
}

// The labels and descriptions state the amounts the rules grant; they are
// built from the rules, and read exactly so to the player.
TEST(DrawOdds, LabelsAndDescriptionsStateTheRulesAmounts) {
    struct Case {
        int code;
        const char* label;
        const char* desc;
    };
    // Expected texts are typed out here, not built from the rules, so a changed amount in the
    // rules shows up as a mismatch.
    const Case cases[] = {
        {draw::kKillReward, "赏金x3", "击杀怪物掉落金币3倍，持续60秒"},
        {draw::kCoinPercent, "金币+5~30%", "获得现有金币的5%~30%"},
        {draw::kCoinGain, "金币", "获得55~2221金币"},
        {draw::kDiamondGain, "钻石", "获得1~2颗钻石"},
        {draw::kEnemyAttackUp, "敌攻x2", "敌人攻击力翻倍，持续60秒"},
        {draw::kPotionGain, "药剂x3", "获得3瓶恢复药剂"},
        {draw::kPotionLoss, "药剂-1", "失去1瓶恢复药剂"},
    };
    auto run = MainScene();
    Open(*run);
    UIDiamondDraw* d = Draw(*run);
    for (const Case& c : cases) {
        // With one code in all cells its row is row 0, so the same names serve each case.
        std::fill(d->drawIntValue.begin(), d->drawIntValue.end(), c.code);
        d->OpenOdds();
        EXPECT_EQ(run->TextOf("oddsRows0/Label"), c.label) << c.code;
        EXPECT_EQ(run->TextOf("oddsRows0/Desc"), c.desc) << c.code;
    }
}
