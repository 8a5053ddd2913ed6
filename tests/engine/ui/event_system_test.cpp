// Hit-testing: the topmost raycast target decides, canvases by sorting
// order, blockers stop presses from reaching what lies beneath, and the
// game can tell taps on UI from taps on the world.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace eng;
using namespace uitest;

namespace {

/// A game behaviour that takes presses itself.
class Tapper : public Behaviour, public PointerHandler {
public:
    void OnPointerDown(const PointerEvent&) override { calls.push_back("down"); }
    void OnPointerDrag(const PointerEvent& e) override { drags.push_back(e.positionPx); }
    void OnPointerUp(const PointerEvent&) override { calls.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { calls.push_back("click"); }
    std::vector<std::string> calls;
    std::vector<Vec2> drags;
};

class UiHitTest : public UiTest {
protected:
    GameObject* ImageBox(const std::string& name, Rect r, Transform* parent = nullptr) {
        GameObject* go = Box(name, r, parent);
        go->AddComponent<Image>();
        return go;
    }
    GameObject* SecondCanvas(int order) {
        GameObject* go = scene.CreateObjectWith<RectTransform>("Canvas2");
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    }
};

}  // namespace

TEST_F(UiHitTest, TheTopmostTargetInDrawOrderIsHit) {
    GameObject* back = ImageBox("back", {0, 0, 600, 600});
    GameObject* child = ImageBox("child", {100, 100, 200, 200}, back->transform());
    GameObject* later = ImageBox("later", {250, 250, 200, 200});
    GameObject* noTarget = ImageBox("noTarget", {0, 0, 50, 50});
    noTarget->GetComponent<Image>()->raycastTarget = false;
    GameObject* disabled = ImageBox("disabled", {500, 0, 50, 50});
    disabled->GetComponent<Image>()->SetEnabled(false);
    GameObject* hidden = ImageBox("hidden", {0, 500, 50, 50});
    hidden->SetActive(false);

    struct Case {
        Vec2 canvasPoint;
        GameObject* want;
    };
    const std::vector<Case> cases = {
        {{150, 150}, child},                      // a child over its parent
        {{275, 275}, later},                      // a later sibling over the earlier one's child
        {{500, 500}, back},    {{25, 25}, back},  // raycastTarget off: passes through
        {{525, 25}, back},                        // a disabled graphic passes through
        {{25, 525}, back},                        // an inactive object passes through
        {{900, 700}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canvasPoint.x << "," << c.canvasPoint.y);
        EXPECT_EQ(Events().RaycastTop(canvas->CanvasToScreenPx(c.canvasPoint)), c.want);
    }
}

TEST_F(UiHitTest, HigherSortingOrderCanvasesComeFirstThenTheLaterOne) {
    GameObject* base = ImageBox("base", {0, 0, 400, 400});
    GameObject* top = SecondCanvas(10);
    GameObject* popup = ImageBox("popup", {100, 100, 100, 100}, top->transform());
    Vec2 p = canvas->CanvasToScreenPx({150, 150});
    EXPECT_EQ(Events().RaycastTop(p), popup);

    canvas->sortingOrder = 20;  // the first canvas rises above
    EXPECT_EQ(Events().RaycastTop(p), base);

    canvas->sortingOrder = 10;  // equal: the one enabled later is on top
    EXPECT_EQ(Events().RaycastTop(p), popup);
    top->SetActive(false);
    top->SetActive(true);
    EXPECT_EQ(Events().RaycastTop(p), popup);
    canvasGo->SetActive(false);
    canvasGo->SetActive(true);
    EXPECT_EQ(Events().RaycastTop(p), base);

    auto order = Events().CanvasesInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], canvas);
}

