// The shooting game in its real scene: firing while held, the fade-in that
// holds the hero, rewards of ordinary and special enemies, enemies that pass
// the hero or outlive 30 s, the time penalty and the way back.

#include <gtest/gtest.h>

#include "economy/ui_coin_panel.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/resources/templates.h"
#include "frame/base_data.h"
#include "frame/save_data.h"
#include "minigames/l_bullet.h"
#include "minigames/l_enemy.h"
#include "minigames/l_game_manager.h"
#include "minigames/l_sin_move.h"
#include "minigames/minigame_layers.h"
#include "scenes/scenes.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

namespace {
constexpr int kFadeFrames = 125;  // the loading screen's 2 s, and a little

// Objects already marked for destruction are left out, so something destroyed in the last frame
// counts as gone even if the scene still lists it. Names must match exactly, which is why callers
// pass the "(Clone)" ending.
int Count(const Scene& s, const std::string& name) {
    int n = 0;
    s.ForEachObject([&](GameObject* g) { n += g->name == name && !g->IsDestroying(); });
    return n;
}

// The shooting scene with the spawner stopped after its first enemy (which
// is removed), so a test places the enemies it needs.
struct Shooting {
    // The level is written to the prefs in the setup callback, before the first step, because the
    // rewards depend on it. After construction the scene is two frames old and the fade is still
    // running, so a test that needs the game running must step kFadeFrames first.
    explicit Shooting(int level = 1)
        : run("GameTans", [level] {
              scenes::RegisterAll();
              Prefs::SetInt("PlayerLevel", level);
          }) {
        run.Step();
        gm = L_GameManager::_instance.Get();
        gm->EnemySpownRate = 1e9f;
        // A frame of 1/60 s is less than half of 0.0625, the spacing of floats near 1e6, so adding
        // it to this value rounds back to the same number.
        gm->CDTimer = -1e6f;  // the clock stands still: time changes are the test's own
        for (GameObject* e : run.scene().FindGameObjectsWithTag("Enemy")) run.scene().Destroy(e);
        run.Step();
    }
    // Each call runs one frame of the whole scene, so enemies placed earlier move on as well. Set
    // speed or special on the returned enemy, after its Start, or Start would replace them. The
    // pointer is a plain one: hold a Ref when the enemy may be removed.
    L_Enemy* Enemy(Vec3 at) {
        GameObject* e = Templates::Instantiate(run.scene(), minigames::kShootingEnemy, at);
        run.Step();  // its Start: speed, special draw, bar
        return e->GetComponent<L_Enemy>();
    }
    Vec2 ScreenOf(Vec3 world) { return Camera::main()->WorldToScreenPoint(world); }
    SceneRunner run;
    L_GameManager* gm = nullptr;
};
}  // namespace

