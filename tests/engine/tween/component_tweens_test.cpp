// The UI and render shortcuts: each moves its own member, fades touch the
// alpha alone, overshoot never leaves [0, 1] where the member needs it, and
// the tweens die with their component.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/component_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace eng;

namespace {

// Runs the tween shortcuts on real components in a scene and reads the members back after stepping
// it. The shortcuts add tweens to the scene's TweenManager, and StepSystems() moves them on. The
// colour test is written once and run per component type: a ColourCase adds its component, starts
// a tween and hands back a function that reads the colour. The remaining tests cover curves that
// overshoot and targets that are destroyed or null.
class ComponentTweenTest : public ::testing::Test {
protected:
    // Must stay the first member: the ones below are initialised from it in order of declaration.
    Scene scene{"T"};
    GameObject* go = scene.CreateObjectWith<RectTransform>("panel");
    RectTransform* rt = static_cast<RectTransform*>(go->transform());
    TweenManager& tweens = scene.System<TweenManager>();

    void Run(float seconds) {
        // Steps of 0.25 are exact in binary, so Run(1) takes exactly four. Other lengths round up:
        // Run(0.6) takes three steps, 0.75 s.
        for (float t = 0.f; t < seconds; t += 0.25f) scene.StepSystems(0.25f);
    }
};

TEST_F(ComponentTweenTest, RectTweensMoveAnchoredPositionAndSize) {
    rt->SetAnchoredPosition({10.f, 20.f});
    rt->SetSizeDelta({100.f, 50.f});
    DOAnchorPosX(rt, -30.f, 1.f);
    DOAnchorPosY(rt, 40.f, 0.5f);  // alongside the x tween
    DOSizeDelta(rt, {200.f, 80.f}, 1.f);
    Run(1.f);
    // Separate tweens drove x and y of one vector, so this fails if either writes back an old
    // value of the other.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{-30.f, 40.f}));
    EXPECT_EQ(rt->sizeDelta(), (Vec2{200.f, 80.f}));

    DOAnchorPos(rt, {5.f, 6.f}, 1.f).SetEase(Ease::Linear);
    Run(0.5f);
    // Linear makes the midpoint easy to work out: -30 + 0.5 * 35 = -12.5 for x and 40 - 0.5 * 34 =
    // 23 for y.
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -12.5f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 23.f);
    Run(0.5f);
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{5.f, 6.f}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

struct ColourCase {
    // Also becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores, and no duplicates.
    std::string name;
    /// Adds the component, starts DOColor or DOFade on it, returns its colour.
    std::function<std::function<Color()>(GameObject*, bool fade)> start;
};

class ComponentColourTest : public ComponentTweenTest,
                            public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ComponentColourTest, ColourEndsExactlyAndFadeMovesOnlyTheAlpha) {
    // Two objects, so that the colour tween and the fade do not write to the same component.
    GameObject* a = scene.CreateObjectWith<RectTransform>("a", rt);
    GameObject* b = scene.CreateObjectWith<RectTransform>("b", rt);
    auto colourA = GetParam().start(a, false);
    auto colourB = GetParam().start(b, true);
    Run(1.f);
    EXPECT_EQ(colourA(), (Color{0.25f, 0.5f, 0.75f, 0.6f})) << GetParam().name;
    EXPECT_EQ(colourB(), (Color{0.1f, 0.2f, 0.3f, 0.f})) << GetParam().name;
}

// Shared by the rows; `member` picks the colour field, which Outline calls effectColor. The
// returned reader holds a bare component pointer and must not be called after the component is
// gone.
template <class C>
std::function<Color()> Start(GameObject* go, bool fade, Color C::*member) {
    C* c = go->AddComponent<C>();
    c->*member = {0.1f, 0.2f, 0.3f, 1.f};
    // OutBack carries the fade beyond its target on the way, yet the alpha has to end on exactly
    // 0.
    if (fade)
        DOFade(c, 0.f, 1.f).SetEase(Ease::OutBack);
    else
        DOColor(c, Color{0.25f, 0.5f, 0.75f, 0.6f}, 1.f);
    return [c, member] { return c->*member; };
}

INSTANTIATE_TEST_SUITE_P(
    Components, ComponentColourTest,
    ::testing::Values(
        ColourCase{"Text", [](GameObject* g, bool f) { return Start<Text>(g, f, &Text::color); }},
        ColourCase{"Image",
                   [](GameObject* g, bool f) { return Start<Image>(g, f, &Image::color); }},
        ColourCase{"Outline", [](GameObject* g,
                                 bool f) { return Start<Outline>(g, f, &Outline::effectColor); }},
        ColourCase{"SpriteRenderer",
                   [](GameObject* g, bool f) {
                       return Start<SpriteRenderer>(g, f, &SpriteRenderer::color);
                   }}),
    [](const auto& info) { return info.param.name; });

TEST_F(ComponentTweenTest, FadesAndFillsStayWithinRangeWhenTheCurveOvershoots) {
    Image* bar = go->AddComponent<Image>();
    bar->fillAmount = 0.2f;
    bar->color.a = 0.f;
    DOFillAmount(bar, 1.f, 1.f).SetEase(Ease::OutBack);
    DOFade(bar, 1.f, 1.f).SetEase(Ease::OutBack);
    scene.StepSystems(0.5f);  // OutBack is past 1 here
    // OutBack gives 1.0877 at half time, so unclamped the fill would be 0.2 + 0.8 * 1.0877 = 1.07.
    EXPECT_EQ(bar->fillAmount, 1.f);
    EXPECT_EQ(bar->color.a, 1.f);
    scene.StepSystems(0.5f);
    // The first fill tween must be gone, or it would compete with the next one for fillAmount.
    ASSERT_EQ(tweens.ActiveCount(), 0u);
    DOFillAmount(bar, 0.f, 1.f).SetEase(Ease::InBack);  // first swings back past the start
    scene.StepSystems(0.25f);
    EXPECT_EQ(bar->fillAmount, 1.f);
    scene.StepSystems(0.75f);
    EXPECT_EQ(bar->fillAmount, 0.f);
}

TEST_F(ComponentTweenTest, TweensDieWithTheirComponent) {
    GameObject* label = scene.CreateObjectWith<RectTransform>("label", rt);
    Text* text = label->AddComponent<Text>();
    int completions = 0;
    DOFade(text, 0.f, 1.f).OnComplete([&] { ++completions; });
    DOColor(text, Color::Black(), 1.f).OnComplete([&] { ++completions; });
    DOAnchorPos(static_cast<RectTransform*>(label->transform()), {1.f, 1.f}, 1.f).OnComplete([&] {
        ++completions;
    });
    scene.StepSystems(0.25f);
    scene.Destroy(label);
    // Run() steps the systems alone, so the destruction stage is called here, with no time
    // passing.
    scene.RunTimersAndDestruction(0.f);
    // Well past the tweens' one second, so a survivor would have completed and been counted.
    Run(2.f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // DOColor serves several component types, so the cast says which one the null stands for.
    EXPECT_FALSE(DOColor(static_cast<Graphic*>(nullptr), Color::White(), 1.f).IsActive());
    EXPECT_FALSE(DOAnchorPos(nullptr, {}, 1.f).IsActive());
}

}  // namespace
