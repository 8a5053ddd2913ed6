// The collecting game in its real scene: what a catch pays and plays, the
// camera shake of every catch, the fade-in that holds the hero, falling
// objects that vanish below, the end requested once and the way back to the
// battle with the rewards kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider2d.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/resources/templates.h"
#include "engine/ui/text.h"
#include "frame/base_data.h"
#include "frame/save_data.h"
#include "minigames/l2_game_manager.h"
#include "minigames/l2_player.h"
#include "minigames/minigame_layers.h"
#include "scenes/scenes.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

namespace {
constexpr int kFadeFrames = 125;
constexpr Vec3 kCameraRest{0, 1, -10};

std::map<std::string, int> Sounds() {
    std::map<std::string, int> n;
    for (const auto& p : Audio::PlayLog()) ++n[p.clipName];
    return n;
}

// The collecting scene with its rain stopped, so each test drops what it
// needs onto the hero.
struct Collecting {
    explicit Collecting(int level = 1, float killReward = 1.f, bool stopClock = true)
        : run("L2_GameTans", [level, killReward] {
              scenes::RegisterAll();
              Prefs::SetInt("PlayerLevel", level);
              Prefs::SetFloat("KillReward", killReward);
          }) {
        run.Step();
        gm = L2_GameManager::_instance.Get();
        gm->Enemys.clear();
        if (stopClock) gm->CDTimer = -1e6f;
        for (const char* n : {"Coin(Clone)", "Diamond(Clone)", "Enemy(Clone)"})
            while (GameObject* g = run.scene().Find(n)) {
                run.scene().Destroy(g);
                g->name = "gone";
            }
        run.Step();
        hero = run.Find("Player");
    }
    // An object dropped just above the basket, caught on the next frame.
    Ref<GameObject> Drop(const std::string& path) {
        Vec3 at = hero->transform()->position() + Vec3{0, 0.2f, 0};
        return Ref<GameObject>(Templates::Instantiate(run.scene(), path, at));
    }
    SceneRunner run;
    L2_GameManager* gm = nullptr;
    GameObject* hero = nullptr;
};
}  // namespace

TEST(CollectingGame, EachCatchPaysAndPlaysByName) {
    struct Case {
        const char* what;
        const char* path;
        int level;
        float killReward;
        int minCoins, maxCoins, minDia, maxDia, timeChange;
        std::map<std::string, int> sounds;
    } cases[] = {
        // The coin sound twice: the catch's and the balance's own. The scene's
        // coin factor is 0.375: 0.375 x 15 at levels 1-9, 2 x 0.375 x R(25..44)
        // at 25.
        {"coin, levels 1-9", minigames::kCoin, 3, 1.f, 5, 5, 0, 0, 0, {{"coin", 2}}},
        {"coin, level 25, kill reward 2",
         minigames::kCoin,
         25,
         2.f,
         18,
         33,
         0,
         0,
         0,
         {{"coin", 2}}},
        {"diamond",
         minigames::kDiamond,
         1,
         1.f,
         0,
         0,
         1,
         2,
         0,
         {{"l2reward", 1}, {"boom", 1}, {"coin", 1}}},
        {"enemy", minigames::kFallingEnemy, 1, 1.f, 0, 0, 0, 0, -1, {{"losetime", 1}}},
    };
    for (const Case& c : cases) {
        Collecting g(c.level, c.killReward);
        g.run.Step(kFadeFrames);
        const int coins = SaveData::Coin, dia = SaveData::Diamond, left = g.gm->CDTimeInt;
        Audio::ClearPlayLog();
        Ref<GameObject> obj = g.Drop(c.path);
        g.run.Step(2);
        EXPECT_FALSE(obj) << "caught and gone: " << c.what;
        EXPECT_GE(SaveData::Coin - coins, c.minCoins) << c.what;
        EXPECT_LE(SaveData::Coin - coins, c.maxCoins) << c.what;
        EXPECT_GE(SaveData::Diamond - dia, c.minDia) << c.what;
        EXPECT_LE(SaveData::Diamond - dia, c.maxDia) << c.what;
        EXPECT_EQ(g.gm->CDTimeInt - left, c.timeChange) << c.what;
        std::map<std::string, int> heard = Sounds();
        heard.erase("click");
        EXPECT_EQ(heard, c.sounds) << c.what;
    }
}

TEST(CollectingGame, CatchEffectsAppearOnTheHero) {
    Collecting g;
    g.run.Step(kFadeFrames);
    g.Drop(minigames::kCoin);
    g.Drop(minigames::kDiamond);
    g.run.Step(2);
    EXPECT_NE(g.run.Find("Player/L2_Coin(Clone)"), nullptr);
    EXPECT_NE(g.run.Find("Player/L2_Dia(Clone)"), nullptr);
    g.Drop(minigames::kFallingEnemy);
    g.run.Step(2);
    EXPECT_EQ(g.run.TextOf("Time1/TimeEffct(Clone)/Text"), "时间-1");
}