TEST_F(UiHitTest, AFullScreenBlockerStopsPressesToTheButtonBeneath) {
    GameObject* btnGo = ImageBox("button", {100, 100, 200, 80});
    int clicks = 0;
    btnGo->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Tap(At(btnGo));
    ASSERT_EQ(clicks, 1);

    // A modal shade over everything: an invisible image still blocks.
    GameObject* shade = scene.CreateObjectWith<RectTransform>("shade", Root());
    static_cast<RectTransform*>(shade->transform())->SetFill();
    shade->AddComponent<Image>()->color = Color::Clear();
    Frame({Down(At(btnGo))});
    EXPECT_TRUE(Events().PointerOverUI());
    Frame({Up(At(btnGo))});
    EXPECT_EQ(clicks, 1);

    shade->SetActive(false);
    Tap(At(btnGo));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiHitTest, ALabelOnAButtonPassesThePressToTheButton) {
    GameObject* btnGo = ImageBox("button", {100, 100, 200, 80});
    int clicks = 0;
    btnGo->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    GameObject* label = Box("label", {0, 0, 200, 80}, btnGo->transform());
    label->AddComponent<Text>()->text = "开始";
    ASSERT_EQ(Events().RaycastTop(At(btnGo)), label);
    Tap(At(btnGo));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiHitTest, AGameBehaviourGetsPressDragReleaseAndClick) {
    GameObject* area = ImageBox("area", {0, 0, 300, 300});
    auto* tapper = area->AddComponent<Tapper>();
    Vec2 a = canvas->CanvasToScreenPx({50, 50});
    Vec2 b = canvas->CanvasToScreenPx({80, 60});
    Frame({Down(a), Move(b)});
    Frame({Up(b)});
    EXPECT_EQ(tapper->calls, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(tapper->drags, (std::vector<Vec2>{b}));

    tapper->SetEnabled(false);
    tapper->calls.clear();
    Tap(a);
    EXPECT_TRUE(tapper->calls.empty());
}

TEST_F(UiHitTest, PointerOverUITellsUiTapsFromWorldTaps) {
    GameObject* panel = ImageBox("panel", {0, 0, 300, 300});
    Frame({Down(canvas->CanvasToScreenPx({900, 600}))});
    EXPECT_FALSE(Events().PointerOverUI());
    Frame({Up(canvas->CanvasToScreenPx({900, 600}))});
    // A quick tap on UI that ends off it in the same frame still counts as UI.
    Frame({Down(At(panel)), Move(canvas->CanvasToScreenPx({900, 600})),
           Up(canvas->CanvasToScreenPx({900, 600}))});
    EXPECT_TRUE(Events().PointerOverUI());
    Frame();
    EXPECT_FALSE(Events().PointerOverUI());
}

TEST_F(UiHitTest, ScaledRectsAreHitWhereTheyAreDrawn) {
    GameObject* go = ImageBox("pop", {100, 100, 100, 100});
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({150, 150});
    rt->localScale = {2.f, 2.f, 1.f};
    EXPECT_EQ(Events().RaycastTop(canvas->CanvasToScreenPx({60, 60})), go);
    rt->localScale = {0.5f, 0.5f, 1.f};
    EXPECT_EQ(Events().RaycastTop(canvas->CanvasToScreenPx({110, 110})), nullptr);
    EXPECT_EQ(Events().RaycastTop(canvas->CanvasToScreenPx({140, 140})), go);
}

// One thumb holds a control while another taps a second one: each finger's
// up ends only its own press.
TEST_F(UiHitTest, EachFingerReleasesOnlyTheControlItPressed) {
    GameObject* holdGo = ImageBox("hold", {0, 0, 200, 200});
    auto* hold = holdGo->AddComponent<Tapper>();
    GameObject* tapGo = ImageBox("tap", {600, 0, 200, 200});
    auto* tap = tapGo->AddComponent<Tapper>();
    const Vec2 h = At(holdGo), t = At(tapGo);

    Frame({Down(h, 0)});
    for (int i = 0; i < 3; ++i) {
        Frame({Down(t, 1)});
        Frame({Up(t, 1)});
        EXPECT_EQ(Events().pressedHandler(0), hold) << "tap " << i;
    }
    EXPECT_EQ(hold->calls, (std::vector<std::string>{"down"}));
    EXPECT_EQ(tap->calls.size(), 9u);
    EXPECT_EQ(std::count(tap->calls.begin(), tap->calls.end(), "click"), 3);

    // The holding finger slides: only its own drag reaches the held control.
    Frame({Move(h + Vec2{5, 0}, 0), Move(t + Vec2{5, 0}, 1)});
    EXPECT_EQ(hold->drags, (std::vector<Vec2>{h + Vec2{5, 0}}));
    EXPECT_TRUE(tap->drags.empty());

    Frame({Up(h, 0)});
    EXPECT_EQ(hold->calls, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(Events().pressedHandler(0), nullptr);
}

TEST_F(UiHitTest, ASecondFingerOnAHeldControlIsSwallowed) {
    GameObject* go = ImageBox("hold", {0, 0, 300, 300});
    auto* hold = go->AddComponent<Tapper>();
    const Vec2 p = At(go);
    Frame({Down(p, 0)});
    Frame({Down(p, 1)});
    Frame({Up(p, 1)});  // the second finger lifts: the first still holds
    EXPECT_EQ(hold->calls, (std::vector<std::string>{"down"}));
    Frame({Up(p, 0)});
    EXPECT_EQ(hold->calls, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(UiHitTest, LosingInputReleasesEveryHeldFingerWithoutAClick) {
    GameObject* aGo = ImageBox("a", {0, 0, 200, 200});
    GameObject* bGo = ImageBox("b", {600, 0, 200, 200});
    auto* a = aGo->AddComponent<Tapper>();
    auto* b = bGo->AddComponent<Tapper>();
    Frame({Down(At(aGo), 0), Down(At(bGo), 3)});
    Input::Reset();  // the window lost focus
    Frame();
    EXPECT_EQ(a->calls, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(b->calls, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(Events().pressedHandler(), nullptr);
}

// The hit test skips subtrees that hold no raycast target. Whatever changes
// which subtrees hold one (a flag set or cleared, a graphic added, a target
// moved in or out, one destroyed) must show in the very next hit test.
TEST_F(UiHitTest, NonTargetsStackedAboveAControlLetItBeHitAndTargetsAmongThemCountAtOnce) {
    GameObject* button = ImageBox("button", {100, 100, 200, 200});
    // Floating effects over the button, drawn after it: an icon and a text
    // each, neither catching presses, two levels deep.
    GameObject* floats = Box("floats", {0, 0, 600, 600});
    std::vector<GameObject*> icons;
    for (int i = 0; i < 40; ++i) {
        GameObject* fx = Box("fx" + std::to_string(i), {100, 100, 200, 200}, floats->transform());
        GameObject* icon = ImageBox("icon", {0, 0, 200, 200}, fx->transform());
        icon->GetComponent<Image>()->raycastTarget = false;
        Box("amount", {0, 0, 200, 200}, fx->transform())->AddComponent<Text>()->raycastTarget =
            false;
        icons.push_back(icon);
    }
    const Vec2 at = canvas->CanvasToScreenPx({150, 150});
    EXPECT_EQ(Events().RaycastTop(at), button);

    Image* icon = icons[7]->GetComponent<Image>();
    icon->raycastTarget = true;
    EXPECT_EQ(Events().RaycastTop(at), icons[7]) << "a flag set on a floating icon";
    icon->raycastTarget = false;
    EXPECT_EQ(Events().RaycastTop(at), button) << "and cleared again";

    GameObject* late = Box("late", {0, 0, 200, 200}, icons[3]->transform());
    late->AddComponent<Image>();
    EXPECT_EQ(Events().RaycastTop(at), late) << "a target added deep in the stack";

    // Moved out of the stack, off the point, then back under another effect.
    GameObject* away = Box("away", {700, 0, 100, 100});
    late->transform()->SetParent(away->transform());
    EXPECT_EQ(Events().RaycastTop(at), button);
    EXPECT_EQ(floats->transform()->raycastTargetsBelow(), 0u);
    late->transform()->SetParent(icons[20]->transform());
    EXPECT_EQ(Events().RaycastTop(at), late);

    // Destroyed with its effect.
    scene.Destroy(icons[20]->transform()->parent()->gameObject());
    scene.RunTimersAndDestruction(0.f);
    EXPECT_EQ(Events().RaycastTop(at), button);
    EXPECT_EQ(Root()->raycastTargetsBelow(), 1u) << "only the button is left";
}
