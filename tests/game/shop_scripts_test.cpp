// The shops driven end to end: the real binary plays one script per panel
// on a seeded store; afterwards the store holds exactly what the purchase or
// the spin changes, and the dump shows what the player saw.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/prefs.h"
#include "support/game_run.h"

using namespace testsupport;
namespace Prefs = eng::Prefs;

namespace {
// What one run leaves for the checks: `run` carries the exit status and the log, `dump` the parsed
// scene objects. The store isn't held here; a test reads it back through WithStore.
struct Played {
    GameRun run;
    nlohmann::json dump;
};

Played Play(TempDir& dir, const std::string& script, int frames,
            const std::function<void()>& seed) {
    // The store takes the script's own name inside `dir`, so the dump adds ".json" to it:
    // shop_weapon.replay and shop_weapon.replay.json lie side by side without clashing.
    const fs::path dump = dir / (script + ".json");
    Played p;
    p.run = RunGame(dir / script,
                    "--replay " + (kScripts / script).string() + " --frames " +
                        std::to_string(frames) + " --dump " + dump.string(),
                    seed);
    EXPECT_EQ(p.run.status, 0) << p.run.log;
    // Exit status 0 alone doesn't prove that the script was played as written; a replay warning in
    // the log fails the test too.
    EXPECT_EQ(p.run.log.find("[warning] replay"), std::string::npos) << p.run.log;
    // The EXPECTs above don't stop a failed run from getting here. Text that isn't JSON then makes
    // parse throw, which ends the test as failed.
    p.dump = nlohmann::json::parse(ReadAll(dump));
    return p;
}

// Reads the store the run left behind.
template <class Fn>
void WithStore(TempDir& dir, const std::string& script, Fn fn) {
    // The path must be built as in Play, from the same `dir` and script name. The switch back to
    // memory after `fn` keeps whatever uses Prefs next in this process off the file.
    Prefs::OpenFile((dir / script).string());
    fn();
    Prefs::Close();
    Prefs::UseMemory();
}

bool Active(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* e = Entry(dump, path);
    EXPECT_NE(e, nullptr) << path;
    // A path missing from the dump has already been recorded as a failure and gives false here, so
    // EXPECT_FALSE(Active(...)) can't quietly pass on a misspelt path.
    return e && (*e)["active"] == true;
}

// The newest tip on screen (tips stack up in creation order).
std::string Tip(const nlohmann::json& dump) {
    std::string text;
    // Each match overwrites the one before, so the last in dump order wins; with no tip on screen
    // the result is empty.
    for (const auto& o : dump["objects"])
        if (o["path"] == "Canvas/BGTip(Clone)/Frame") text = o["text"].get<std::string>();
    return text;
}
}  // namespace

TEST(ShopScripts, ABoughtWeaponIsPaidEquippedAndSaved) {
    TempDir dir("idle-shop-weapon");
    Played p = Play(dir, "shop_weapon.replay", 150, [] {
        Prefs::SetInt("PlayerLevel", 1);
        // The store must end at 405, so the purchase takes 95 of these 500 coins.
        Prefs::SetInt("Coin", 500);
    });
    EXPECT_EQ(Tip(p.dump), "武器购买成功");
    EXPECT_FALSE(Active(p.dump, "Canvas/UIWeaponPanel"));
    EXPECT_NE(p.run.log.find("购买成功"), std::string::npos);
    WithStore(dir, "shop_weapon.replay", [] {
        EXPECT_EQ(Prefs::GetInt("Coin"), 405);
        EXPECT_EQ(Prefs::GetInt("weaponID"), 3);
        EXPECT_EQ(Prefs::GetInt("Durable"), 30);
        EXPECT_EQ(Prefs::GetInt("HitCounter"), 0);
        // The hit count isn't pinned to one value: 7 to 15 passes, both ends included.
        EXPECT_GE(Prefs::GetInt("HitCount"), 7);
        EXPECT_LE(Prefs::GetInt("HitCount"), 15);
    });
}

TEST(ShopScripts, ABoughtArmorAtLevel21IsTheSteelPlate) {
    TempDir dir("idle-shop-armor");
    Played p = Play(dir, "shop_armor.replay", 150, [] {
        Prefs::SetInt("PlayerLevel", 21);
        // 1000 coins down to 800 makes the price 200. The level seeded above is what the test's
        // name ties the steel plate to.
        Prefs::SetInt("Coin", 1000);
    });
    EXPECT_EQ(Tip(p.dump), "防具购买成功");
    WithStore(dir, "shop_armor.replay", [] {
        EXPECT_EQ(Prefs::GetInt("Coin"), 800);
        EXPECT_EQ(Prefs::GetInt("armorID"), 20);
        EXPECT_EQ(Prefs::GetInt("ArmorDurable"), 65);
        EXPECT_EQ(Prefs::GetInt("ArmorHitCounter"), 0);
        EXPECT_GE(Prefs::GetInt("ArmorHitCount"), 11);
        EXPECT_LE(Prefs::GetInt("ArmorHitCount"), 22);
    });
}

