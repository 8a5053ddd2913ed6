// The diamond shop in the real main scene: offers shown by the balance,
// purchases and their effects.

#include <gtest/gtest.h>

#include <functional>

#include "battle/pp_controller.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "frame/base_data.h"
#include "frame/save_data.h"
#include "scenes/scenes.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::PastLoading;
using testsupport::SceneRunner;

namespace {
// The balance is saved in the setup callback, so the shop meets it when first opened. The click is
// checked with EXPECT because fatal gtest assertions do not compile in a function that returns a
// value.
std::unique_ptr<SceneRunner> OpenShop(int diamonds) {
    auto run = std::make_unique<SceneRunner>("Game", [diamonds] {
        scenes::RegisterAll();
        Prefs::SetInt("Diamond", diamonds);
    });
    PastLoading(*run);
    EXPECT_TRUE(run->Click("OpenUIDiamondShopPanel"));
    return run;
}

// Which of the three buy buttons are on screen, and their replacements the rest.
std::string Offers(SceneRunner& run) {
    // One digit per offer in the order of the list, so "100" means that only the potion can be
    // bought. The inequality demands exactly one of button and replacement; both or neither fails.
    std::string out;
    for (const char* offer : {"HpRestore", "Repair", "HoldToAttack"}) {
        const bool btn = run.Find(std::string(offer) + "Btn") != nullptr;
        const bool err = run.Find(std::string(offer) + "BtnError") != nullptr;
        EXPECT_NE(btn, err) << offer;
        out += btn ? "1" : "0";
    }
    return out;
}
}  // namespace

// The potion needs 1 diamond and the other two offers 5 each, so the rows test the balances just
// below and at each price.
TEST(DiamondShop, OffersFollowTheBalance) {
    struct Case {
        int diamonds;
        const char* shown;
    } cases[] = {{0, "000"}, {1, "100"}, {4, "100"}, {5, "111"}};
    for (const Case& c : cases) {
        auto run = OpenShop(c.diamonds);
        EXPECT_EQ(Offers(*run), c.shown) << c.diamonds;
        EXPECT_FALSE(BaseData::isFight) << "the battle waits while the shop is open";
        ASSERT_TRUE(run->Click("CloseUIDiamondShopPanel"));
        run->Step(2);
        EXPECT_TRUE(BaseData::isFight) << "closing the shop resumes it";
    }
}

TEST(DiamondShop, FourDiamondsBuyAPotion) {
    auto run = OpenShop(4);
    ASSERT_TRUE(run->Click("HpRestoreBtn"));
    EXPECT_EQ(Prefs::GetInt("Diamond"), 3);
    EXPECT_EQ(Prefs::GetInt("HpRestore"), 1);
    // The bar is read one frame after the purchase, while the saved balance and potion count are
    // checked before it.
    run->Step();
    EXPECT_EQ(run->TextOf("UIExpansionBar/HpRestore/Count"), "X 1");
    EXPECT_EQ(run->TextOf("Canvas/BGTip(Clone)/Frame"), "恢复药剂购买成功");
}

TEST(DiamondShop, FiveDiamondsRepairAndEveryOfferHidesAtOnce) {
    auto run = OpenShop(5);
    PPController* h = run->Find("pController")->GetComponent<PPController>();
    h->BuyWeapon(2);
    // Field and saved value are worn together so that they agree before the repair. Weapon 2 has a
    // full durability of 20, and the hit counter must stay at 3.
    h->Durable = SaveData::Durable = 1;
    h->HitCounter = SaveData::HitCounter = 3;
    ASSERT_TRUE(run->Click("RepairBtn"));
    EXPECT_EQ(Prefs::GetInt("Diamond"), 0);
    // No frame is stepped between the click and this check, so the purchase itself has to refresh
    // the offers for the new balance of 0.
    EXPECT_EQ(Offers(*run), "000") << "in the frame of the purchase";
    EXPECT_EQ(h->Durable, 20);
    EXPECT_EQ(h->HitCounter, 3);
    EXPECT_EQ(run->TextOf("Canvas/BGTip(Clone)/Frame"), "所有装备已修理");
}

// Two purchases take 12 - 5 - 5 = 2 diamonds. The second adds its 300 seconds to the time still
// running instead of restarting it, which gives about 600.
TEST(DiamondShop, HoldToAttackBoughtTwiceAddsTenMinutes) {
    auto run = OpenShop(12);
    ASSERT_TRUE(run->Click("HoldToAttackBtn"));
    ASSERT_TRUE(run->Click("HoldToAttackBtn"));
    EXPECT_EQ(Prefs::GetInt("Diamond"), 2);
    // The countdown has run for the two frames of the second tap.
    EXPECT_NEAR(SaveData::HoldToAttackTime, 600.f, 0.1f);
    EXPECT_NE(run->Find("HoldToAttackPanel"), nullptr);
    EXPECT_EQ(run->TextOf("Canvas/BGTip(Clone)/Frame"), "按住攻击+5分钟");
    ASSERT_TRUE(run->Click("CloseUIDiamondShopPanel"));
    EXPECT_EQ(run->Find("UIDiamondShopPanel"), nullptr);
}
