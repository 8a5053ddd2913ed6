// The guardian pet panel in the real main scene: summoning, the bag of five
// and its saved keys, equipping and exiling with the hero following, the pet
// beside the hero, and strengthening with its prices, outcomes and the
// warning page.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/pp_controller.h"
#include "economy/ui_pet_panel.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/outline.h"
#include "frame/base_data.h"
#include "frame/save_data.h"
#include "scenes/scenes.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::Hero;
using testsupport::PastLoading;
using testsupport::SceneRunner;
using testsupport::TipShowing;

namespace {
// Saved state for a scene to load. equipped is a slot counted from 0, with -1 for no pet. Tests
// set members by name, as in {.pets = ..., .equipped = 2, .soul = 3}, and C++ wants those names in
// declaration order, so moving a member breaks the callers.
struct Bag {
    /// (id, level) from slot 0.
    std::vector<std::pair<int, int>> pets = {};
    int equipped = -1;
    int soul = 0, diamond = 0;
};

// The keys are written in the setup callback, so the bag arrives the way a saved game does. The
// lambda holds its own copy of bag and does not depend on the caller's temporary. The seed fixes
// the random outcomes, which lets a test try several. equipped must be below the number of pets.
std::unique_ptr<SceneRunner> PetScene(const Bag& bag, uint32_t seed = 1) {
    SceneRunner::Options options;
    options.seed = seed;
    return std::make_unique<SceneRunner>(
        "Game",
        [bag] {
            scenes::RegisterAll();
            Prefs::SetInt("SoulStone", bag.soul);
            Prefs::SetInt("Diamond", bag.diamond);
            Prefs::SetInt("PetBagIndex", static_cast<int>(bag.pets.size()));
            for (size_t i = 0; i < bag.pets.size(); ++i) {
                // Saved keys count from 1 while slots count from 0: slot 2 is PetBag3 and
                // PetBag3Level.
                const std::string n = std::to_string(i + 1);
                Prefs::SetInt("PetBag" + n, bag.pets[i].first);
                Prefs::SetInt("PetBag" + n + "Level", bag.pets[i].second);
            }
            if (bag.equipped >= 0) {
                // The equipped pet is saved twice, in its bag slot and under the petID keys, and
                // both copies have to agree. The index stays counted from 0.
                const auto& p = bag.pets[static_cast<size_t>(bag.equipped)];
                Prefs::SetInt("petID", p.first);
                Prefs::SetInt("petIDLevel", p.second);
                Prefs::SetInt("petIDIndexForBag", bag.equipped);
            }
        },
        options);
}

UIPetPanel* Panel(SceneRunner& run) {
    return run.FindAny("UIPetPanel")->GetComponent<UIPetPanel>();
}
// Find passes over hidden objects, so this tells whether the player can see one, not whether it
// exists.
bool Shown(SceneRunner& run, const std::string& name) {
    return run.Find(name) != nullptr;
}
// Past the loading screen, which takes every tap for 120 frames.
void OpenPanel(SceneRunner& run) {
    PastLoading(run);
    ASSERT_TRUE(run.Click("OpenUIPetPanel"));
}
// slot counts from 0, as the petBag buttons do, and must hold a pet, because a free slot opens no
// page.
void OpenDetail(SceneRunner& run, int slot) {
    OpenPanel(run);
    ASSERT_TRUE(run.Click("OpenPetPanel"));
    ASSERT_TRUE(run.Click("petBag" + std::to_string(slot)));
    ASSERT_TRUE(Shown(run, "BagShowPetPanel"));
}
// Needs two soul stones in the save and stops with the result page open, leaving the choice
// between Buy and GiveUp to the test.
void Summon(SceneRunner& run) {
    OpenPanel(run);
    ASSERT_TRUE(run.Click("OpencallPanel"));
    ASSERT_TRUE(run.Click("callPetBtn"));
    // 4 or 5 s.
    ASSERT_TRUE(run.StepUntil([&] { return Shown(run, "showPetPanel"); }, 5 * 60 + 5));
}
// Two flags mark a running strengthening, so both have to be down. The longest run is 5 s, and 5 *
// 60 + 5 = 305 frames leave five to spare; on a timeout it returns false, which the callers
// assert.
bool FinishStrengthening(SceneRunner& run) {
    UIPetPanel* p = Panel(run);
    return run.StepUntil([&] { return !p->isEnhancedPanel && !p->X3isEnhancedPanel; }, 5 * 60 + 5);
}
// -99 is no value the tests expect, so a key that was never saved fails a check instead of passing
// for a real 0 or 1.
int Key(const std::string& key) {
    return Prefs::GetInt(key, -99);
}
// Five ids, then five levels, always ten numbers. Free slots hold 1 in both halves: pets 5 and 9
// at levels 4 and 2 read 5, 9, 1, 1, 1, 4, 2, 1, 1, 1.
std::vector<int> SavedBag() {
    std::vector<int> out;
    for (int i = 1; i <= 5; ++i) out.push_back(Key("PetBag" + std::to_string(i)));
    for (int i = 1; i <= 5; ++i) out.push_back(Key("PetBag" + std::to_string(i) + "Level"));
    return out;
}
}  // namespace

