// The currency setters: signs, the diamond floor, saving all three
// balances, the floating effect and the coin sound.

#include <gtest/gtest.h>

#include "economy/ui_coin_panel.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/rect_transform.h"
#include "frame/save_data.h"
#include "scenes/scenes.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

namespace {
int CoinSounds() {
    int n = 0;
    for (const auto& p : Audio::PlayLog()) n += p.clipName == "coin";
    return n;
}
}  // namespace

TEST(CoinPanel, SettersFollowTheirSignsAndFloorDiamondsOnly) {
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
    p->SetCoin(0);
    EXPECT_EQ(CoinSounds(), 1) << "a gain of zero still chimes";
    GameObject* fx = run.FindAny("coin1/CoinEffct(Clone)");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(run.FindAny("diamond1/DiamondEffct(Clone)/Amount")
                  ? run.TextOf("diamond1/DiamondEffct(Clone)/Amount")
                  : "",
              "-5");
    EXPECT_EQ(run.TextOf("coin1/CoinEffct(Clone)/Amount"), "+0");
    run.StepSeconds(0.5f);
    auto* rt = static_cast<RectTransform*>(fx->transform());
    EXPECT_GT(rt->anchoredPosition().y, 0.f) << "floating up";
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
    p->SetCoin(10);
    EXPECT_EQ(SaveData::Coin, 10);
}
