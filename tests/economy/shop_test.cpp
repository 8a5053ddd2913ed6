// The weapon and armor shops in the real main scene: the offer by level,
// the price check of the detail view, purchases, and the hero's repair.

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "battle/pp_controller.h"
#include "economy/shop_rules.h"
#include "economy/ui_armor_panel.h"
#include "economy/ui_weapon_panel.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "frame/base_data.h"
#include "frame/save_data.h"
#include "scenes/scenes.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::Hero;
using testsupport::MainScene;
using testsupport::PastLoading;
using testsupport::SceneRunner;

namespace {

// FindAny is used because a closed shop is not returned by Find, yet its panel must be reachable
// here. The result is dereferenced at once, so the name has to exist in the scene.
template <class Panel>
Panel* PanelOf(SceneRunner& run, const std::string& name) {
    return run.FindAny(name)->GetComponent<Panel>();
}

// Returns the text shown by the coin effect, or an empty string when no effect is alive. The label
// is found by walking the scene for a non-empty Text below the effect, so its name does not
// matter; with several, the last one visited wins.
std::string CoinEffectText(SceneRunner& run) {
    GameObject* fx = run.Find("coin1/CoinEffct(Clone)");
    if (!fx) return "";
    std::string text;
    run.scene().ForEachObject([&](GameObject* g) {
        if (g->transform()->IsChildOf(fx->transform()))
            if (auto* t = g->GetComponent<Text>(); t && !t->text.empty()) text = t->text;
    });
    return text;
}
}  // namespace

// Both ends of a level bracket must offer the same three ids: levels 11 and 20 both give 11, 12,
// 13. The shops agree in the first two brackets, but at 21 and 100 the armor ids lie one below the
// weapon ids.
TEST(ShopOffer, BracketsOfBothShopsAndLevelsWithoutOne) {
    auto run = MainScene();
    run->Step();
    auto* weapons = PanelOf<UIWeaponPanel>(*run, "UIWeaponPanel");
    auto* armors = PanelOf<UIArmorPanel>(*run, "UIArmorPanel");
    struct Case {
        int level;
        std::vector<int> weapon, armor;
    } cases[] = {
        {1, {2, 3, 4}, {2, 3, 4}},        {10, {2, 3, 4}, {2, 3, 4}},
        {11, {11, 12, 13}, {11, 12, 13}}, {20, {11, 12, 13}, {11, 12, 13}},
        {21, {21, 22, 23}, {20, 21, 22}}, {100, {91, 92, 93}, {90, 91, 92}},
    };
    for (const Case& c : cases) {
        // The level is written directly and Init called by hand, so each row tests the offer
        // alone, without paying for a level-up.
        SaveData::Level = c.level;
        weapons->Init();
        armors->Init();
        EXPECT_EQ(weapons->WeaponsID, c.weapon) << c.level;
        EXPECT_EQ(armors->WeaponsID, c.armor) << c.level;
    }
    // Outside 1..100 the slots keep what they hold.
    for (int level : {0, 101}) {
        // The ids are planted before each Init, so unchanged ids prove that the level was ignored.
        // The name is compared too, because the slot must show the weapon it kept and not one from
        // an earlier row.
        weapons->WeaponsID = {31, 32, 33};
        SaveData::Level = level;
        weapons->Init();
        EXPECT_EQ(weapons->WeaponsID, (std::vector<int>{31, 32, 33})) << level;
        EXPECT_EQ(run->TextOf("UIWeaponPanel/Weapons0/Name"), "烈焰刀") << level;
    }
}

// Going from level 10 to 11 crosses a bracket edge, so the offer has to change. The weapon shop is
// checked through its ids while still closed, the armor shop through the labels seen after opening
// it.
TEST(ShopOffer, ALevelUpRebuildsBothShops) {
    auto run = MainScene([] {
        Prefs::SetInt("PlayerLevel", 10);
        Prefs::SetInt("Coin", 100000);
    });
    PastLoading(*run);
    ASSERT_TRUE(run->Click("btn_LevelUp"));
    ASSERT_EQ(SaveData::Level, 11);
    EXPECT_EQ(PanelOf<UIWeaponPanel>(*run, "UIWeaponPanel")->WeaponsID,
              (std::vector<int>{11, 12, 13}));
    ASSERT_TRUE(run->Click("OpenUIArmorPanel"));
    EXPECT_EQ(run->TextOf("UIArmorPanel/Weapons0/Name"), "锁子甲");
    EXPECT_EQ(run->TextOf("UIArmorPanel/Weapons0/Type"), "中甲·普通");
    EXPECT_EQ(run->TextOf("UIArmorPanel/Weapons0/Price"), "95");
}