// --- summoning ------------------------------------------------------------------

TEST(PetSummon, TwoSoulStonesSummonOnceAndLeaveTheButtonGreyed) {
    struct Case {
        int soul;
        bool usable;
    } cases[] = {{1, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soul);
        auto run = PetScene({.soul = c.soul});
        OpenPanel(*run);
        ASSERT_TRUE(run->Click("OpencallPanel"));
        EXPECT_EQ(run->Interactable("callPetBtn"), c.usable);
        auto* outline = run->Find("callPetBtn")->GetComponent<Outline>();
        EXPECT_EQ(outline->enabled(), c.usable);
        const Color grey(0.5f, 0.5f, 0.5f, 1.f);
        EXPECT_EQ(run->Find("callPetBtn/Text")->GetComponent<Text>()->color,
                  c.usable ? Color::White() : grey);
        // Click succeeds on a greyed button too, so the unspent stone and the absent loading page
        // are what prove that nothing happened.
        ASSERT_TRUE(run->Click("callPetBtn"));
        if (!c.usable) {
            EXPECT_EQ(Key("SoulStone"), 1) << "a greyed button spends nothing";
            EXPECT_FALSE(Shown(*run, "CallLoading"));
            continue;
        }
        EXPECT_EQ(Key("SoulStone"), 0);
        EXPECT_TRUE(Shown(*run, "CallLoading"));
        EXPECT_FALSE(BaseData::isFight) << "the battle waits for the summoning";
        EXPECT_FALSE(Shown(*run, "CloseUIPetPanel")) << "leaving would throw the stones away";
        UIPetPanel* p = Panel(*run);
        EXPECT_FALSE(p->callPetBtn->IsInteractable());
        ASSERT_TRUE(run->StepUntil([&] { return Shown(*run, "showPetPanel"); }, 305));
        // Summoned ids run from 2 to 31; 1 is left out because it marks a free slot.
        EXPECT_GE(p->PetID, 2);
        EXPECT_LE(p->PetID, 31);
        EXPECT_EQ(p->showPetID, p->PetID);
        EXPECT_EQ(run->TextOf("showPetPanel/WeaponName"),
                  p->petHouseLoad.Find(p->PetID)->WaeponName);
        EXPECT_FALSE(Shown(*run, "CallLoading"));
    }
}

