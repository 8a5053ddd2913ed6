// Buttons: a click needs the press to begin and end on the same button;
// press and release hooks for held buttons; the colour tint; greying.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/grey.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace eng;
using namespace uitest;

namespace {

// Plays pointer events against one button and checks its clicks, its press and release hooks, its
// tint and its greying. SetUp wires listeners that count clicks and write "down" and "up" to a
// log, so tests can compare the order of the hooks as well as their number. Each test feeds events
// frame by frame and then reads the counters, the log or the image's colours. The button stays the
// same throughout a test, so steps that follow one another must restore its state and clear the
// counters they reuse.
class UiButtonTest : public UiTest {
protected:
    void SetUp() override {
        // The base has to be set up first, since the objects made below are placed in what it
        // prepares.
        UiTest::SetUp();
        buttonGo = Box("button", {100, 100, 200, 80});
        image = buttonGo->AddComponent<Image>();
        button = buttonGo->AddComponent<Button>();
        button->SetTargetGraphic(image);
        button->onClick.AddListener([this] { ++clicks; });
        button->onPointerDown.AddListener([this] { log.push_back("down"); });
        button->onPointerUp.AddListener([this] { log.push_back("up"); });
        on = At(buttonGo);
        // Used as the point away from the button for presses and releases that must miss it.
        off = {1000, 100};
    }

    GameObject* buttonGo = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<std::string> log;
    Vec2 on{}, off{};
};

}  // namespace

TEST_F(UiButtonTest, ClicksOnlyWhenThePressBeginsAndEndsOnIt) {
    // Each inner list holds the events of one frame. A press and release in the same frame must
    // count just like one spread over two.
    struct Case {
        std::string name;
        std::vector<std::vector<InputEvent>> frames;
        int clicks;
    };
    // A little away from the press point, so a release need not hit the same spot, only the same
    // button.
    const Vec2 on2 = on + Vec2{20, 5};
    const std::vector<Case> cases = {
        {"down and up on it", {{Down(on)}, {Up(on2)}}, 1},
        {"down and up on it in one frame", {{Down(on), Up(on)}}, 1},
        {"down on it, up elsewhere", {{Down(on)}, {Move(off)}, {Up(off)}}, 0},
        {"down elsewhere, up on it", {{Down(off)}, {Move(on)}, {Up(on)}}, 0},
        {"out and back in before the release", {{Down(on)}, {Move(off)}, {Move(on)}, {Up(on)}}, 1},
        {"two taps", {{Down(on)}, {Up(on)}, {Down(on), Up(on)}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one button, so the count starts afresh. Each case ends with a release,
        // which leaves no press held for the next one.
        clicks = 0;
        for (const auto& f : c.frames) Frame(f);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// Tries three ways of turning the button off: not interactable, object inactive, component
// disabled. Each is undone before the next so that it is tested alone, and the last tap shows the
// button works again.
TEST_F(UiButtonTest, NonInteractableOrHiddenButtonsIgnorePresses) {
    button->SetInteractable(false);
    Tap(on);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty());

    button->SetInteractable(true);
    buttonGo->SetActive(false);
    Tap(on);
    EXPECT_EQ(clicks, 0);

    buttonGo->SetActive(true);
    button->SetEnabled(false);
    Tap(on);
    EXPECT_EQ(clicks, 0);

    button->SetEnabled(true);
    Tap(on);
    EXPECT_EQ(clicks, 1);
}

// Code that starts something on press relies on the release to stop it. Each part ends a press in
// a different way and expects exactly one "up" after the "down".
TEST_F(UiButtonTest, ReleaseFollowsEveryPressEvenWhenThePointerLeftOrTheButtonTurnedOff) {
    Frame({Down(on)});
    EXPECT_EQ(log, (std::vector<std::string>{"down"}));
    Frame({Move(off)});
    Frame({Up(off)});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));

    log.clear();
    Frame({Down(on)});
    // Turned off between press and release: the hook still reports the release, but the click is
    // withheld.
    button->SetInteractable(false);
    Frame({Up(on)});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 0) << "a button turned off while held must not click";

    log.clear();
    button->SetInteractable(true);
    Frame({Down(on)});
    // The object is hidden while held, so the release can no longer land on it; the button must
    // still send its "up".
    buttonGo->SetActive(false);
    Frame({Up(on)});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 0);

    // The app drops every press when it loses focus: the release still comes.
    log.clear();
    buttonGo->SetActive(true);
    Frame({Down(on)});
    Input::Reset();
    // A frame without events: the "up" has to come from the button finding its press gone, not
    // from a release event.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiButtonTest, TintFollowsTheStateWithoutTouchingTheGraphicsColour) {
    // Red is set to 0.5 so that multiplying can be told from replacing: pressed, the drawn red is
    // 0.5 * 0.78 = 0.39.
    image->color = {0.5f, 1.f, 1.f, 1.f};
    // The tint shows only in DrawColor. The image's own colour must stay as set, or repeated
    // presses would darken it step by step.
    auto expectTint = [&](Color tint) {
        Color c = image->DrawColor();
        EXPECT_NEAR(c.r, 0.5f * tint.r, 1e-5f);
        EXPECT_NEAR(c.g, tint.g, 1e-5f);
        EXPECT_NEAR(c.a, tint.a, 1e-5f);
        EXPECT_EQ(image->color, (Color{0.5f, 1.f, 1.f, 1.f}));
    };
    expectTint({1, 1, 1, 1});
    Frame({Down(on)});
    expectTint({0.78f, 0.78f, 0.78f, 1});
    // Sliding off a held button drops the pressed tint and sliding back restores it, matching the
    // rule that a release there still clicks.
    Frame({Move(off)});
    expectTint({1, 1, 1, 1});
    Frame({Move(on)});
    expectTint({0.78f, 0.78f, 0.78f, 1});
    Frame({Up(on)});
    expectTint({1, 1, 1, 1});
    button->SetInteractable(false);
    expectTint({0.78f, 0.78f, 0.78f, 0.5f});
}