// A balance equal to the price is enough: 50 coins buy and leave 0, while 49 keep the starting
// weapon 1.
TEST(ShopDetail, ThePriceAgainstTheCoins) {
    // The wooden sword costs 50.
    struct Case {
        int coins;
        const char* label;
        bool usable;
        int coinsAfter, weaponAfter;
    } cases[] = {{50, "购买", true, 0, 2}, {49, "金币不足", false, 49, 1}};
    for (const Case& c : cases) {
        auto run = MainScene([&] { Prefs::SetInt("Coin", c.coins); });
        PastLoading(*run);
        ASSERT_TRUE(run->Click("OpenUIWeaponPanel"));
        EXPECT_FALSE(BaseData::isFight) << "the shop holds the battle";
        ASSERT_TRUE(run->Click("Weapons0"));
        EXPECT_EQ(run->TextOf("WeaponName"), "木剑");
        EXPECT_EQ(run->TextOf("WeaponPrice"), "50");
        EXPECT_EQ(run->TextOf("UIWeaponPanel/Buy/Text"), c.label) << c.coins;
        EXPECT_EQ(run->Interactable("UIWeaponPanel/Buy"), c.usable) << c.coins;
        EXPECT_NE(run->TextOf("WeaponDet").find('\n'), std::string::npos)
            << "t becomes a line break";

        // Pressed: exactly the price buys; one coin short, not even a call
        // past the greyed button buys.
        run->Click("UIWeaponPanel/Buy");
        if (!c.usable) PanelOf<UIWeaponPanel>(*run, "UIWeaponPanel")->BuyWeapon();
        EXPECT_EQ(Prefs::GetInt("Coin"), c.coinsAfter) << c.coins;
        // The default of 1 stands for the starting weapon, since a refused purchase need not have
        // written the key.
        EXPECT_EQ(Prefs::GetInt("weaponID", 1), c.weaponAfter) << c.coins;
        EXPECT_EQ(Hero(*run)->weaponID, c.weaponAfter) << c.coins;
    }
}

// Buying the weapon already worn is a full purchase: 120 - 50 = 70 coins, durability back to 20
// and the hit counter to 0. This differs from a repair, which leaves the counters alone.
TEST(ShopBuy, TheEquippedWeaponAgainRestoresItAndChargesAgain) {
    auto run = MainScene([] {
        Prefs::SetInt("Coin", 120);
        Prefs::SetInt("weaponID", 2);
        Prefs::SetInt("Durable", 3);
        Prefs::SetInt("HitCounter", 5);
        Prefs::SetInt("HitCount", 99);
    });
    PastLoading(*run);
    ASSERT_EQ(Hero(*run)->weaponID, 2);
    ASSERT_TRUE(run->Click("OpenUIWeaponPanel"));
    ASSERT_TRUE(run->Click("Weapons0"));
    ASSERT_TRUE(run->Click("UIWeaponPanel/Buy"));
    EXPECT_EQ(Prefs::GetInt("Coin"), 70);
    EXPECT_EQ(Prefs::GetInt("weaponID"), 2);
    EXPECT_EQ(Prefs::GetInt("Durable"), 20);
    EXPECT_EQ(Prefs::GetInt("HitCounter"), 0);
    // HitCount has to land between 7 and 15. The saved 99 lies outside that range, so a value that
    // was merely left in place would fail.
    EXPECT_GE(Prefs::GetInt("HitCount"), 7);
    EXPECT_LE(Prefs::GetInt("HitCount"), 15);
    EXPECT_EQ(CoinEffectText(*run), "-50");
    EXPECT_EQ(run->TextOf("Canvas/BGTip(Clone)/Frame"), "武器购买成功");
    EXPECT_TRUE(BaseData::isFight) << "buying resumes the battle";
    EXPECT_EQ(run->Find("UIWeaponPanel"), nullptr) << "and closes the shop";

    // Bought twice in a row, the second purchase takes the price again.
    ASSERT_TRUE(run->Click("OpenUIWeaponPanel"));
    // The shop closed after the first purchase, so it must be opened and the weapon chosen again.
    // The price is taken once more, 70 - 50 = 20.
    ASSERT_TRUE(run->Click("Weapons0"));
    ASSERT_TRUE(run->Click("UIWeaponPanel/Buy"));
    EXPECT_EQ(Prefs::GetInt("Coin"), 20);
}

// At level 1 the armor slots hold ids 2, 3 and 4, so the third slot, Weapons2, sells armor 4. The
// price has to agree in the label, the balance (1000 - 150 = 850) and the coin effect.
TEST(ShopBuy, ArmorAtPrice150ChargesExactlyThat) {
    auto run = MainScene([] { Prefs::SetInt("Coin", 1000); });
    PastLoading(*run);
    ASSERT_TRUE(run->Click("OpenUIArmorPanel"));
    ASSERT_TRUE(run->Click("UIArmorPanel/Weapons2"));
    EXPECT_EQ(run->TextOf("UIArmorPanel/WeaponShowPanel/WeaponPrice"), "150");
    ASSERT_TRUE(run->Click("UIArmorPanel/Buy"));
    EXPECT_EQ(Prefs::GetInt("Coin"), 850);
    EXPECT_EQ(CoinEffectText(*run), "-150");
    EXPECT_EQ(Prefs::GetInt("armorID"), 4);
    EXPECT_EQ(Prefs::GetInt("ArmorDurable"), 30);
    EXPECT_EQ(Hero(*run)->armorID, 4);
    EXPECT_EQ(run->TextOf("Canvas/BGTip(Clone)/Frame"), "防具购买成功");
}