TEST(PetSummon, TakingIntoSlotTwoWritesItsKeysAndTheCount) {
    auto run = PetScene({.pets = {{5, 4}, {9, 2}}, .soul = 2});
    Summon(*run);
    const int id = Panel(*run)->PetID;
    ASSERT_TRUE(run->Click("showPetPanel/Buy"));
    EXPECT_EQ(Key("PetBag3"), id);
    EXPECT_EQ(Key("PetBag3Level"), 1);
    EXPECT_EQ(Key("PetBagIndex"), 3);
    // The two old pets keep their places, and the new one follows with its id in the third place
    // and level 1 in the eighth.
    EXPECT_EQ(SavedBag(), (std::vector<int>{5, 9, id, 1, 1, 4, 2, 1, 1, 1}));
    EXPECT_TRUE(TipShowing(*run, "获取到新守护神"));
    EXPECT_TRUE(Shown(*run, "FirstPanel"));
    EXPECT_FALSE(Shown(*run, "showPetPanel"));
    EXPECT_FALSE(BaseData::isFight) << "the battle waits until the pet panel closes";
    ASSERT_TRUE(run->Click("CloseUIPetPanel"));
    run->Step(2);
    EXPECT_TRUE(BaseData::isFight);
}

TEST(PetSummon, ASixthPetIsRefusedAndCanStillBeGivenUp) {
    auto run = PetScene({.pets = {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}, .soul = 2});
    Summon(*run);
    const std::vector<int> before = SavedBag();
    ASSERT_TRUE(run->Click("showPetPanel/Buy"));
    EXPECT_TRUE(TipShowing(*run, "背包内守护神已满"));
    EXPECT_EQ(SavedBag(), before);
    EXPECT_EQ(Key("PetBagIndex"), 5);
    EXPECT_TRUE(Shown(*run, "showPetPanel")) << "the result stays for a choice";
    ASSERT_TRUE(run->Click("showPetPanel/GiveUp"));
    EXPECT_TRUE(TipShowing(*run, "已放弃获取守护神"));
    EXPECT_FALSE(Shown(*run, "showPetPanel"));
    // Neither the refusal nor giving up returns the two stones paid for the summoning.
    EXPECT_EQ(Key("SoulStone"), 0);
    EXPECT_EQ(SavedBag(), before);
}

// --- the bag, equipping, exile ------------------------------------------------------

TEST(PetBag, TheDetailPageShowsTheBonusesTimesTheLevelWithTheLineBreaks) {
    auto run = PetScene({.pets = {{2, 3}}});
    OpenDetail(*run, 0);
    // Percent bonuses are multiplied by the level, base values are not: at level 3, health of 3 %
    // a level reads +9.0% and attack of 1 % reads +3.0%, while the base health stays +200.
    EXPECT_EQ(run->TextOf("BagWeaponDet"),
              "机灵的小狐狸\n总跟在勇者身后\n基础 生命+200 防御+20 攻击+5\n 血量+9.0%，防御+0.0%\n "
              "攻击力+3.0%，攻击速度+0.0%");
    EXPECT_EQ(run->Find("BagWeaponDet")->GetComponent<Text>()->lineSpacing, 2.f);
    EXPECT_EQ(run->TextOf("BagWeaponLevel"), "强化等级：3");
    EXPECT_EQ(run->TextOf("EnhanceOdds"), "成功率 81/101，失败时等级不变");
    EXPECT_FALSE(BaseData::isFight);
}

