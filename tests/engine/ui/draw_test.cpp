// What a canvas draws through the painter: order, boxes and styles in output
// pixels, solid rects, fills, aspect fitting and tints.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/painter.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace eng;
using namespace uitest;

namespace {

// Builds small trees of boxes under the fixture's canvas, draws them into a recording painter and
// compares the recorded image and text calls with worked-out values. Boxes are given in canvas
// units with y up, while recorded rects are in output pixels with y down, so a rect's top is the
// output height minus the box's upper edge. At 1334 x 750 one unit is one pixel. A second draw in
// the same test comes after painter.Clear, which drops the earlier calls so that sizes and indexes
// start over.
class UiDrawTest : public UiTest {
protected:
    Image* Solid(const std::string& name, Rect r, Color c, Transform* parent = nullptr) {
        auto* img = Box(name, r, parent)->AddComponent<Image>();
        img->color = c;
        return img;
    }
    // Reduces a draw to its tints in call order. With a distinct colour for each image, the list
    // shows both what was drawn and in which order.
    std::vector<Color> DrawnColors() {
        painter.Clear(Color::Black());
        canvas->Draw(painter);
        std::vector<Color> out;
        for (const ImageDraw& d : painter.images) out.push_back(d.tint);
        return out;
    }
    RecordingPainter painter{{1334, 750}};
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

TEST_F(UiDrawTest, ParentsDrawBeforeChildrenAndLaterSiblingsOnTop) {
    Image* back = Solid("back", {0, 0, 500, 500}, kRed);
    Solid("child", {10, 10, 50, 50}, kGreen, back->transform());
    Solid("front", {100, 100, 50, 50}, kBlue);
    // Grey marks images that must not be drawn, so one that slips through shows up as an extra
    // colour in the list.
    Solid("hidden", {0, 0, 10, 10}, kGrey)->gameObject()->SetActive(false);
    Solid("off", {0, 0, 10, 10}, kGrey)->SetEnabled(false);
    // A nested canvas draws itself, not within the outer one.
    GameObject* inner = scene.CreateObjectWith<RectTransform>("inner", back->transform());
    inner->AddComponent<Canvas>();
    Solid("innerImage", {0, 0, 10, 10}, kGrey, inner->transform());

    EXPECT_EQ(DrawnColors(), (std::vector<Color>{kRed, kGreen, kBlue}));
    // Moving "back" behind "front" in sibling order takes its child along: the whole subtree is
    // now drawn after blue, and red still comes before green.
    back->transform()->SetAsLastSibling();
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{kBlue, kRed, kGreen}));
}

TEST_F(UiDrawTest, TextBoxAndStyleAreInOutputPixels) {
    painter.SetOutputSize({2668, 1500});  // two pixels per unit
    GameObject* go = Box("label", {100, 50, 300, 80});
    auto* text = go->AddComponent<Text>();
    text->text = "攻击力 t\\t <b>x</b>";  // drawn as is: no escapes, no markup
    text->fontSize = 30;
    // The alpha of 0.5 matters below: it also scales the outline's alpha.
    text->color = {1, 0.9f, 0.2f, 0.5f};
    text->alignment = TextAnchor::UpperLeft;
    text->lineSpacing = 1.2f;
    text->wrap = false;
    text->bold = true;
    auto* outline = go->AddComponent<Outline>();
    outline->effectColor = {0, 0, 0, 0.8f};
    outline->effectDistance = {1.5f, -2.f};

    canvas->Draw(painter);
    ASSERT_EQ(painter.texts.size(), 1u);
    const auto& call = painter.texts[0];
    EXPECT_EQ(call.text, "攻击力 t\\t <b>x</b>");
    // The upper edge is at 50 + 80 = 130 units, or 260 pixels, measured down from the output
    // height of 1500. Position and size double as well.
    ExpectRectNear(call.boxPx, {200, 1500 - 260, 600, 160});
    EXPECT_FLOAT_EQ(call.style.fontSizePx, 60);
    EXPECT_EQ(call.style.color, text->color);
    EXPECT_EQ(call.style.alignH, TextAlignH::Left);
    EXPECT_EQ(call.style.alignV, TextAlignV::Top);
    EXPECT_FLOAT_EQ(call.style.lineSpacing, 1.2f);
    EXPECT_FALSE(call.style.wrap);
    EXPECT_TRUE(call.style.bold);
    EXPECT_TRUE(call.style.outline);
    // The wider of the two offsets counts, without its sign: 2 units at two pixels each give 4.
    EXPECT_FLOAT_EQ(call.style.outlinePx, 4);
    EXPECT_FLOAT_EQ(call.style.outlineColor.a, 0.8f * 0.5f);

    // A disabled Outline stays on the object but no longer reaches the style.
    outline->SetEnabled(false);
    text->alignment = TextAnchor::LowerRight;
    painter.Clear(Color::Black());
    canvas->Draw(painter);
    ASSERT_EQ(painter.texts.size(), 1u);
    EXPECT_FALSE(painter.texts[0].style.outline);
    EXPECT_EQ(painter.texts[0].style.alignH, TextAlignH::Right);
    EXPECT_EQ(painter.texts[0].style.alignV, TextAlignV::Bottom);
}