// The button was enabled when the view opened with 60 coins, and that state says nothing about the
// balance later. BuyWeapon therefore has to compare price and coins itself on each call; without
// that the second call would end at 10 - 50 = -40.
TEST(ShopBuy, ABalanceThatDroppedWhileTheViewWasOpenIsRefused) {
    auto run = MainScene([] { Prefs::SetInt("Coin", 60); });
    PastLoading(*run);
    ASSERT_TRUE(run->Click("OpenUIWeaponPanel"));
    ASSERT_TRUE(run->Click("Weapons0"));
    ASSERT_TRUE(run->Interactable("UIWeaponPanel/Buy"));
    PanelOf<UIWeaponPanel>(*run, "UIWeaponPanel")->BuyWeapon();  // 60 -> 10
    ASSERT_EQ(Prefs::GetInt("Coin"), 10);
    PanelOf<UIWeaponPanel>(*run, "UIWeaponPanel")->BuyWeapon();
    EXPECT_EQ(Prefs::GetInt("Coin"), 10) << "never below zero";
}

// The shop is closed with the detail view still open, the one state in which that view could
// survive into the next opening.
TEST(ShopClose, ClosingResumesTheBattleAndReopensOnTheList) {
    auto run = MainScene([] { Prefs::SetInt("Coin", 500); });
    PastLoading(*run);
    ASSERT_TRUE(run->Click("OpenUIWeaponPanel"));
    ASSERT_TRUE(run->Click("Weapons1"));
    ASSERT_NE(run->Find("WeaponShowPanel"), nullptr);
    ASSERT_TRUE(run->Click("CloseUIWeaponPanel"));
    EXPECT_TRUE(BaseData::isFight);
    EXPECT_EQ(run->Find("UIWeaponPanel"), nullptr);
    ASSERT_TRUE(run->Click("OpenUIWeaponPanel"));
    EXPECT_EQ(run->Find("WeaponShowPanel"), nullptr) << "no detail view left over from before";
}

// Repair without a name restores all three pieces, in the hero's fields and for the weapon also in
// the saved value. The counters keep 4 and 9, so a repair does not restart the count towards the
// next loss of durability.
TEST(HeroRepair, RestoresDurabilityButLeavesTheCountersAndMatchesNamesExactly) {
    auto run = MainScene();
    run->Step();
    PPController* h = Hero(*run);
    h->BuyWeapon(3);
    h->BuyArmor(3);
    h->BuyHead(2);
    // Worn as the battle leaves it: the fields and their saved twins agree.
    auto wear = [&] {
        h->Durable = h->ArmorDurable = h->HeadDurable = 1;
        SaveData::Durable = SaveData::ArmorDurable = SaveData::HeadDurable = 1;
        h->HitCounter = SaveData::HitCounter = 4;
        h->HitCount = SaveData::HitCount = 9;
    };
    wear();
    h->Repair();
    EXPECT_EQ(h->Durable, 30);
    EXPECT_EQ(Prefs::GetInt("Durable"), 30);
    // Full durability is read from the armor and headwear data, so the test holds if those numbers
    // are rebalanced. The cast matches the integer field.
    EXPECT_EQ(h->ArmorDurable, static_cast<int>(h->armorHouse.Durable));
    EXPECT_EQ(h->HeadDurable, static_cast<int>(h->headwearHouse.Durable));
    EXPECT_EQ(h->HitCounter, 4);
    EXPECT_EQ(h->HitCount, 9);

    // Each exact name restores its own piece and leaves the other two worn. Case matters: "weapon"
    // matches nothing.
    struct Case {
        const char* name;
        bool weapon, armor, head;
    } cases[] = {{"Weapon", true, false, false},
                 {"Armor", false, true, false},
                 {"Head", false, false, true},
                 {"weapon", false, false, false},
                 {"", false, false, false}};
    for (const Case& c : cases) {
        // Everything is worn down again for each row, otherwise a piece restored by the row before
        // would look repaired by this one.
        wear();
        // Zeroing the attack makes the refresh visible: a value above 0 afterwards can only come
        // from the stats being worked out again, even when no piece matched.
        h->atk = 0;
        h->Repair(c.name);
        // Wearing leaves 1 in each field, so anything above 1 means that this piece was restored.
        EXPECT_EQ(h->Durable > 1, c.weapon) << c.name;
        EXPECT_EQ(h->ArmorDurable > 1, c.armor) << c.name;
        EXPECT_EQ(h->HeadDurable > 1, c.head) << c.name;
        EXPECT_GT(h->atk, 0.f) << "the stats are refreshed whatever the name: " << c.name;
    }
}
