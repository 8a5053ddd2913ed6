// Slider values, the fill and handle following them, dragging; toggles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace eng;
using namespace uitest;

namespace {

// Drives a slider and a toggle through their setters and through simulated pointer frames, then
// checks the value, the parts that display it and the listener calls. The slider fixture builds an
// inset area that holds both the fill and the handle, and records notifications in changes.
// Because the slider moves its parts by their anchors, the tests can read the value from the
// layout too. Pointer positions are worked out in canvas units and converted to pixels before they
// are sent.
class UiSliderTest : public UiTest {
protected:
    void SetUp() override {
        // Must come first: it creates the canvas that Box uses as the default parent.
        UiTest::SetUp();
        sliderGo = Box("slider", {100, 100, 400, 40});
        // Gives presses on the slider's own rect something to hit.
        sliderGo->AddComponent<Image>();
        // The fill area is inset 20 units at both ends, as the art has rounded caps.
        GameObject* area = Box("area", {20, 0, 360, 40}, sliderGo->transform());
        GameObject* fillGo = scene.CreateObjectWith<RectTransform>("fill", area->transform());
        fill = static_cast<RectTransform*>(fillGo->transform());
        fill->SetFill();
        fillGo->AddComponent<Image>();
        GameObject* handleGo = scene.CreateObjectWith<RectTransform>("handle", area->transform());
        handle = static_cast<RectTransform*>(handleGo->transform());
        // The anchors stretch the handle over the area's height. Both x anchors are meant to move
        // together, so the width stays at the 20 units of sizeDelta.
        handle->SetAnchors({0, 0}, {0, 1});
        handle->SetSizeDelta({20, 0});
        slider = sliderGo->AddComponent<Slider>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        // Added last, so changes made while the parts are being connected are not recorded.
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    GameObject* sliderGo = nullptr;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
};

class UiToggleTest : public UiTest {};

}  // namespace

TEST_F(UiSliderTest, ValuesAreClampedAndRounded) {
    struct Case {
        float min, max;
        bool whole;
        float set, want;
    };
    const std::vector<Case> cases = {
        {0, 1, false, 0.25f, 0.25f},   {0, 1, false, -3, 0},   {0, 1, false, 7, 1},
        {10, 20, false, 15.5f, 15.5f}, {10, 20, false, 5, 10}, {10, 20, true, 15.4f, 15},
        {10, 20, true, 15.6f, 16},     {0, 5, true, 99, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
        // The slider carries its state from case to case. Going from 0..1 to 10..20 puts the
        // minimum above the maximum for a moment, so value() is checked only after both limits and
        // the new value are set.
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.want);
    }
    // Narrowing the range pulls the value in.
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(false);
    slider->SetValue(8);
    // No SetValue follows: the setter itself must bring 8 down to 4.
    slider->SetMaxValue(4);
    EXPECT_FLOAT_EQ(slider->value(), 4);
}

TEST_F(UiSliderTest, FillAndHandleFollowTheNormalisedValue) {
    slider->SetMinValue(100);
    slider->SetMaxValue(200);
    // (125 - 100) / (200 - 100) = 0.25. The area is 360 units wide and starts at x = 120, so the
    // fill is 90 wide.
    slider->SetValue(125);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.25f);
    ExpectRectNear(fill->CanvasRect(), {120, 100, 90, 40});
}

TEST_F(UiSliderTest, PressingAndDraggingSetTheValueAcrossTheFillArea) {
    // The slider spans y 100..140, so 120 is its middle. The area runs from x = 120 to 480, and a
    // point's value is (x - 120) / 360.
    auto px = [&](float canvasX) { return canvas->CanvasToScreenPx({canvasX, 120}); };
    Frame({Down(px(120 + 90))});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    Frame({Move(px(120 + 270))});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Frame({Move(px(900))});  // far past the end, off the slider: still dragging
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    Frame({Up(px(900))});
    // x = 120 is the start of the area, so a drag that was still active would set the value to 0.
    Frame({Move(px(120))});  // released: moving no longer drags
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    // One notification each for 0.25, 0.75 and 1; the release at the same spot adds none.
    EXPECT_EQ(changes.size(), 3u);

    slider->SetInteractable(false);
    // This point gave 0.25 earlier, so a value that stays at 1 shows the press was ignored.
    Frame({Down(px(120 + 90))});
    Frame({Up(px(120 + 90))});
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
}

TEST_F(UiSliderTest, ValueChangedFiresOnlyOnARealChange) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    // Clamped to 1, and the listener must receive the clamped value, not 3.
    slider->SetValue(3.f);
    slider->SetValue(9.f);  // clamps to 1 again: no change
    slider->SetValueWithoutNotify(0.2f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.f}));
    // Skipping the notification must not skip the display: the fill still follows to 0.2.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.2f);
}

TEST_F(UiToggleTest, FlipsOnClickAndShowsItsGraphicOnlyWhenOn) {
    GameObject* go = Box("music", {100, 100, 120, 60});
    go->AddComponent<Image>();
    // Covers the right half of the toggle, so its centre lies inside the toggle's rect and a tap
    // there can be caught by either image.
    GameObject* knob = Box("knob", {60, 0, 60, 60}, go->transform());
    auto* lit = knob->AddComponent<Image>();
    auto* toggle = go->AddComponent<Toggle>();
    toggle->SetGraphic(lit);
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

    // A new toggle starts switched on, and its graphic must agree before the first click.
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(lit->enabled());
    Tap(At(go));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(lit->enabled());
    // The hidden knob no longer catches presses, so the toggle's own image must.
    Tap(At(knob));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(lit->enabled());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    // The graphic changes but the listener is not called; the size of seen at the end confirms it.
    toggle->SetIsOnWithoutNotify(false);  // loading saved settings
    EXPECT_FALSE(lit->enabled());
    toggle->SetInteractable(false);
    Tap(At(go));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(seen.size(), 2u);
}