TEST_F(UiDrawTest, ScaleGrowsTheBoxAndTheGlyphs) {
    GameObject* go = Box("pop", {100, 100, 200, 50});
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetPivot({0.5f, 0.5f});
    // (200, 125) is the centre of the original box, so with a centred pivot the box keeps its
    // place and the scale grows it evenly to all sides.
    rt->SetAnchoredPosition({200, 125});
    rt->localScale = {1.5f, 1.5f, 1};
    auto* text = go->AddComponent<Text>();
    text->text = "暴击";
    text->fontSize = 20;
    canvas->Draw(painter);
    ASSERT_EQ(painter.texts.size(), 1u);
    EXPECT_FLOAT_EQ(painter.texts[0].style.fontSizePx, 30);
    // 200 x 50 grows to 300 x 75 around (200, 125): the left edge is 200 - 150 = 50 and the upper
    // edge 125 + 37.5 = 162.5.
    ExpectRectNear(painter.texts[0].boxPx, {50, 750 - 162.5f, 300, 75});
}

TEST_F(UiDrawTest, ImagesDrawSolidFilledFittedTintedAndFlipped) {
    auto sprite = std::make_shared<Sprite>();
    sprite->widthPx = 100;
    sprite->heightPx = 50;

    Solid("solid", {0, 0, 100, 100}, kGreen);
    Image* bar = Solid("bar", {0, 200, 300, 20}, kRed);
    bar->sprite = sprite;
    bar->fillAmount = 0.3f;
    Image* fitted = Solid("fitted", {400, 0, 200, 200}, Color::White());
    fitted->sprite = sprite;
    fitted->preserveAspect = true;
    Image* tinted = Solid("tinted", {700, 0, 100, 100}, {0.5f, 1, 1, 1});
    auto* button = tinted->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(tinted);
    Image* flipped = Solid("flipped", {900, 0, 100, 100}, Color::White());
    flipped->transform()->localScale = {-1, 1, 1};
    flipped->transform()->localRotationDeg = 90;

    // The press must be handled before the draw, since it puts the button into the pressed state
    // whose tint is checked below.
    Frame({Down(At(tinted->gameObject()))});
    canvas->Draw(painter);
    // The indexes below follow creation order, which is also sibling order.
    ASSERT_EQ(painter.images.size(), 5u);
    const ImageDraw& s = painter.images[0];
    EXPECT_EQ(s.sprite, nullptr);
    EXPECT_EQ(s.tint, kGreen);
    ExpectRectNear(s.dstPx, {0, 650, 100, 100});

    const ImageDraw& b = painter.images[1];
    EXPECT_EQ(b.sprite, sprite.get());
    EXPECT_FLOAT_EQ(b.fillX, 0.3f);
    // The rect keeps its full width of 300; the fill travels separately as a fraction, and cutting
    // the image is left to the painter.
    ExpectRectNear(b.dstPx, {0, 750 - 220, 300, 20});

    // 100 x 50 fitted into 200 x 200 around a lower-left pivot: 200 x 100 at the bottom.
    ExpectRectNear(painter.images[2].dstPx, {400, 750 - 100, 200, 100});

    const Color t = painter.images[3].tint;
    EXPECT_NEAR(t.r, 0.5f * 0.78f, 1e-5f);
    EXPECT_NEAR(t.g, 0.78f, 1e-5f);
    // The button's tint is multiplied in for drawing only. The image's own colour must stay as
    // set, or repeated presses would darken it further.
    EXPECT_EQ(tinted->color, (Color{0.5f, 1, 1, 1}));

    const ImageDraw& f = painter.images[4];
    EXPECT_TRUE(f.flipX);
    EXPECT_FALSE(f.flipY);
    EXPECT_FLOAT_EQ(f.rotationDeg, -90);  // counter-clockwise in the tree, clockwise on screen
    // The x scale of -1 mirrors the box across its pivot at x = 900, so it spans 800 to 900. The
    // rect includes the mirroring but not the rotation, which is passed as an angle.
    ExpectRectNear(f.dstPx, {800, 650, 100, 100});
}

TEST_F(UiDrawTest, CanvasesDrawInTheOrderTheyAreHit) {
    Image* low = Solid("low", {0, 0, 200, 200}, kRed);
    GameObject* second = scene.CreateObjectWith<RectTransform>("Canvas2");
    second->AddComponent<Canvas>();
    Image* high = Solid("high", {0, 0, 200, 200}, kBlue, second->transform());
    // The point lies inside both images, so the hit depends only on canvas order.
    Vec2 p = canvas->CanvasToScreenPx({100, 100});

    auto drawn = [&] {
        painter.Clear(Color::Black());
        Events().DrawAll(painter);
        std::vector<Color> out;
        for (const ImageDraw& d : painter.images) out.push_back(d.tint);
        return out;
    };
    // Equal orders: the canvas enabled later is drawn last and hit first.
    EXPECT_EQ(drawn(), (std::vector<Color>{kRed, kBlue}));
    EXPECT_EQ(Events().RaycastTop(p), high->gameObject());
    // Switching the object off and on enables its canvas anew, which makes it the later one among
    // equal orders.
    canvasGo->SetActive(false);
    canvasGo->SetActive(true);
    EXPECT_EQ(drawn(), (std::vector<Color>{kBlue, kRed}));
    EXPECT_EQ(Events().RaycastTop(p), low->gameObject());
    // A higher sorting order outweighs the order of enabling, so blue is back on top.
    second->GetComponent<Canvas>()->sortingOrder = 5;
    EXPECT_EQ(drawn(), (std::vector<Color>{kRed, kBlue}));
    EXPECT_EQ(Events().RaycastTop(p), high->gameObject());
    // A disabled canvas is neither drawn nor hit.
    second->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(drawn(), (std::vector<Color>{kRed}));
    EXPECT_EQ(Events().RaycastTop(p), low->gameObject());
}
