// The currency setters: signs, the diamond floor, saving all three
// balances, the floating effect and the coin sound; a saved balance changed
// elsewhere reaching the panel, and balances held at the int limits.

#include <gtest/gtest.h>

#include <limits>

#include "battle/battle_rules.h"
#include "economy/ui_coin_panel.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/rect_transform.h"
#include "frame/save_data.h"
#include "goals/developer_panel.h"
#include "scenes/scenes.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::MainScene;
using testsupport::SceneRunner;

namespace {
// Counts over the whole play log, which is global, so a test has to clear it before it relies on a
// number.
int CoinSounds() {
    int n = 0;
    for (const auto& p : Audio::PlayLog()) n += p.clipName == "coin";
    return n;
}
}  // namespace

TEST(CoinPanel, SettersFollowTheirSignsAndFloorDiamondsOnly) {
    // Each row gives start balances, the changes, the balances expected after them and the coin
    // text. Diamonds stop at zero, so 3 - 5 gives 0, while coins and soul stones may run into
    // debt: 50 - 100 gives -50.
    struct Case {
        const char* what;
        int coin0, diamond0, soul0;
        int coinDelta, diamondDelta, soulDelta;
        int coin, diamond, soul;
        const char* coinText;
    } cases[] = {
        {"zero shows +0", 5, 0, 0, 0, 0, 0, 5, 0, 0, "5"},
        {"diamond spend past the balance", 0, 3, 0, 0, -5, 0, 0, 0, 0, "0"},
        {"coins go negative", 50, 0, 0, -100, 0, 0, -50, 0, 0, "-50"},
        {"soul stones go negative", 0, 0, 1, 0, 0, -2, 0, 0, -1, "0"},
        {"a million, no separators", 999990, 0, 0, 10, 0, 0, 1000000, 0, 0, "1000000"},
    };
    for (const Case& c : cases) {
        SceneRunner run("Game", scenes::RegisterAll);
        run.Step();
        UICoinPanel* p = UICoinPanel::_instance.Get();
        ASSERT_NE(p, nullptr);
        SaveData::Coin = c.coin0;
        SaveData::Diamond = c.diamond0;
        SaveData::SoulStone = c.soul0;
        p->Init();
        p->SetCoin(c.coinDelta);
        p->SetDiamond(c.diamondDelta);
        p->SetSoulStone(c.soulDelta);
        EXPECT_EQ(p->Coin, c.coin) << c.what;
        EXPECT_EQ(p->Diamond, c.diamond) << c.what;
        EXPECT_EQ(p->SoulStone, c.soul) << c.what;
        EXPECT_EQ(Prefs::GetInt("Coin"), c.coin) << c.what;
        EXPECT_EQ(Prefs::GetInt("Diamond"), c.diamond) << c.what;
        EXPECT_EQ(Prefs::GetInt("SoulStone"), c.soul) << c.what;
        EXPECT_EQ(run.TextOf("UI_Coin"), c.coinText) << c.what;
    }
}

TEST(CoinPanel, EffectShowsTheSignedAmountRisesFadesAndGoesAfterASecond) {
    Audio::ClearPlayLog();
    SceneRunner run("Game", scenes::RegisterAll);
    run.Step();
    UICoinPanel* p = UICoinPanel::_instance.Get();
    p->SetDiamond(-5);
    EXPECT_EQ(CoinSounds(), 0) << "spending is silent";
    // Zero is treated as a gain: it gets a plus sign and the sound, whereas the -5 above stays
    // silent.
    p->SetCoin(0);
    EXPECT_EQ(CoinSounds(), 1) << "a gain of zero still chimes";
    GameObject* fx = run.FindAny("coin1/CoinEffct(Clone)");
    ASSERT_NE(fx, nullptr);
    // The lookup comes first, so a missing effect compares "" with "-5" and fails as an ordinary
    // mismatch.
    EXPECT_EQ(run.FindAny("diamond1/DiamondEffct(Clone)/Amount")
                  ? run.TextOf("diamond1/DiamondEffct(Clone)/Amount")
                  : "",
              "-5");
    EXPECT_EQ(run.TextOf("coin1/CoinEffct(Clone)/Amount"), "+0");
    run.StepSeconds(0.5f);
    auto* rt = static_cast<RectTransform*>(fx->transform());
    EXPECT_GT(rt->anchoredPosition().y, 0.f) << "floating up";
    // 0.5 s and 0.55 s make 1.05 s, just past the effect's one second. The fx pointer is used only
    // before this step, since the object is gone after it.
    run.StepSeconds(0.55f);
    EXPECT_EQ(run.FindAny("coin1/CoinEffct(Clone)"), nullptr);
}

TEST(CoinPanel, InitAfterADirectChangeStopsStaleWritesBack) {
    SceneRunner run("Game", scenes::RegisterAll);
    run.Step();
    UICoinPanel* p = UICoinPanel::_instance.Get();
    p->SetCoin(500);
    SaveData::Coin = 0;
    p->Init();
    // A panel still counting from its own 500 would save 510; the result of 10 shows that it
    // started from the zeroed balance.
    p->SetCoin(10);
    EXPECT_EQ(SaveData::Coin, 10);
}