TEST(CollectingGame, EveryCatchShakesTheCameraWhichComesBackToRest) {
    Collecting g;
    g.run.Step(kFadeFrames);
    Transform* cam = Camera::main()->transform();
    // The three kinds and an object of none of their names, which is shaken
    // for and left alone.
    GameObject* odd = g.run.scene().CreateObject("Stone");
    odd->transform()->localPosition = g.hero->transform()->position();
    odd->AddComponent<CircleCollider2D>()->layer = minigames::kPickupLayer;
    for (const char* what :
         {"odd", minigames::kCoin, minigames::kDiamond, minigames::kFallingEnemy}) {
        if (std::string(what) != "odd") g.Drop(what);
        bool moved = false;
        for (int i = 0; i < 10; ++i) {
            g.run.Step();
            moved = moved || cam->localPosition.x != kCameraRest.x ||
                    cam->localPosition.y != kCameraRest.y;
        }
        EXPECT_TRUE(moved) << what;
        g.run.Step(30);
        EXPECT_EQ(cam->localPosition.x, kCameraRest.x) << what;
        EXPECT_EQ(cam->localPosition.y, kCameraRest.y) << what;
        if (std::string(what) == "odd") {
            EXPECT_FALSE(odd->IsDestroying()) << "an unknown object is left alone";
            odd->transform()->localPosition = {40, 0, 0};
        }
    }
    // Catches in quick succession restart the shake; it still ends at rest.
    for (int i = 0; i < 12; ++i) {
        g.Drop(minigames::kCoin);
        g.run.Step(3);
    }
    g.run.Step(30);
    EXPECT_EQ(cam->localPosition.x, kCameraRest.x);
    EXPECT_EQ(cam->localPosition.y, kCameraRest.y);
}

TEST(CollectingGame, FadeInHoldsTheHeroAndItsCatchesWhileTheClockAndRainRun) {
    SceneRunner run("L2_GameTans", scenes::RegisterAll);
    run.PointerDownAt({100, 400});
    run.Step();
    GameObject* hero = run.Find("Player");
    const Vec3 start = hero->transform()->position();
    EXPECT_GT(run.scene().objectCount(), 0u);
    Ref<GameObject> coin(Templates::Instantiate(run.scene(), minigames::kCoin, start));
    const int coins = SaveData::Coin;
    run.Step(70);
    EXPECT_EQ(hero->transform()->position().x, start.x) << "the hero waits for the fade";
    EXPECT_EQ(SaveData::Coin, coins) << "nothing is caught during the fade";
    ASSERT_TRUE(coin) << "a coin that meets the hero then falls on";
    EXPECT_LT(coin->transform()->position().y, start.y);
    EXPECT_EQ(L2_GameManager::_instance->CDTimeInt, 29) << "the clock runs";
    int falling = 0;
    run.scene().ForEachObject([&](GameObject* o) {
        falling +=
            o->name == "Coin(Clone)" || o->name == "Diamond(Clone)" || o->name == "Enemy(Clone)";
    });
    EXPECT_EQ(falling, 9 + 1) << "the first wave of 9 (and the test's coin); the next in 3 s";
    run.Step(kFadeFrames - 70);
    run.Step();
    EXPECT_LT(hero->transform()->position().x, -6.f) << "follows the finger sideways";
    EXPECT_FLOAT_EQ(hero->transform()->position().y, L2_Player::kY);
}

TEST(CollectingGame, FallingObjectsGoBelowMinusSix) {
    Collecting g;
    Ref<GameObject> coin(Templates::Instantiate(g.run.scene(), minigames::kCoin, {5, -5.9f, 0}));
    g.run.Step(2);
    EXPECT_TRUE(coin);
    g.run.Step(4);
    EXPECT_FALSE(coin);
}