TEST_F(UiButtonTest, GreyingGreysEverythingAndUngreyingRestoresIt) {
    GameObject* labelGo = Box("label", {0, 0, 200, 80}, buttonGo->transform());
    auto* label = labelGo->AddComponent<Text>();
    label->color = Color::Bytes(255, 220, 0);
    auto* outline = labelGo->AddComponent<Outline>();
    GameObject* iconGo = Box("icon", {0, 0, 40, 40}, buttonGo->transform());
    auto* icon = iconGo->AddComponent<Image>();
    icon->color = {0.2f, 0.4f, 0.6f, 0.8f};
    iconGo->SetActive(false);  // hidden children are greyed too, for when they show
    // A second outline, off from the start, so that restoring can be told apart from simply
    // enabling each outline.
    auto* offOutline = labelGo->AddComponent<Outline>();
    offOutline->SetEnabled(false);
    image->color = {1.f, 0.f, 0.f, 1.f};

    SetGreyed(buttonGo, true);
    EXPECT_TRUE(IsGreyed(buttonGo));
    // Covers the button's own image, the label's text and the hidden icon, so greying has to reach
    // different kinds of graphic as well as inactive children.
    for (Graphic* g : std::vector<Graphic*>{image, label, icon}) EXPECT_EQ(g->color, kGreyedColor);
    EXPECT_FALSE(outline->enabled());
    EXPECT_FALSE(button->interactable());
    Tap(on);
    EXPECT_EQ(clicks, 0);

    // Greying twice must not record the grey as the original.
    SetGreyed(buttonGo, true);
    SetGreyed(buttonGo, false);
    EXPECT_FALSE(IsGreyed(buttonGo));
    // Each graphic had a different colour before, so one shared saved colour would not pass. The
    // icon's alpha of 0.8 must come back too.
    EXPECT_EQ(image->color, (Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(label->color, Color::Bytes(255, 220, 0));
    EXPECT_EQ(icon->color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_TRUE(outline->enabled());
    EXPECT_FALSE(offOutline->enabled()) << "an outline that was off stays off";
    EXPECT_TRUE(button->interactable());
    Tap(on);
    EXPECT_EQ(clicks, 1);

    // A control that was not interactable before greying stays so.
    button->SetInteractable(false);
    // Greying turns interactable off by itself, so ungreying has to restore the remembered state
    // rather than just switch it on.
    SetGreyed(buttonGo, true);
    SetGreyed(buttonGo, false);
    EXPECT_FALSE(button->interactable());
}