TEST(CoinPanel, LevelZeroThenAnyBalanceChangeKeepsCoinOne) {
    // LevelZero leaves one coin, so that is the expected balance after a change to another
    // currency, and only the ten-coin gain moves it, to 1 + 10 = 11. The lambdas capture nothing,
    // which lets them be stored as plain function pointers.
    struct Case {
        const char* what;
        void (*change)(UICoinPanel&);
        int coin;
    } cases[] = {
        {"diamonds gained", [](UICoinPanel& p) { p.SetDiamond(5); }, 1},
        {"diamonds spent", [](UICoinPanel& p) { p.SetDiamond(-1); }, 1},
        {"soul stones gained", [](UICoinPanel& p) { p.SetSoulStone(3); }, 1},
        {"soul stones spent", [](UICoinPanel& p) { p.SetSoulStone(-2); }, 1},
        {"coins gained", [](UICoinPanel& p) { p.SetCoin(10); }, 11},
        {"a zero grant", [](UICoinPanel& p) { p.SetCoin(0); }, 1},
        {"the balances saved again", [](UICoinPanel& p) { p.UpdatecCurrency(); }, 1},
    };
    for (const Case& c : cases) {
        SceneRunner run("Game", scenes::RegisterAll);
        run.Step();
        UICoinPanel* p = UICoinPanel::_instance.Get();
        ASSERT_NE(p, nullptr);
        // Large balances come first: a stale copy would return as 500 or 510 rather than pass
        // unnoticed.
        p->SetCoin(500);
        p->SetDiamond(20);
        DeveloperPanel().LevelZero();  // no Init afterwards: nothing has to remember it
        EXPECT_EQ(run.TextOf("UI_Coin"), "1") << c.what << ": shown at once";
        c.change(*p);
        // The static balance, the saved key and the panel's own field must agree; checking one
        // would miss a stale copy in another.
        EXPECT_EQ(SaveData::Coin, c.coin) << c.what;
        EXPECT_EQ(Prefs::GetInt("Coin"), c.coin) << c.what;
        EXPECT_EQ(p->Coin, c.coin) << c.what;
        EXPECT_EQ(SaveData::Level, 1) << c.what;
    }
}

TEST(CoinPanel, BalancesAndTheKillRuleHoldAtTheIntLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Signed overflow is undefined in C++, so a balance has to stop at the limit instead of
    // wrapping: kMin + 1 - 6 ends at kMin. The last row shows that a full balance can still be
    // spent, from kMax to kMax - 1.
    struct Case {
        const char* what;
        int coin0, diamond0, soul0;
        int coinDelta, diamondDelta, soulDelta;
        int coin, diamond, soul;
    } cases[] = {
        {"a kill at the top", kMax, 0, 0, 150, 0, 0, kMax, 0, 0},
        {"diamonds at the top", 0, kMax, 0, 0, 15, 0, 0, kMax, 0},
        {"soul stones at the top", 0, 0, kMax, 0, 0, 3, 0, 0, kMax},
        {"coins at the bottom", kMin, 0, 0, -100, 0, 0, kMin, 0, 0},
        {"soul stones at the bottom", 0, 0, kMin + 1, 0, 0, -6, 0, 0, kMin},
        {"a spend from the top", kMax, kMax, kMax, -1, -1, -1, kMax - 1, kMax - 1, kMax - 1},
    };
    for (const Case& c : cases) {
        // Seeded through Prefs before the scene runs, so the extreme values also pass through
        // loading, unlike the first table, which sets them directly.
        auto run = MainScene([&] {
            Prefs::SetInt("Coin", c.coin0);
            Prefs::SetInt("Diamond", c.diamond0);
            Prefs::SetInt("SoulStone", c.soul0);
        });
        run->Step();
        UICoinPanel* p = UICoinPanel::_instance.Get();
        ASSERT_NE(p, nullptr);
        p->SetCoin(c.coinDelta);
        p->SetDiamond(c.diamondDelta);
        p->SetSoulStone(c.soulDelta);
        EXPECT_EQ(Prefs::GetInt("Coin"), c.coin) << c.what;
        EXPECT_EQ(Prefs::GetInt("Diamond"), c.diamond) << c.what;
        EXPECT_EQ(Prefs::GetInt("SoulStone"), c.soul) << c.what;
        EXPECT_EQ(run->TextOf("UI_Coin"), std::to_string(c.coin)) << c.what;
    }

    // The kill-coin rule for any level and factor an int and a float can hold.
    const auto [lo, hi] = battle::KillCoinRange(kMax);
    // A product that wrapped would turn up here as a negative bound or a reversed range.
    EXPECT_GT(lo, 0);
    EXPECT_GE(hi, lo);
    // kMax * 3 does not fit an int, and infinity has no int value at all, so both must be capped
    // before the conversion.
    EXPECT_EQ(battle::KillCoins(kMax, 3.f, 5), kMax);
    EXPECT_EQ(battle::KillCoins(50, std::numeric_limits<float>::infinity(), 1), kMax);
    EXPECT_EQ(battle::LevelUpPrice(kMax), kMax);
}