TEST(PetBag, EquippingMovesTheHeroTheHeroPanelAndThePetBesideTheHero) {
    // A hero without a pet gives the base health. This scene is destroyed before the next is
    // built, since both use the same saved keys and singletons.
    auto bare = PetScene({});
    bare->Step(2);
    const float bareHp = Hero(*bare)->maxHp;
    bare.reset();

    auto run = PetScene({.pets = {{5, 1}, {29, 2}}});
    auto* follower = run->Find("pController/PetFollower")->GetComponent<SpriteRenderer>();
    run->Step(2);
    EXPECT_FALSE(follower->enabled()) << "no pet, nothing beside the hero";
    OpenDetail(*run, 1);
    ASSERT_TRUE(run->Click("Btn_Equipment"));
    EXPECT_EQ(Key("petID"), 29);
    EXPECT_EQ(Key("petIDLevel"), 2);
    EXPECT_EQ(Key("petIDIndexForBag"), 1);
    // Pet 29: HP 3000, HPPercent 0.02 at level 2.
    const float B = bareHp + 3000.f;
    // The flat bonus is added first and the percentage applies to the sum: 2 % times level 2 adds
    // 4 % of B, the 3000 included.
    EXPECT_FLOAT_EQ(Hero(*run)->maxHp, B + B * 0.02f * 2.f);
    EXPECT_EQ(run->TextOf("ItemSlots/Pet/Text"), "九尾天狐");
    // Health and panel text change with the click itself; the pet beside the hero is checked after
    // one more frame.
    run->Step();
    EXPECT_TRUE(follower->enabled());
    EXPECT_EQ(follower->sprite->path, "PetAnim/PetSprites/NineTailFox");
    EXPECT_TRUE(Shown(*run, "petBag1/Badge"));
    EXPECT_FALSE(Shown(*run, "petBag0/Badge"));
    EXPECT_FALSE(BaseData::isFight) << "the battle waits until the pet panel closes";
}