TEST(CollectingGame, EndsOnceAfterTheClockAndReturnsToTheBattleWithTheRewards) {
    Collecting g(1, 1.f, /*stopClock=*/false);
    g.run.Step(kFadeFrames);
    for (int i = 0; i < 3; ++i) g.Drop(minigames::kCoin);
    g.Drop(minigames::kDiamond);
    g.run.Step(2);
    const int coins = SaveData::Coin, dia = SaveData::Diamond;
    ASSERT_GT(coins, 0);
    Text* clock = g.gm->Tex_Time.Get();
    bool wentRed = false;
    ASSERT_TRUE(g.run.StepUntil(
        [&] {
            wentRed = wentRed || (g.gm->CDTimeInt <= 10 && clock->color.g < 0.5f);
            return g.gm->endRequested();
        },
        60 * 32));
    EXPECT_TRUE(wentRed) << "the last ten seconds flash red";
    EXPECT_EQ(g.run.TextOf("Tex_Time"), "0s");
    EXPECT_FLOAT_EQ(g.gm->anim->speed, 1.f);
    EXPECT_FALSE(BaseData::L_GameIsFight);
    // The results card shows the trip's earnings; the fade waits for it.
    ASSERT_NE(g.run.Find("MiniGameResults"), nullptr) << "the results card is shown";
    EXPECT_EQ(g.run.TextOf("ResultsCard/Coins/Amount"), "+" + std::to_string(coins));
    EXPECT_EQ(g.run.TextOf("ResultsCard/Diamonds/Amount"), "+" + std::to_string(dia));
    g.run.Step(static_cast<int>(MiniGameResults::kShowSec * 60) - 5);
    EXPECT_EQ(SceneManager::Get().activeName(), "L2_GameTans") << "the card before the fade";
    // The fade to black is not restarted by a second request: 2 s later the
    // loading scene takes over, and then the battle, from the saved balances.
    ASSERT_TRUE(
        g.run.StepUntil([] { return SceneManager::Get().activeName() == "Load"; }, 60 * 2 + 15));
    ASSERT_TRUE(g.run.StepUntil([] { return SceneManager::Get().activeName() == "Game"; }, 60 * 60))
        << SceneManager::Get().activeName() << " " << BaseData::LoadSceneName;
    g.run.Step(3);
    EXPECT_EQ(SaveData::Coin, coins);
    EXPECT_EQ(SaveData::Diamond, dia);
    EXPECT_EQ(g.run.TextOf("UI_Coin"), std::to_string(coins));
}

TEST(CollectingGame, LostSecondsShortenTheGame) {
    for (int lost : {0, 4}) {
        Collecting g(1, 1.f, /*stopClock=*/false);
        for (int i = 0; i < lost; ++i) g.gm->SetTime(-1);
        int frames = 0;
        ASSERT_TRUE(g.run.StepUntil([&] { return ++frames, g.gm->endRequested(); }, 60 * 40));
        const float sec = (frames + 2) / 60.f;
        EXPECT_NEAR(sec, 31.f - lost, 0.6f) << lost;
    }
}

// The rain falls across the whole visible width: on the 16:9 design's view
// (and a 4:3 tablet's, which keeps the design's width) exactly over x -10 to
// 10, on a wider phone over as much past each edge, so its outer columns get
// pickups too and the hero, who reaches both edges, can catch them.
TEST(CollectingGame, TheRainFallsAcrossTheVisibleWidth) {
    struct Case {
        const char* shape;
        Vec2 outputPx;
        float halfRange;  // the spawn range's half width there
    } cases[] = {
        {"16:9", {1334, 750}, 10.f},
        {"16:9 at 2668 x 1500", {2668, 1500}, 10.f},
        {"16:9 at 1920 x 1080", {1920, 1080}, 10.f},
        {"4:3", {2048, 1536}, 10.f},
        {"20:9", {2400, 1080}, 10.f * (2400.f / 1080.f) / (1334.f / 750.f)},
        {"21:9", {2520, 1080}, 10.f * (2520.f / 1080.f) / (1334.f / 750.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        SceneRunner::Options o;
        o.outputPx = c.outputPx;
        SceneRunner run("L2_GameTans", scenes::RegisterAll, o);
        run.Step();
        const L2_GameManager* gm = L2_GameManager::_instance.Get();
        const Rect view = Camera::main()->ViewRect();
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 2000; ++i) {
            const Vec3 p = gm->DrawSpawnPoint();
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
            ASSERT_GE(p.y, L2_GameManager::kMinY);
            ASSERT_LE(p.y, L2_GameManager::kMaxY);
        }
        EXPECT_GE(lo, -c.halfRange - 1e-4f);
        EXPECT_LE(hi, c.halfRange + 1e-4f);
        EXPECT_LT(lo, -c.halfRange * 0.98f) << "the range is used to its end";
        EXPECT_GT(hi, c.halfRange * 0.98f);
        // Past both edges of the view by the same share as on the design's view.
        EXPECT_LT(lo, view.x);
        EXPECT_GT(hi, view.x + view.w);
        EXPECT_NEAR(c.halfRange / (view.w / 2.f), 10.f / (1334.f / 750.f * 5.f), 0.01f);
        if (c.halfRange == 10.f) {
            // The design's numbers exactly: the same draw as the plain range.
            Random::InitState(11);
            const float raw = Random::Range(-10.f, 10.f);
            Random::InitState(11);
            EXPECT_EQ(gm->DrawSpawnPoint().x, raw);
        }
    }
}
