// The hero in the real main scene: stats, the attack inputs, weapon wear,
// contact distances, death of enemies, the death penalty and training.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>

#include "battle/enemy_controller.h"
#include "battle/pp_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "frame/base_data.h"
#include "frame/game_manager.h"
#include "frame/save_data.h"
#include "scenes/scenes.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::Hero;
using testsupport::MainScene;
using testsupport::SceneRunner;

namespace {

// Drives the hero and his enemies inside the real main scene. A test seeds Prefs as a saved game,
// MainScene loads it, and after a first step or a wait for contact the test changes fields or
// calls the battle methods directly. Results are read from the live objects, from the static
// SaveData and from Prefs, since a change must reach the store as well as memory. An enemy can be
// replaced within a single step, so it is looked up afresh by tag after a death; a pointer kept
// from before serves only for comparison.
EnemyController* Foe(SceneRunner& run) {
    GameObject* e = run.scene().FindWithTag("Enemy");
    return e ? e->GetComponent<EnemyController>() : nullptr;
}

// Live objects named `name`, only those under `parent` when one is given.
int Count(SceneRunner& run, const std::string& name, GameObject* parent = nullptr) {
    int n = 0;
    run.scene().ForEachObject([&](GameObject* g) {
        // Objects marked for destruction can still be listed, so they are left out; otherwise a
        // dying enemy would be counted beside its successor.
        if (g->name != name || g->IsDestroying()) return;
        Transform* p = g->transform()->parent();
        // With a parent given, only its direct children count, and a root object, which has no
        // parent, never matches.
        n += !parent || (p && p->gameObject() == parent);
    });
    return n;
}

// Past the fade-in, with the first enemy standing in front of the hero.
void UntilEngaged(SceneRunner& run) {
    // A failed ASSERT leaves only this helper, not the test that called it. It also needs a
    // function returning void, which is why the enemy is not handed back.
    ASSERT_TRUE(
        run.StepUntil([&] { return Hero(run)->enemy.Get() != nullptr && BaseData::isFight; }, 400));
}
}  // namespace

TEST(HeroStats, BareHeroAtLevelOneAndLevelHundred) {
    // From level 1 to 100 health grows by 2 a level (198 in all) and defence by 4 (396). Attack
    // fits 1.1 x (10 + 1.5 x level): 1.1 x 11.5 = 12.65 and 1.1 x 160 = 176.
    struct Case {
        int level;
        float maxHp, atk, def;
    } cases[] = {{1, 16667.f, 12.65f, 70.f}, {100, 16865.f, 176.f, 466.f}};
    for (const Case& c : cases) {
        auto run = MainScene([&] { Prefs::SetInt("PlayerLevel", c.level); });
        run->Step();
        PPController* h = Hero(*run);
        EXPECT_FLOAT_EQ(h->maxHp, c.maxHp) << c.level;
        EXPECT_FLOAT_EQ(h->hp, c.maxHp);
        EXPECT_NEAR(h->atk, c.atk, 1e-3f);
        EXPECT_FLOAT_EQ(h->def, c.def);
        EXPECT_FLOAT_EQ(h->rate, 13.f);
        // The attack interval is 10 / rate, so a rate of 13 means one attack about every 0.77 s.
        EXPECT_NEAR(h->rateRead, 10.f / 13.f, 1e-5f);
    }
}

TEST(HeroStats, PetBonusScalesWithItsLevelAndRateIsClamped) {
    auto run = MainScene([] { Prefs::SetInt("PlayerLevel", 1); });
    run->Step();
    PPController* h = Hero(*run);
    // The level-1 base that the pet's percentage applies to: 11.5, so going from pet level 1 to 3
    // adds 0.2 x 11.5 = 2.3 attack.
    const float K = 10.f + 1.5f;
    h->petHouse.AtkPercent = 0.1f;
    h->petLevel = 1;
    // The stats are computed only on request, so a changed pet field shows in atk after this call.
    h->UpdateProperty();
    const float atOne = h->atk;
    h->petLevel = 3;
    h->UpdateProperty();
    EXPECT_NEAR(h->atk - atOne, 0.2f * K, 1e-3f) << "level 3 adds 0.3 K where level 1 adds 0.1 K";
    // Written straight into the field with no recalculation: the limits of 0 and 100 are applied
    // by GetAttributes when the value is read.
    h->rate = 130;
    EXPECT_EQ(h->GetAttributes("rate"), 100.f);
    h->rate = -2;
    EXPECT_EQ(h->GetAttributes("rate"), 0.f);
    EXPECT_EQ(h->GetAttributes("speed"), 1.f);
}

