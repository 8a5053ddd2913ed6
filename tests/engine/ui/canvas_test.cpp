// Canvas scaling to phone outputs: the whole reference area stays visible and
// the canvas grows along the longer side; conversions between canvas units
// and output pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui_fixture.h"

using namespace eng;
using uitest::ExpectRectNear;

class UiCanvasTest : public uitest::UiTest {};

TEST_F(UiCanvasTest, ScalesToOutputsKeepingTheReferenceAreaVisible) {
    struct Case {
        std::string name;
        Vec2 out;
        float factor;
        Vec2 size;
    };
    const std::vector<Case> cases = {
        {"reference", {1334, 750}, 1.f, {1334, 750}},
        {"double density", {2668, 1500}, 2.f, {1334, 750}},
        {"wide phone", {2400, 1080}, 1.44f, {2400 / 1.44f, 750}},
        {"4:3 tablet", {1024, 768}, 1024 / 1334.f, {1334, 768 / (1024 / 1334.f)}},
    };
    // A 1334 x 750 panel in the middle, and a 100 x 100 button held 20 units
    // from the lower-right corner.
    GameObject* panelGo = scene.CreateObjectWith<RectTransform>("panel", Root());
    auto* panel = static_cast<RectTransform*>(panelGo->transform());
    panel->SetSizeDelta({1334, 750});
    GameObject* cornerGo = scene.CreateObjectWith<RectTransform>("corner", Root());
    auto* corner = static_cast<RectTransform*>(cornerGo->transform());
    corner->SetAnchors({1, 0}, {1, 0});
    corner->SetPivot({1, 0});
    corner->SetAnchoredPosition({-20, 20});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas::SetOutputSize(c.out);
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01f);

        Rect p = canvas->CanvasRectToScreenPx(panel->CanvasRect());
        EXPECT_GE(p.x, -0.01f);
        EXPECT_GE(p.y, -0.01f);
        EXPECT_LE(p.x + p.w, c.out.x + 0.01f);
        EXPECT_LE(p.y + p.h, c.out.y + 0.01f);
        // One side of the panel always touches the output's edges.
        EXPECT_TRUE(std::abs(p.w - c.out.x) < 0.05f || std::abs(p.h - c.out.y) < 0.05f);
        EXPECT_NEAR(p.x + p.w * 0.5f, c.out.x * 0.5f, 0.05f);

        float f = c.factor;
        ExpectRectNear(canvas->CanvasRectToScreenPx(corner->CanvasRect()),
                       {c.out.x - 120 * f, c.out.y - 120 * f, 100 * f, 100 * f}, 0.05f);
    }
}

TEST_F(UiCanvasTest, ConvertsBetweenCanvasUnitsAndOutputPixels) {
    Canvas::SetOutputSize({2400, 1080});
    const float f = 1.44f;
    // Canvas y goes up from the bottom; output y goes down from the top.
    Vec2 px = canvas->CanvasToScreenPx({100, 50});
    EXPECT_NEAR(px.x, 100 * f, 1e-3f);
    EXPECT_NEAR(px.y, 1080 - 50 * f, 1e-3f);
    Vec2 back = canvas->ScreenPxToCanvas(px);
    EXPECT_NEAR(back.x, 100, 1e-3f);
    EXPECT_NEAR(back.y, 50, 1e-3f);
    Vec2 topLeft = canvas->ScreenPxToCanvas({0, 0});
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, 750, 1e-3f);
}

TEST_F(UiCanvasTest, ReferenceResolutionChangesTheLayout) {
    GameObject* go = scene.CreateObjectWith<RectTransform>("full", Root());
    auto* full = static_cast<RectTransform*>(go->transform());
    full->SetFill();
    ExpectRectNear(full->CanvasRect(), {0, 0, 1334, 750});
    canvas->SetReferenceResolution({667, 375});
    EXPECT_NEAR(canvas->scaleFactor(), 2.f, 1e-5f);
    ExpectRectNear(full->CanvasRect(), {0, 0, 667, 375});
}
