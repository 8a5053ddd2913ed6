// Floating combat text: what each kind shows, the rise and fade that end in
// its own destruction, and several hits at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/eff_text.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/resources/templates.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

namespace {
// Spawns the text template under an enemy, as a hit does, and follows it from its first frame to
// its destruction. Hit sets the place, scale and kind before the first step, and the text
// component may be read only after that step. What is on screen is read from the painter, which
// holds the texts of the latest render, so a render has to come before each look. A text lives
// about two seconds, and the time steps are chosen to land just before and just after that end.
constexpr const char* kPath = "Effect/Efft_Text";
// The camera sits at (0, 1) showing 10 units on 750 px: 75 px a unit, the
// view centre at (667, 375).
constexpr Vec3 kEnemyAt{3.f, 0.18f, 0.f};

void Register() {
    Templates::Register(kPath, BuildEffTextTemplate);
    SceneManager::Get().Register({"EffTextTest",
                                  [](Scene& s) {
                                      s.CreateObject("Main Camera")->AddComponent<Camera>();
                                      s.CreateObject("Enemy")->transform()->localPosition =
                                          kEnemyAt;
                                  },
                                  nullptr});
}

// What the attacker's effect operation does with each hit.
EffText* Hit(SceneRunner& run, EffTextEnum kind, const std::string& damage) {
    // The text becomes a child of the enemy, so its place is relative to the enemy and it moves
    // along with it.
    Transform* enemy = run.Find("Enemy")->transform();
    GameObject* fx = Templates::Instantiate(run.scene(), kPath, enemy);
    fx->transform()->localPosition = {0, 0, 0};
    fx->transform()->localScale = {0.01f, 0.01f, 0.01f};
    auto* e = fx->GetComponent<EffText>();
    e->SetEnum(kind, damage);
    return e;
}

Text* TextOf(EffText* e) {
    return e->tex->GetComponent<Text>();
}

// Texts come back in the order they were drawn, and the tests compare that order too.
std::vector<std::string> Drawn(SceneRunner& run) {
    run.Render();
    std::vector<std::string> out;
    for (const auto& t : run.painter().texts) out.push_back(t.text);
    return out;
}

void ExpectColor(Color got, Color want, const char* what) {
    // The tolerance is about half of one 8-bit colour step (1 / 255 is near 0.0039), so a colour
    // that is one step off fails.
    EXPECT_NEAR(got.r, want.r, 2e-3f) << what;
    EXPECT_NEAR(got.g, want.g, 2e-3f) << what;
    EXPECT_NEAR(got.b, want.b, 2e-3f) << what;
    EXPECT_NEAR(got.a, want.a, 2e-3f) << what;
}
}  // namespace

TEST(EffText, EachKindShowsItsTextInItsColourOverTheStruckCombatant) {
    const Color templateColor = EffText::kNormalColor;
    struct Case {
        const char* what;
        EffTextEnum kind;
        const char* damage;
        const char* shown;
        Color color;
    } cases[] = {
        {"miss ignores the damage", EffTextEnum::Miss, "123", "Miss", Color::Bytes(150, 150, 150)},
        {"normal", EffTextEnum::Normal, "57", "57", {1.f, 0.92156863f, 0.015686275f, 1.f}},
        {"crit", EffTextEnum::Crit, "124", "124", {1.f, 0.f, 0.f, 1.f}},
        {"unknown kind changes nothing", static_cast<EffTextEnum>(7), "9", "", templateColor},
    };
    for (const Case& c : cases) {
        SceneRunner run("EffTextTest", Register);
        EffText* e = Hit(run, c.kind, c.damage);
        run.Step();
        ASSERT_TRUE(e->tex) << c.what;
        EXPECT_EQ(TextOf(e)->text, c.shown) << c.what;
        ExpectColor(TextOf(e)->color, c.color, c.what);
        // Hit sets 0.01, so the 0.02 found after one step is the text's own doing.
        EXPECT_FLOAT_EQ(e->transform()->localScale.x, 0.02f) << c.what;
        EXPECT_EQ(e->worldCamera(), Camera::main()) << c.what;
        // The unknown kind leaves the text empty, so there is no drawn call to examine.
        if (!*c.shown) continue;

        // Drawn in the world over the enemy, not in screen space.
        run.Render();
        ASSERT_EQ(run.painter().texts.size(), 1u) << c.what;
        const auto& call = run.painter().texts[0];
        // Screen y grows downwards while world y grows upwards, hence the minus below. The enemy
        // at (3, 0.18) lands at 667 + 225 = 892 across and 375 + 61.5 = 436.5 down, and a text
        // above it has a smaller y.
        const float enemyScreenX = 667.f + kEnemyAt.x * 75.f;
        const float enemyScreenY = 375.f - (kEnemyAt.y - 1.f) * 75.f;
        EXPECT_NEAR(call.boxPx.Center().x, enemyScreenX, 1.f) << c.what;
        EXPECT_LT(call.boxPx.Center().y, enemyScreenY) << c.what << ": above the enemy's centre";
        EXPECT_NEAR(call.style.fontSizePx, 60.f, 8.f) << c.what << ": readable on the battle line";
        EXPECT_TRUE(call.style.outline) << c.what;
    }
}