TEST(HeroAttack, NoInputNoAttackAndTheFirstInputAttacksAtOnce) {
    auto run = MainScene();
    UntilEngaged(*run);
    PPController* h = Hero(*run);
    // Far longer than the 0.77 s interval of a bare hero, so an attack is certainly due and only
    // the input is lacking.
    run->StepSeconds(3.f);
    EXPECT_TRUE(h->isHit) << "due";
    EXPECT_FALSE(h->triggerHit) << "but nothing pressed";
    EXPECT_FLOAT_EQ(h->transform()->localPosition.x, -5.f);
    run->KeyDown(SDLK_j);
    run->KeyDown(SDLK_k);
    run->Step();
    EXPECT_TRUE(h->triggerHit);
    run->KeyUp(SDLK_j);
    run->KeyUp(SDLK_k);
    run->StepSeconds(0.4f);
    EXPECT_FALSE(h->triggerHit) << "lunge and return are over";
    // A miss shows a text as well, so the count does not depend on the roll. Counting only under
    // the enemy leaves out texts from the enemy's own attacks on the hero.
    EXPECT_EQ(Count(*run, "Efft_Text(Clone)", run->scene().FindWithTag("Enemy")), 1)
        << "J and K in one frame make one attack";
}

TEST(HeroWear, LastDurabilityPointFallsBackToBareHandsAndBareHandsWriteNothing) {
    auto run = MainScene([] {
        // One point of durability is left and the counter is one short of its count, so the next
        // swing uses up the weapon.
        Prefs::SetInt("weaponID", 2);
        Prefs::SetInt("Durable", 1);
        Prefs::SetInt("HitCount", 9);
        Prefs::SetInt("HitCounter", 8);
    });
    UntilEngaged(*run);
    PPController* h = Hero(*run);
    ASSERT_EQ(h->weaponID, 2);
    // Taken before the swing, because losing the sword changes the rate and the timer is expected
    // to use the old one.
    const float rateWithSword = h->rate;
    h->Attack();  // hit or miss, the swing wears the weapon
    EXPECT_EQ(h->weaponID, 1);
    EXPECT_EQ(Prefs::GetInt("weaponID"), 1);
    EXPECT_EQ(Prefs::GetInt("Durable"), 0);
    EXPECT_NEAR(h->timer, 10.f / rateWithSword, 1e-5f)
        << "the timer restarts with the sword's full interval";

    auto bare = MainScene();
    UntilEngaged(*bare);
    PPController* b = Hero(*bare);
    for (int i = 0; i < 1000; ++i) {
        b->Attack();
        bare->Step();
    }
    // Keys that were never saved must stay absent after 1000 bare-handed swings; a stored zero
    // would already fail this.
    for (const char* key : {"weaponID", "HitCounter", "HitCount", "Durable"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

TEST(Contact, AnEnemyLungeTouchesTheRestingHeroButTheHeroLungeDoesNotReachTheRestingEnemy) {
    auto run = MainScene();
    UntilEngaged(*run);
    PPController* h = Hero(*run);
    EnemyController* e = Foe(*run);
    GameManager::_instance->FightEnd();  // nothing moves by itself now
    // Running tweens are ended first, or they would go on moving the two away from the positions
    // set here.
    auto place = [&](float heroX, float enemyX) {
        DOKill(h->transform());
        DOKill(e->transform());
        h->transform()->localPosition.x = heroX;
        e->transform()->localPosition.x = enemyX;
    };
    place(-3.f, 8.f);  // apart first, so any contact below is a new one
    run->Step();
    // Armed by hand as if a lunge were under way. The flag is cleared when the lunge lands, so it
    // tells whether contact took place.
    e->triggerHit = true;
    place(-3.f, EnemyController::kReturnX);
    run->Step();
    EXPECT_TRUE(e->triggerHit) << "1.85 apart: no contact, so a later lunge can still land";
    // The roles are swapped: the hero at rest, the enemy at the far end of its lunge. The smaller
    // gap of 1.41 is now within reach, where 1.85 was not.
    place(PPController::kRestX, EnemyController::kLungeX);
    const float before = h->hp;
    const int texts = Count(*run, "Efft_Text(Clone)");
    run->Step();
    EXPECT_FALSE(e->triggerHit) << "1.41 apart: the lunge lands";
    // The roll may hit or miss, so either lost health or a new text is accepted as proof that the
    // lunge was resolved.
    EXPECT_TRUE(h->hp < before || Count(*run, "Efft_Text(Clone)") > texts);
}

TEST(EnemyDeath, WaitsForTheBattleAndSpawnsTheSuccessorTheSameFrame) {
    auto run = MainScene([] { Prefs::SetInt("killCount", 3); });
    UntilEngaged(*run);
    EnemyController* e = Foe(*run);
    GameManager::_instance->FightEnd();
    e->hp = 0;
    run->Step(5);
    EXPECT_EQ(Foe(*run), e) << "no death while the battle is stopped";
    // Read while the battle is still stopped, so the difference below is the reward of this one
    // kill.
    const int coins = SaveData::Coin;
    GameManager::_instance->FightOpen();
    run->Step();
    EXPECT_EQ(Prefs::GetInt("killCount"), 4);
    EXPECT_EQ(SaveData::Coin - coins, 15) << "level 1 kill: 1 x 15, the scene's kill-coin factor 1";
    EnemyController* next = Foe(*run);
    ASSERT_NE(next, nullptr);
    // The addresses alone are compared; the dead enemy must not be read any more.
    EXPECT_NE(next, e);
    EXPECT_GT(next->transform()->position().x, 10.f) << "the successor walks in from the right";
}

TEST(DeathPenalty, WorkedExampleAndLowLevels) {
    auto run = MainScene([] {
        Prefs::SetInt("PlayerLevel", 57);
        Prefs::SetInt("Coin", 1001);
        Prefs::SetInt("Diamond", 7);
        Prefs::SetInt("HpRestore", 3);
        Prefs::SetInt("SoulStone", 4);
        Prefs::SetInt("weaponID", 2);
        Prefs::SetInt("armorID", 2);
        Prefs::SetInt("headID", 2);
        // Zero health is what makes the save a dead one. The death panel then holds the battle
        // back, so the penalty is applied by the direct call to Die below and not by a fight.
        Prefs::SetFloat("PercentageOfHP", 0.f);
    });
    // Saved dead: the battle stays paused behind the death panel, but the
    // first enemy still walks up.
    ASSERT_TRUE(run->StepUntil([&] { return Hero(*run)->enemy.Get() != nullptr; }, 400));
    EXPECT_FALSE(BaseData::isFight);
    PPController* h = Hero(*run);
    h->Die();
    EXPECT_EQ(SaveData::Level, 47);
    EXPECT_EQ(Prefs::GetInt("PlayerLevel"), 47);
    // Coins and diamonds are halved in whole numbers, so the odd one is lost: 1001 leaves 500 and
    // 7 leaves 3.
    EXPECT_EQ(Prefs::GetInt("Coin"), 500);
    EXPECT_EQ(Prefs::GetInt("Diamond"), 3);
    EXPECT_EQ(Prefs::GetInt("HpRestore"), 0);
    EXPECT_EQ(Prefs::GetInt("SoulStone"), 4) << "soul stones survive";
    EXPECT_EQ(Prefs::GetInt("weaponID"), 1);
    EXPECT_EQ(Prefs::GetInt("armorID"), 1);
    EXPECT_EQ(Prefs::GetInt("headID"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("PercentageOfHP"), 1.f);
    EXPECT_FLOAT_EQ(h->hp, h->maxHp);
    EXPECT_EQ(h->enemy.Get(), nullptr) << "the engaged enemy went without reward";

    // A second death from level 8, set in memory without a reload, shows that a low level is kept
    // even on a hero who has already died once.
    SaveData::Level = 8;
    h->UpdateProperty();
    h->Die();
    EXPECT_EQ(SaveData::Level, 8);
}

TEST(DeathPenalty, TenLevelsAreLostOnlyAboveLevelTen) {
    struct Case {
        // The limit lies strictly above 10: level 11 drops to 1, the lowest result possible, while
        // 10 keeps its level and so cannot reach 0.
        int before, after;
    } cases[] = {{57, 47}, {11, 1}, {10, 10}, {8, 8}};
    for (const Case& c : cases) {
        auto run = MainScene([&] { Prefs::SetInt("PlayerLevel", c.before); });
        run->Step();
        Hero(*run)->Die();
        EXPECT_EQ(SaveData::Level, c.after) << c.before;
        EXPECT_EQ(Prefs::GetInt("PlayerLevel"), c.after) << c.before;
    }
}

TEST(HeroWear, TheLastPointOfArmorOrHeadwearGoesOnTheHitThatReachesTheCount) {
    struct Piece {
        const char *id, *durable, *count, *counter;
        int hitCount;  // inside the piece's hits-per-point range, so it loads as saved
    } pieces[] = {{"armorID", "ArmorDurable", "ArmorHitCount", "ArmorHitCounter", 20},
                  {"headID", "HeadDurable", "HeadHitCount", "HeadHitCounter", 30}};
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.id);
        auto run = MainScene([&] {
            Prefs::SetInt(p.id, 2);
            Prefs::SetInt(p.durable, 1);
            Prefs::SetInt(p.count, p.hitCount);
            // Two short of the count, so that the first hit only moves the counter and the second
            // one reaches it: for armor 18, 19, then 20.
            Prefs::SetInt(p.counter, p.hitCount - 2);
        });
        run->Step();
        PPController* h = Hero(*run);
        // Compared through std::string, as == on two char pointers would compare addresses and not
        // letters.
        const bool armor = std::string(p.id) == "armorID";
        h->Hurt(1.f);
        EXPECT_EQ(Prefs::GetInt(p.id), 2) << "two below the count: only the counter moves";
        EXPECT_EQ(Prefs::GetInt(p.counter), p.hitCount - 1);
        EXPECT_EQ(Prefs::GetInt(p.durable), 1);

        // The rate is read while the piece is still worn, because the restarted timer uses the
        // interval from before the loss.
        const float rateWorn = h->rate;
        // Set to zero so that a restart can be told from a timer left alone.
        h->timer = 0.f;
        h->Hurt(1.f);
        EXPECT_EQ(armor ? h->armorID : h->headID, 1) << "falls back to the empty item";
        EXPECT_EQ(Prefs::GetInt(p.id), 1);
        EXPECT_EQ(Prefs::GetInt(p.durable), 0);
        // The counter starts over, while the count's key is kept in the store, as the next check
        // shows.
        EXPECT_EQ(Prefs::GetInt(p.counter), 0);
        EXPECT_TRUE(Prefs::HasKey(p.count));
        if (armor)
            EXPECT_NEAR(h->timer, 10.f / rateWorn, 1e-5f)
                << "losing the armor restarts the attack timer";
        else
            EXPECT_FLOAT_EQ(h->timer, 0.f) << "headwear leaves the attack timer alone";
    }
}

TEST(Training, RefusedAt68AndPaysByBandFrom69) {
    struct Case {
        int level, stones;
    } cases[] = {{68, 0}, {69, 3}, {70, 3}, {100, 20}};
    for (const Case& c : cases) {
        auto run = MainScene([&] {
            Prefs::SetInt("PlayerLevel", c.level);
            Prefs::SetInt("Coin", 900);
            Prefs::SetInt("headID", 2);
            Prefs::SetInt("weaponID", 2);
            Prefs::SetInt("SoulStone", 1);
        });
        UntilEngaged(*run);
        // Stops the battle first, so that finding it running afterwards is the work of
        // LevelExperience, even when training is refused.
        GameManager::_instance->FightEnd();
        Hero(*run)->LevelExperience();
        EXPECT_TRUE(BaseData::isFight) << "the battle resumes either way";
        // At level 68 training costs nothing and gives nothing: level and coins are unchanged.
        if (c.stones == 0) {
            EXPECT_EQ(SaveData::Level, 68);
            EXPECT_EQ(SaveData::Coin, 900);
            continue;
        }
        EXPECT_EQ(SaveData::Level, 1) << c.level;
        EXPECT_EQ(Prefs::GetInt("Coin"), 0);
        // The stones are added to the one already owned: at level 69, 1 + 3 = 4.
        EXPECT_EQ(Prefs::GetInt("SoulStone"), 1 + c.stones);
        EXPECT_EQ(Prefs::GetInt("TalentCount"), 1);
        EXPECT_EQ(Prefs::GetInt("weaponID"), 1);
        EXPECT_EQ(Prefs::GetInt("headID", 2), 2) << "headwear stays";
    }
}

TEST(Training, TheEnemyWalkingInGoesAndItsSuccessorComesFromTheNewBand) {
    auto run = MainScene([] { Prefs::SetInt("PlayerLevel", 95); });
    UntilEngaged(*run);
    Foe(*run)->hp = 0;
    // Ten steps are enough for the first enemy to die and the next to appear, but too few for it
    // to reach the hero. The asserts below make sure of that state before training starts.
    run->Step(10);  // the successor, drawn for level 95, is walking in
    EnemyController* walking = Foe(*run);
    ASSERT_NE(walking, nullptr);
    ASSERT_FALSE(walking->isFight);
    ASSERT_GE(walking->Level, 91);
    // Training goes through the real buttons here, so opening the panel is part of what is tested.
    ASSERT_TRUE(run->Click("OpenUIExperiencePanel"));
    ASSERT_TRUE(run->Click("LevelExperience"));
    ASSERT_EQ(SaveData::Level, 1);
    run->Step();
    EXPECT_EQ(Count(*run, "Enemy(Clone)"), 1) << "one enemy on the field";
    EnemyController* next = Foe(*run);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, walking) << "the walking-in enemy went without reward";
    EXPECT_LE(next->Level, 7) << "drawn from the level-1 band";
    // The one kill is the first enemy, whose health was set to zero above; the one removed by
    // training adds nothing.
    EXPECT_EQ(SaveData::killCount, 1) << "blown away, not killed";
    ASSERT_TRUE(run->StepUntil([&] { return Hero(*run)->enemy.Get() != nullptr; }, 200));
    // The hero must end up engaged with the new enemy and not hold on to the removed one.
    EXPECT_EQ(Hero(*run)->enemy.Get(), next->gameObject());
}

TEST(Potions, RestoreAFractionCappedAtFull) {
    auto run = MainScene([] { Prefs::SetFloat("PercentageOfHP", 0.05f); });
    run->Step();
    PPController* h = Hero(*run);
    h->HpRestore(0.15f);
    // Health is kept as a fraction of the maximum, and a potion adds to that fraction: 0.05 + 0.15
    // = 0.2. The next one would make 1.1 and stops at 1.
    EXPECT_NEAR(SaveData::PercentageOfHPValue, 0.2f, 1e-6f);
    EXPECT_NEAR(h->hp, h->maxHp * 0.2f, 0.01f);
    h->HpRestore(0.9f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("PercentageOfHP"), 1.f);
    // At full health this adds nothing. The hit then leaves 1 - 0.625 = 0.375, where a stored
    // surplus would have left 0.675.
    h->HpRestore(0.3f, false);
    h->Hurt(h->maxHp * 0.625f);
    EXPECT_NEAR(Prefs::GetFloat("PercentageOfHP"), 0.375f, 1e-5f) << "damage is saved at once";
}

TEST(KillCounter, TheThirtiethKillSavesZeroAndLoadsAMiniGame) {
    auto run = MainScene([] { Prefs::SetInt("killCount", 29); });
    UntilEngaged(*run);
    Foe(*run)->hp = 0;
    run->Step();
    // The label shows the thirtieth kill while the store already holds 0, so a restart at this
    // moment begins a new count and does not repeat the reward.
    EXPECT_EQ(run->TextOf("killCountNum"), "30/30");
    EXPECT_EQ(Prefs::GetInt("killCount"), 0);
    EXPECT_EQ(Prefs::GetInt("AC_SpecialRewardGame"), 1);
    // The scene change comes later than the kill, and either of two mini-games may be loaded, so
    // the wait accepts both names.
    ASSERT_TRUE(run->StepUntil(
        [] {
            const std::string n = SceneManager::Get().activeName();
            return n == "GameTans" || n == "L2_GameTans";
        },
        400));
}

TEST(AutoAttack, TheHeroFightsByItselfAndEarns) {
    auto run = MainScene([] { Prefs::SetFloat("AutoAttackTime", 600.f); });
    // No key is pressed in this test: the saved auto-attack time alone must carry the hero through
    // walking enemies, attacks and kills.
    run->StepSeconds(60.f);
    EXPECT_GT(Prefs::GetInt("Coin"), 0);
    EXPECT_GT(Prefs::GetInt("killCount"), 0);
    // 600 - 60 leaves 540; the extra second allows for rounding over thousands of frames.
    EXPECT_LT(Prefs::GetFloat("AutoAttackTime"), 541.f);
}