TEST(ShootingGame, FadeInHoldsHeroAndGunWhileClockAndEnemiesRun) {
    // The Shooting fixture is not used here, since this test needs the spawner and the clock left
    // running.
    SceneRunner run("GameTans", scenes::RegisterAll);
    GameObject* hero = run.Find("Player");
    ASSERT_NE(hero, nullptr);
    const Vec3 start = hero->transform()->position();
    run.PointerDownAt({600, 650});  // low on the screen, held
    // 80 frames are about 1.33 s: long enough for the clock to count one second, short enough to
    // stay inside the 2 s fade.
    run.Step(80);
    EXPECT_FALSE(BaseData::L_GameIsFight);
    EXPECT_EQ(hero->transform()->position().y, start.y) << "the hero waits for the fade";
    EXPECT_EQ(Count(run.scene(), "Bullet(Clone)"), 0);
    EXPECT_EQ(L_GameManager::_instance->CDTimeInt, 29) << "the clock runs";
    GameObject* enemy = run.scene().FindWithTag("Enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_GT(enemy->transform()->position().x, L_GameManager::kSpawnAt.x) << "enemies fly";
    run.Step(kFadeFrames - 80);
    EXPECT_TRUE(BaseData::L_GameIsFight);
    EXPECT_EQ(Count(run.scene(), "Bullet(Clone)"), 0)
        << "a press held through the fade does not fire";
    run.Step();
    EXPECT_NEAR(hero->transform()->position().y, -2.f, 1e-4f)
        << "follows the finger, clamped at -2";
    EXPECT_FLOAT_EQ(hero->transform()->position().x, 7.3f);
}

TEST(ShootingGame, HoldingFiresTenASecondAndATapFiresOne) {
    Shooting g;
    g.run.Step(kFadeFrames);
    const Vec2 at = g.ScreenOf({7.3f, 2.f, 0});
    g.run.PointerDownAt(at);
    // 60 frames at ten shots a second make about 10 bullets; one either way is allowed for where
    // the first and last shots fall.
    g.run.Step(60);
    // Bullets made inside the view live on: the view test tells them before
    // their first frame step that they are seen.
    const int held = Count(g.run.scene(), "Bullet(Clone)");
    EXPECT_GE(held, 9);
    EXPECT_LE(held, 11);
    g.run.PointerUpAt(at);
    // Half a second would add about five bullets if the release were missed.
    g.run.Step(30);
    EXPECT_EQ(Count(g.run.scene(), "Bullet(Clone)"), held) << "nothing fires with the finger up";
    for (int tap = 0; tap < 3; ++tap) {
        g.run.PointerDownAt(at);
        g.run.Step();
        g.run.PointerUpAt(at);
        // At ten shots a second the interval is 6 frames, so the 20 frames between taps keep one
        // tap's shot from holding back the next. At 2 units a second the oldest bullet flies only
        // about 5 units in the whole test, so none leaves the view and lowers the count.
        g.run.Step(20);
    }
    EXPECT_EQ(Count(g.run.scene(), "Bullet(Clone)"), held + 3) << "one per tap";
}

TEST(ShootingGame, ASecondFingerLiftingKeepsTheFirstFingersFire) {
    Shooting g;
    g.run.Step(kFadeFrames);
    const Vec2 at = g.ScreenOf({7.3f, 2.f, 0});
    g.run.PointerDownAt(at, 0);
    g.run.Step(10);
    // The second finger goes down and up far from the first, which stays pressed throughout; only
    // its own lift may end the fire.
    g.run.PointerDownAt({100, 100}, 1);
    g.run.Step();
    g.run.PointerUpAt({100, 100}, 1);
    const int before = Count(g.run.scene(), "Bullet(Clone)");
    g.run.Step(30);
    // 30 frames give about five shots; four are asked for, as the last may fall just outside the
    // window.
    EXPECT_GE(Count(g.run.scene(), "Bullet(Clone)"), before + 4) << "still firing while held";
    g.run.PointerUpAt(at, 0);
    g.run.Step();
    const int released = Count(g.run.scene(), "Bullet(Clone)");
    g.run.Step(30);
    EXPECT_EQ(Count(g.run.scene(), "Bullet(Clone)"), released) << "the last finger stops it";
}

TEST(ShootingGame, BulletsLeaveTheViewAndAreRemoved) {
    Shooting g;
    g.run.Step(kFadeFrames);
    GameObject* b = Templates::Instantiate(g.run.scene(), minigames::kBullet, {-8.7f, 1, 0});
    g.run.Step();
    // Checked first so that the later removal shows a bullet leaving the view, not one that was
    // never in it.
    EXPECT_TRUE(b->GetComponent<L_Bullet>()->isInView);
    // 40 frames move it about 1.33 units, from -8.7 to about -10.03.
    g.run.Step(40);  // 2 units a second: out past x = -9.4
    EXPECT_EQ(Count(g.run.scene(), "Bullet(Clone)"), 0);
}

TEST(ShootingGame, OrdinaryEnemyPaysCoinsAndSpecialPaysDiamonds) {
    struct Case {
        const char* what;
        int level;
        bool special;
        int minCoins, maxCoins, minDia, maxDia;
    } cases[] = {
        // The scene's factor is 5: 5 x 15 at levels 1-9, 5 x R(25..44) at 25.
        {"ordinary, level 5", 5, false, 75, 75, 0, 0},
        {"ordinary, level 25", 25, false, 125, 220, 0, 0},
        {"special", 25, true, 0, 0, 1, 2},
    };
    for (const Case& c : cases) {
        Shooting g(c.level);
        g.run.Step(kFadeFrames);
        L_Enemy* e = g.Enemy({0, 0, 0});
        // Set after Enemy() has run the Start that draws it at random, so the case decides which
        // reward is paid.
        e->special = c.special;
        // The totals are compared as differences, so what the save held before the kill does not
        // matter.
        const int coins = SaveData::Coin, dia = SaveData::Diamond;
        Ref<L_Enemy> ref(e);
        e->HpHit(e->hp);
        g.run.Step();
        EXPECT_FALSE(ref) << c.what;
        EXPECT_GE(SaveData::Coin - coins, c.minCoins) << c.what;
        EXPECT_LE(SaveData::Coin - coins, c.maxCoins) << c.what;
        EXPECT_GE(SaveData::Diamond - dia, c.minDia) << c.what;
        EXPECT_LE(SaveData::Diamond - dia, c.maxDia) << c.what;
        EXPECT_EQ(Prefs::GetInt("Coin"), SaveData::Coin) << "saved at once: " << c.what;
    }
}

TEST(ShootingGame, FifteenBulletsKillAnEnemyOnlyWhileTheGameRuns) {
    Shooting g;
    L_Enemy* e = g.Enemy({0, 0, 0});
    Ref<L_Enemy> ref(e);
    e->speed = 0.f;
    // During the fade a bullet flies through without a hit.
    GameObject* early = Templates::Instantiate(g.run.scene(), minigames::kBullet,
                                               {0.3f, e->transform()->position().y, 0});
    Ref<GameObject> earlyRef(early);
    g.run.Step();
    EXPECT_FLOAT_EQ(e->hp, 15.f);
    // The bullet still being there matters as much as the full hp: a hit would have used it up.
    EXPECT_TRUE(earlyRef.Get() != nullptr);
    g.run.Step(kFadeFrames);
    // The loop also stops when the enemy is gone, since the body reads its position through ref.
    // That height is read anew for each bullet because the enemy may move up and down even at
    // speed 0.
    for (int i = 0; i < 15 && ref; ++i) {
        Templates::Instantiate(g.run.scene(), minigames::kBullet,
                               {0.4f, ref->transform()->position().y, 0});
        g.run.Step(2);
    }
    g.run.Step();
    EXPECT_FALSE(ref) << "fifteen hits of 1 end an enemy of 15";
}

TEST(ShootingGame, EnemyPassingTheHeroOrLivingThirtySecondsGoesWithoutRewardOrPenalty) {
    Shooting g;
    g.run.Step(kFadeFrames);
    // It starts right of the hero's x of 7.3 and below the lowest height the hero can take, -2, so
    // it can pass x = 15 without touching the hero.
    L_Enemy* past = g.Enemy({14.99f, -3.9f, 0});
    Ref<L_Enemy> pastRef(past);
    L_Enemy* slow = g.Enemy({-9.f, 0, 0});
    Ref<L_Enemy> slowRef(slow);
    // Standing still at x = -9 it never gets to the hero or to x = 15, so only its age can remove
    // it.
    slow->speed = 0.f;
    const int coins = SaveData::Coin, dia = SaveData::Diamond, left = g.gm->CDTimeInt;
    g.run.Step(5);
    EXPECT_FALSE(pastRef) << "gone past x = 15";
    EXPECT_TRUE(slowRef);
    // With the frame in Enemy() and the 5 above, this makes 1746 frames, just under the 1800 of 30
    // s; the next second brings it to 1806.
    g.run.StepSeconds(29.f);
    EXPECT_TRUE(slowRef);
    g.run.StepSeconds(1.f);
    EXPECT_FALSE(slowRef) << "30 s after its start";
    EXPECT_EQ(SaveData::Coin, coins);
    EXPECT_EQ(SaveData::Diamond, dia);
    // The fixture's clock stands still, so any difference here would be a penalty.
    EXPECT_EQ(g.gm->CDTimeInt, left);
    EXPECT_EQ(g.run.scene().Find("Time1/TimeEffct(Clone)"), nullptr);
}

TEST(ShootingGame, EnemyReachingTheHeroCostsASecondAlsoDuringTheFade) {
    Shooting g;
    GameObject* hero = g.run.Find("Player");
    const int left = g.gm->CDTimeInt;
    L_Enemy* e = g.Enemy({6.f, 0, 0});
    Ref<L_Enemy> ref(e);
    // offsetX is given the hero's y: it sets the height the enemy flies at, and without it the
    // enemy could pass above or below.
    e->gameObject()->GetComponent<L_SinMove>()->offsetX = hero->transform()->position().y;
    e->speed = 3.f;
    // From x = 6 to the hero near 7.3 at 3 units a second takes about 26 frames, so the hit comes
    // well inside the fade, which this test never steps past.
    ASSERT_TRUE(g.run.StepUntil([&] { return !ref; }, 60));
    EXPECT_EQ(g.gm->CDTimeInt, left - 1);
    GameObject* fx = g.run.Find("Time1/TimeEffct(Clone)");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(g.run.TextOf("Time1/TimeEffct(Clone)/Text"), "时间-1");
    EXPECT_NE(g.run.Find("Player/NormalATK(Clone)"), nullptr) << "the hit flash on the hero";
}

TEST(ShootingGame, KilledEnemyTouchingTheHeroInTheSameFrameCostsNothing) {
    Shooting g;
    g.run.Step(kFadeFrames);
    GameObject* hero = g.run.Find("Player");
    L_Enemy* e = g.Enemy({-5.f, 0, 0});
    e->speed = 0.f;
    e->special = false;
    e->gameObject()->GetComponent<L_SinMove>()->offsetX = hero->transform()->position().y;
    // One frame lets the new height take effect while the enemy is still far from the hero.
    g.run.Step();
    const int left = g.gm->CDTimeInt, coins = SaveData::Coin;
    Audio::ClearPlayLog();
    // Shot down on the frame it reaches the hero: paid, and no second lost.
    e->transform()->localPosition.x = hero->transform()->position().x;
    // The move and the killing hit both come before the next step, so that one frame sees a dead
    // enemy in contact with the hero. The kill must win: coins are paid, the clock stays and the
    // "losetime" sound is not played.
    e->HpHit(15.f);
    g.run.Step();
    EXPECT_GT(SaveData::Coin, coins);
    EXPECT_EQ(g.gm->CDTimeInt, left);
    for (const auto& p : Audio::PlayLog()) EXPECT_NE(p.clipName, "losetime");
}