TEST(EffText, ACritRisesToSixtyFadesOutAndIsGoneAfterTwoSeconds) {
    SceneRunner run("EffTextTest", Register);
    EffText* e = Hit(run, EffTextEnum::Crit, "124");
    // A Ref turns false when its object is destroyed, which the last check needs; the plain
    // pointers e and tex must not be used after that point.
    Ref<GameObject> fx(e->gameObject());
    run.Step();
    Transform* tex = e->tex->transform();
    const float startY = tex->localPosition.y;
    EXPECT_LT(startY, 60.f);

    run.StepSeconds(1.f);
    EXPECT_GT(tex->localPosition.y, startY);
    EXPECT_LT(tex->localPosition.y, 60.f);
    // It travels with the combatant it is attached to.
    Transform* enemy = run.Find("Enemy")->transform();
    enemy->localPosition.x -= 1.f;
    // Compared without a step in between: the world position follows from the parent at once, not
    // from an update of the text.
    EXPECT_NEAR(tex->position().x, enemy->position().x, 1e-4f);

    // About 1.95 s have now passed: late enough for the rise to be nearly done and the fade nearly
    // complete, but before the object goes.
    run.StepSeconds(0.93f);
    ASSERT_TRUE(fx);
    EXPECT_NEAR(tex->localPosition.y, 60.f, 0.5f);
    EXPECT_LT(TextOf(e)->color.a, 0.2f);
    // The outline has a colour of its own, so it must fade as well or a dark rim would outlast the
    // letters.
    EXPECT_LT(tex->gameObject()->GetComponent<Outline>()->effectColor.a, 0.2f);
    EXPECT_EQ(Drawn(run), std::vector<std::string>{"124"});

    run.StepSeconds(0.1f);
    EXPECT_FALSE(fx) << "destroyed when its fade completed";
    EXPECT_TRUE(Drawn(run).empty()) << "and no longer drawn";
}

TEST(EffText, HitsInQuickSuccessionEachShowTheirOwnText) {
    SceneRunner run("EffTextTest", Register);
    Hit(run, EffTextEnum::Normal, "10");
    Hit(run, EffTextEnum::Crit, "25");
    run.StepSeconds(0.5f);
    Hit(run, EffTextEnum::Miss, "0");
    run.Step();
    std::vector<std::string> want{"10", "25", "Miss"};
    EXPECT_EQ(Drawn(run), want) << "all at once, none waiting for another";
    const auto& texts = run.painter().texts;
    EXPECT_NEAR(texts[0].boxPx.Center().x, texts[2].boxPx.Center().x, 1e-3f) << "same place";
    // The first two texts are now about 2.07 s old and gone, while the miss, started 0.5 s later,
    // is at about 1.57 s. Another 0.5 s ends it too.
    run.StepSeconds(1.55f);
    EXPECT_EQ(Drawn(run), std::vector<std::string>{"Miss"}) << "each on its own clock";
    run.StepSeconds(0.5f);
    EXPECT_TRUE(Drawn(run).empty());
}