TEST(PetBag, ExileBeforeAtAndAfterTheEquippedSlot) {
    // Pet 12 sits in slot 2 of 10, 11, 12, 13 with levels 3 to 6. Exile closes the gap, so
    // removing slot 0 moves it to slot 1 and the saved index must follow; removing slot 2 resets
    // the equipped keys to 1, 1 and -1; removing slot 3 leaves them alone.
    struct Case {
        const char* what;
        int slot;
        int petID, petIDLevel, index;
        std::vector<int> bag;
    } cases[] = {
        {"before: the same pet, one slot forward", 0, 12, 5, 1, {11, 12, 13, 1, 1, 4, 5, 6, 1, 1}},
        {"at: the pet leaves the hero", 2, 1, 1, -1, {10, 11, 13, 1, 1, 3, 4, 6, 1, 1}},
        {"after: nothing moves", 3, 12, 5, 2, {10, 11, 12, 1, 1, 3, 4, 5, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto run = PetScene({.pets = {{10, 3}, {11, 4}, {12, 5}, {13, 6}}, .equipped = 2});
        run->Step(2);
        const float hpWithPet = Hero(*run)->maxHp;
        OpenDetail(*run, c.slot);
        ASSERT_TRUE(run->Click("ExileBtn"));
        EXPECT_TRUE(TipShowing(*run, "守护神已放逐"));
        EXPECT_EQ(Key("petID"), c.petID);
        EXPECT_EQ(Key("petIDLevel"), c.petIDLevel);
        EXPECT_EQ(Key("petIDIndexForBag"), c.index);
        EXPECT_EQ(Key("PetBagIndex"), 3);
        EXPECT_EQ(SavedBag(), c.bag);
        if (c.index < 0)
            EXPECT_LT(Hero(*run)->maxHp, hpWithPet);
        else
            EXPECT_FLOAT_EQ(Hero(*run)->maxHp, hpWithPet);
        EXPECT_FALSE(Shown(*run, "BagShowPetPanel")) << "its page went with the pet";
    }
}

TEST(PetBag, ExilingTheOnlyPetEmptiesTheBagAndASecondPressCannotBreakTheCount) {
    auto run = PetScene({.pets = {{7, 4}}, .equipped = 0});
    run->Step(2);
    EXPECT_TRUE(run->Find("pController/PetFollower")->GetComponent<SpriteRenderer>()->enabled());
    OpenDetail(*run, 0);
    ASSERT_TRUE(run->Click("ExileBtn"));
    EXPECT_EQ(Key("PetBagIndex"), 0);
    EXPECT_EQ(SavedBag(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Key("petID"), 1);
    EXPECT_EQ(Key("petIDIndexForBag"), -1);
    // The exile control once more, on a slot that is free now.
    Panel(*run)->Exile();
    // Stays at 0 where a second subtraction would give -1.
    EXPECT_EQ(Key("PetBagIndex"), 0);
    Panel(*run)->BagShowDetailed(Panel(*run)->petBagIDs[0], 0);
    EXPECT_FALSE(Shown(*run, "BagShowPetPanel")) << "a free slot opens nothing";
    run->Step();
    EXPECT_FALSE(run->Find("pController/PetFollower")->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(run->TextOf("petBag0/Name"), "");
}

// --- strengthening --------------------------------------------------------------------

TEST(PetStrengthen, TheLevelNinePriceAgainstNineAndTenDiamonds) {
    // Nine is one short of the price and ten is exactly enough, so the comparison is tested on
    // both sides of its edge.
    for (int diamonds : {9, 10}) {
        SCOPED_TRACE(diamonds);
        auto run = PetScene({.pets = {{3, 9}}, .diamond = diamonds});
        OpenDetail(*run, 0);
        EXPECT_EQ(run->TextOf("EnhancedDiamond/Text"), "10");
        EXPECT_FALSE(Shown(*run, "EnhanceDSoulStone"));
        EXPECT_EQ(run->TextOf("X3EnhancedDiamond/Text"), "30");
        ASSERT_TRUE(run->Click("EnhancedBtn"));
        if (diamonds == 9) {
            EXPECT_TRUE(TipShowing(*run, "强化费用不足"));
            EXPECT_EQ(Key("Diamond"), 9);
            EXPECT_TRUE(Shown(*run, "BagShowPetPanel"));
            EXPECT_FALSE(Shown(*run, "EnhancedPanel"));
        } else {
            EXPECT_EQ(Key("Diamond"), 0);
            EXPECT_TRUE(Shown(*run, "EnhancedPanel"));
            EXPECT_FALSE(Shown(*run, "CloseUIPetPanel"));
            // The running time is a whole number of seconds from 3 to 5, and the slider's maximum
            // has to match it.
            const int sec = Panel(*run)->EnhancedPanelSliderValue;
            EXPECT_GE(sec, 3);
            EXPECT_LE(sec, 5);
            EXPECT_FLOAT_EQ(Panel(*run)->EnhancedPanelSlider->maxValue(), static_cast<float>(sec));
        }
    }
}

TEST(PetStrengthen, LevelTenShowsSoulStonesAndAFailureBringsItToNineAndDiamonds) {
    bool failedOnce = false;
    // A failure is random, so seeds are tried until one occurs. At 41 in 101 for success, twelve
    // successes in a row have a chance of about 2 in 100,000.
    for (uint32_t seed = 1; seed <= 12 && !failedOnce; ++seed) {
        auto run = PetScene({.pets = {{3, 10}}, .soul = 10}, seed);
        OpenDetail(*run, 0);
        EXPECT_EQ(run->TextOf("EnhanceDSoulStone/Text"), "2");
        EXPECT_EQ(run->TextOf("X3EnhanceDSoulStone/Text"), "6");
        EXPECT_FALSE(Shown(*run, "EnhancedDiamond"));
        EXPECT_FALSE(Shown(*run, "X3EnhancedDiamond"));
        EXPECT_EQ(run->TextOf("EnhanceOdds"), "成功率 41/101，失败时守护神等级-1");
        ASSERT_TRUE(run->Click("EnhancedBtn"));
        EXPECT_EQ(Key("SoulStone"), 8);
        ASSERT_TRUE(FinishStrengthening(*run));
        EXPECT_TRUE(Shown(*run, "PetPanel"));
        if (Key("PetBag1Level") == 11) {
            EXPECT_TRUE(TipShowing(*run, "强化成功！！！"));
            EXPECT_EQ(run->TextOf("enhanceResultLevel"), "强化等级：10 → 11");
            continue;
        }
        failedOnce = true;
        EXPECT_EQ(Key("PetBag1Level"), 9);
        EXPECT_TRUE(TipShowing(*run, "强化失败,守护神等级-1"));
        EXPECT_FALSE(Shown(*run, "enhanceResult")) << "a failure has its tip, no success page";
        // The page is opened again because the level fell from 10 to 9, and with it the price
        // changes back from soul stones to diamonds.
        ASSERT_TRUE(run->Click("petBag0"));
        EXPECT_EQ(run->TextOf("EnhancedDiamond/Text"), "10");
        EXPECT_FALSE(Shown(*run, "EnhanceDSoulStone"));
    }
    EXPECT_TRUE(failedOnce) << "59 in 101 fail: some seed must";
}

TEST(PetStrengthen, TheTripleButtonShowsUpToFifteen) {
    // Fifteen is the last level with the triple, 16 the first without it.
    for (auto [level, shown] : {std::pair{15, true}, std::pair{16, false}}) {
        auto run = PetScene({.pets = {{3, level}}});
        OpenDetail(*run, 0);
        EXPECT_EQ(Shown(*run, "X3EnhancedBtn"), shown) << level;
    }
}

TEST(PetStrengthen, TheTripleAlwaysSucceedsAndOnlyTheEquippedPetMovesTheHero) {
    // The pet in slot 0 is strengthened in both cases, and petIDLevel belongs to the equipped one:
    // 2 when that is slot 0, still 1 when it is slot 1.
    struct Case {
        const char* what;
        int equipped;
        int petIDLevel;
    } cases[] = {{"the equipped pet", 0, 2}, {"another pet", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto run = PetScene({.pets = {{26, 1}, {27, 1}}, .equipped = c.equipped, .diamond = 30});
        run->Step(2);
        const float hp = Hero(*run)->maxHp;
        OpenDetail(*run, 0);
        ASSERT_TRUE(run->Click("X3EnhancedBtn"));
        EXPECT_EQ(Key("Diamond"), 0);
        ASSERT_TRUE(FinishStrengthening(*run));
        EXPECT_TRUE(TipShowing(*run, "强化成功！！！"));
        // The success page: the new level and what the pet now gives.
        EXPECT_EQ(run->TextOf("enhanceResultLevel"), "强化等级：1 → 2");
        // Just the health part is searched for: 4 % a level at level 2 gives +8.0%.
        EXPECT_NE(run->TextOf("enhanceResultBonus").find("血量+8.0%"), std::string::npos)
            << run->TextOf("enhanceResultBonus");
        ASSERT_TRUE(run->Click("CloseEnhanceResult"));
        run->Step();
        EXPECT_FALSE(Shown(*run, "enhanceResult"));
        EXPECT_TRUE(Shown(*run, "PetPanel")) << "back on the bag page";
        EXPECT_EQ(Key("PetBag1Level"), 2);
        EXPECT_EQ(Key("PetBag2Level"), 1);
        EXPECT_EQ(Key("petIDLevel"), c.petIDLevel);
        if (c.equipped == 0)
            EXPECT_GT(Hero(*run)->maxHp, hp);  // 白虎: 4 % health a level
        else
            EXPECT_FLOAT_EQ(Hero(*run)->maxHp, hp);
        EXPECT_FALSE(BaseData::isFight) << "the battle waits until the pet panel closes";
    }
}

TEST(PetStrengthen, AtTwentyTheButtonOnlyWarnsAndSpendsNothing) {
    auto run = PetScene({.pets = {{3, 20}}, .soul = 10, .diamond = 100});
    OpenDetail(*run, 0);
    EXPECT_EQ(run->TextOf("EnhanceDSoulStone/Text"), "3");
    EXPECT_FALSE(Shown(*run, "X3EnhancedBtn"));
    ASSERT_TRUE(run->Click("EnhancedBtn"));
    EXPECT_TRUE(Shown(*run, "EnhancedPanelTip"));
    EXPECT_EQ(run->TextOf("EnhanceDSoulStoneTip/Text"), "3");
    EXPECT_EQ(run->TextOf("EnhanceOddsTip"), "成功率 6/101，失败时守护神等级-1");
    EXPECT_EQ(Key("SoulStone"), 10);
    EXPECT_FALSE(Shown(*run, "EnhancedPanel"));
    // Called directly because the button is hidden above 15; the method itself must refuse, or
    // stones or diamonds would be spent.
    Panel(*run)->X3StartStrengthen();
    EXPECT_EQ(Key("SoulStone"), 10);
    EXPECT_EQ(Key("Diamond"), 100);
    ASSERT_TRUE(run->Click("CloseEnhancedPanelTip"));
    EXPECT_FALSE(Shown(*run, "EnhancedPanelTip"));
    EXPECT_TRUE(Shown(*run, "BagShowPetPanel"));
}

TEST(PetStrengthen, TheWarningPagesButtonStrengthensAtTwentyForThreeSoulStones) {
    // Two stones against a price of 3. The refusal comes from the warning page's button, not from
    // the first press, which spends nothing and only opens the page.
    auto poor = PetScene({.pets = {{3, 20}}, .soul = 2});
    OpenDetail(*poor, 0);
    ASSERT_TRUE(poor->Click("EnhancedBtn"));
    ASSERT_TRUE(poor->Click("EnhancedBtnTip"));
    EXPECT_TRUE(TipShowing(*poor, "强化费用不足"));
    EXPECT_EQ(Key("SoulStone"), 2);
    poor.reset();

    auto run = PetScene({.pets = {{3, 20}}, .equipped = 0, .soul = 3});
    OpenDetail(*run, 0);
    ASSERT_TRUE(run->Click("EnhancedBtn"));
    ASSERT_TRUE(run->Click("EnhancedBtnTip"));
    EXPECT_EQ(Key("SoulStone"), 0);
    EXPECT_FALSE(Shown(*run, "EnhancedPanelTip"));
    ASSERT_TRUE(FinishStrengthening(*run));
    const int level = Key("PetBag1Level");
    // Both results are allowed, since the draw is random; what matters is that the level moved by
    // one and that petIDLevel follows it.
    EXPECT_TRUE(level == 21 || level == 19) << level;
    EXPECT_EQ(Key("petIDLevel"), level);
    EXPECT_EQ(Key("PetBagIndex"), 1) << "at 20 a failure costs a level, never the pet";
}

TEST(PetStrengthen, AboveTwentyAFailureKillsThePetWithBothTips) {
    bool died = false;
    // Success has 4 chances in 101, so five in a row is about one in ten million; the loop stops
    // at the first death.
    for (uint32_t seed = 1; seed <= 5 && !died; ++seed) {
        auto run = PetScene({.pets = {{8, 4}, {3, 21}}, .equipped = 1, .soul = 3}, seed);
        OpenDetail(*run, 1);
        EXPECT_EQ(run->TextOf("EnhanceOdds"), "成功率 4/101，失败时守护神阵亡，永远离开背包");
        ASSERT_TRUE(run->Click("EnhancedBtn"));
        ASSERT_TRUE(Shown(*run, "EnhancedPanelTip")) << "never without the warning";
        ASSERT_TRUE(run->Click("EnhancedBtnTip"));
        ASSERT_TRUE(FinishStrengthening(*run));
        if (Key("PetBag2Level") == 22) continue;
        died = true;
        EXPECT_TRUE(TipShowing(*run, "守护神已阵亡"));
        // The dead pet's slot is freed like an exiled one: pet 8 keeps slot 0 with level 4, and
        // slot 1 goes back to 1 and 1.
        EXPECT_EQ(SavedBag(), (std::vector<int>{8, 1, 1, 1, 1, 4, 1, 1, 1, 1}));
        EXPECT_EQ(Key("PetBagIndex"), 1);
        EXPECT_EQ(Key("petID"), 1);
        EXPECT_EQ(Key("petIDIndexForBag"), -1);
        // The two tips come one after the other, so the second is looked for after a wait of 1.6
        // s.
        run->StepSeconds(1.6f);
        EXPECT_TRUE(TipShowing(*run, "强化失败,守护神阵亡"));
    }
    EXPECT_TRUE(died) << "97 in 101 fail: some seed must";
}