TEST(ShopScripts, OneSpinCostsADiamondAndAppliesTheOutcomeItAnnounces) {
    TempDir dir("idle-shop-draw");
    Played p = Play(dir, "shop_draw.replay", 260, [] {
        // Exactly one diamond, so the spin leaves 0 and a later balance can come only from the
        // outcome.
        Prefs::SetInt("Diamond", 1);
        // An odd sum shows which way halving rounds: 101 / 2 drops to 50, the tip says -50 and 51
        // coins stay.
        Prefs::SetInt("Coin", 101);
        Prefs::SetInt("HpRestore", 0);
    });
    const std::string tip = Tip(p.dump);
    // An empty tip would fall through to the last branch below and could pass there, so the test
    // stops here.
    ASSERT_FALSE(tip.empty()) << "the outcome's tip is on screen";
    EXPECT_TRUE(Active(p.dump, "Canvas/UIDiamondDraw/Card/CloseBtn"));
    // The battle waits behind the draw, so nothing but the outcome moves the store.
    WithStore(dir, "shop_draw.replay", [&] {
        const int coins = Prefs::GetInt("Coin");
        const int diamonds = Prefs::GetInt("Diamond");
        // rfind with position 0 looks only at the start of the text, which makes it a prefix test.
        if (tip.rfind("金币增加", 0) == 0) {
            // size() counts UTF-8 bytes, as substr does, so the cut falls right after the prefix.
            // stoi reads the digits and ignores what follows them: a tip with 300 requires 101 +
            // 300 = 401 coins.
            const int n = std::stoi(tip.substr(std::string("金币增加").size()));
            EXPECT_GE(n, 55);
            EXPECT_LE(n, 2221);
            EXPECT_EQ(coins, 101 + n);
        } else if (tip == "难受！金币减半，-50") {
            EXPECT_EQ(coins, 51);
        } else if (tip.rfind("钻石增加", 0) == 0) {
            // The only diamond was spent on the spin, so the balance is the prize itself and must
            // match the number in the tip.
            EXPECT_TRUE(diamonds == 1 || diamonds == 2) << diamonds;
            EXPECT_EQ(tip, "钻石增加" + std::to_string(diamonds) + "颗");
        } else if (tip == "恢复药剂增加3瓶") {
            EXPECT_EQ(Prefs::GetInt("HpRestore"), 3);
        } else {
            // Outcomes without a branch of their own must at least leave the coins alone.
            EXPECT_EQ(coins, 101) << tip;
        }
        if (tip.rfind("钻石增加", 0) != 0) {
            EXPECT_EQ(diamonds, 0) << tip;
        }
        // This stands outside the chain because the 赏金猎人 tip also takes the last branch there,
        // where its coins are checked.
        if (tip.rfind("赏金猎人", 0) == 0) {
            EXPECT_FLOAT_EQ(Prefs::GetFloat("KillReward"), 3.f);
        }
    });
}

TEST(ShopScripts, TheDiamondShopSellsARepairAndAPotion) {
    TempDir dir("idle-shop-diamond");
    Played p = Play(dir, "shop_diamond.replay", 160, [] {
        // 7 diamonds end as 1, so the repair and the potion cost 6 together.
        Prefs::SetInt("Diamond", 7);
        Prefs::SetInt("HpRestore", 0);
        Prefs::SetInt("weaponID", 2);
        Prefs::SetInt("Durable", 1);
    });
    EXPECT_EQ(Tip(p.dump), "恢复药剂购买成功");
    const std::string card = "Canvas/UIDiamondShopPanel/Card/";
    EXPECT_TRUE(Active(p.dump, card + "HpRestore/HpRestoreBtn"));
    // Active also fails when the object isn't in the dump, so this shows a button that exists but
    // is switched off, with its Error twin on the next line in its place.
    EXPECT_FALSE(Active(p.dump, card + "Repair/RepairBtn"));
    EXPECT_TRUE(Active(p.dump, card + "Repair/RepairBtnError"));
    EXPECT_TRUE(Active(p.dump, card + "HoldToAttack/HoldToAttackBtnError"));
    WithStore(dir, "shop_diamond.replay", [] {
        EXPECT_EQ(Prefs::GetInt("Diamond"), 1);
        EXPECT_EQ(Prefs::GetInt("HpRestore"), 1);
        EXPECT_EQ(Prefs::GetInt("Durable"), 20) << "the wooden sword repaired";
    });
}
