// RectTransform layout: anchors, pivots, offsets, nesting and scale against
// the canvas rects they must produce, and the cached rects following changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui_fixture.h"

using namespace eng;
using uitest::ExpectRectNear;

namespace {

// Builds small trees of rects under a canvas of 1334 x 750 units and compares the canvas rects
// they report with numbers worked out by hand. Make creates a rect under a given parent and sets
// its layout fields; Rt casts an object's transform, which is valid only if the object was created
// with a RectTransform. The table test gives every case a scene of its own, while the other tests
// share the fixture's scene and Root(). Those tests also change fields after a first read, so they
// cover outdated results as well as the layout arithmetic.
RectTransform* Rt(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// sizeDelta is added to the span between the anchors, so it is the plain size when amin equals
// amax and a difference from the parent's span otherwise. With {0, 0} and full-stretch anchors the
// rect is as big as its parent.
RectTransform* Make(Scene& s, Transform* parent, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos,
                    Vec2 sizeDelta) {
    auto* rt = Rt(s.CreateObjectWith<RectTransform>("r", parent));
    rt->SetAnchors(amin, amax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(sizeDelta);
    return rt;
}

struct LayoutCase {
    std::string name;
    // Builds the layout under the canvas root and returns the rect to check.
    std::function<RectTransform*(Scene&, RectTransform* root)> build;
    // In canvas units with the origin at the lower left: x, y of the lower-left corner, then width
    // and height.
    Rect want;
};

}  // namespace

class UiRectLayoutTest : public uitest::UiTest {};

TEST_F(UiRectLayoutTest, LayoutsGiveTheExpectedCanvasRects) {
    const Vec2 c{0.5f, 0.5f};
    std::vector<LayoutCase> cases = {
        {"centre point, centre pivot",
         [&](Scene& s, RectTransform* r) {
             // The canvas centre is (667, 375), so the corner is at 667 - 100 = 567 and 375 - 50 =
             // 325.
             return Make(s, r, c, c, c, {0, 0}, {200, 100});
         },
         {567, 325, 200, 100}},
        {"centre point, moved",
         [&](Scene& s, RectTransform* r) {
             return Make(s, r, c, c, c, {30, -20}, {200, 100});
         },
         {597, 305, 200, 100}},
        {"centre point, pivot lower-right",
         [&](Scene& s, RectTransform* r) {
             // Pivot (1, 0) puts the rect's lower-right corner on the canvas centre: x = 667 - 100
             // = 567, and y stays 375.
             return Make(s, r, c, c, {1, 0}, {0, 0}, {100, 100});
         },
         {567, 375, 100, 100}},
        {"lower-left corner",
         [&](Scene& s, RectTransform* r) {
             return Make(s, r, {0, 0}, {0, 0}, {0, 0}, {50, 60}, {100, 40});
         },
         {50, 60, 100, 40}},
        {"upper-right corner, pivot upper-right",
         [&](Scene& s, RectTransform* r) {
             // The upper-right corner lands at (1334 - 10, 750 - 10) = (1324, 740); taking off the
             // size gives (1224, 690).
             return Make(s, r, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
         },
         {1224, 690, 100, 50}},
        {"stretch both ways with offsets",
         [&](Scene& s, RectTransform* r) {
             // Equal offsets and zero size make it fill the canvas first; the offsets then pull
             // the corners in, leaving 1334 - 10 - 30 = 1294 by 750 - 20 - 40 = 690. A positive
             // offsetMax would push the upper-right corner outside.
             auto* rt = Make(s, r, {0, 0}, {1, 1}, c, {0, 0}, {0, 0});
             rt->SetOffsetMin({10, 20});
             rt->SetOffsetMax({-30, -40});
             return rt;
         },
         {10, 20, 1294, 690}},
        {"top bar stretched across, pivot top",
         [&](Scene& s, RectTransform* r) {
             // Only x is stretched, so -20 shortens the width to 1314 while 80 is the real height.
             // The top edge is at 750 - 5 = 745, which puts the bottom at 665.
             return Make(s, r, {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-20, 80});
         },
         {10, 665, 1314, 80}},
        {"nested: stretched inside a corner-placed parent",
         [&](Scene& s, RectTransform* r) {
             auto* p = Make(s, r, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
             auto* ch = Make(s, p, {0, 0}, {1, 1}, c, {0, 0}, {0, 0});
             ch->SetOffsetMin({10, 10});
             ch->SetOffsetMax({-10, -10});
             return ch;
         },
         {110, 110, 380, 180}},
        {"nested: anchored to the parent's upper-right corner, parent pivot centred",
         [&](Scene& s, RectTransform* r) {
             // The centred pivot makes the parent span 100..500 by 100..300. The child is centred
             // on the corner (500, 300), so it starts at (475, 275).
             auto* p = Make(s, r, {0, 0}, {0, 0}, c, {300, 200}, {400, 200});
             return Make(s, p, {1, 1}, {1, 1}, c, {0, 0}, {50, 50});
         },
         {475, 275, 50, 50}},
        {"three levels, mixed anchors",
         [&](Scene& s, RectTransform* r) {
             auto* a = Make(s, r, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});  // bottom strip
             // Stretched in y inside the 150-high strip: height 150 - 20 = 130, still centred on y
             // = 75. In x it is centred on 667 + 100 = 767 with width 300, so its left edge is at
             // 617.
             auto* b = Make(s, a, {0.5f, 0}, {0.5f, 1}, c, {100, 0}, {300, -20});
             // Hangs on the middle of b's left edge, 5 units in: x = 617 + 5 = 622, y = 75 - 20 =
             // 55.
             return Make(s, b, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {5, 0}, {40, 40});
         },
         {667 + 100 - 150 + 5, 75 - 20, 40, 40}},
        {"scale 0.5 around the centre pivot",
         [&](Scene& s, RectTransform* r) {
             auto* rt = Make(s, r, c, c, c, {0, 0}, {200, 100});
             // Scaling keeps the pivot point where it is, so the rect shrinks toward (667, 375):
             // 667 - 50 = 617 and 375 - 25 = 350.
             rt->localScale = {0.5f, 0.5f, 1.f};
             return rt;
         },
         {617, 350, 100, 50}},
        {"scale 2 around a lower-left pivot",
         [&](Scene& s, RectTransform* r) {
             auto* rt = Make(s, r, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
             rt->localScale = {2.f, 2.f, 1.f};
             return rt;
         },
         {100, 100, 800, 400}},
        {"a parent's scale applies to its children",
         [&](Scene& s, RectTransform* r) {
             auto* p = Make(s, r, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
             // The child's inset is scaled along with its size: it starts 10 * 2 = 20 units from
             // the parent's corner, and its 380 x 180 becomes 760 x 360.
             p->localScale = {2.f, 2.f, 1.f};
             auto* ch = Make(s, p, {0, 0}, {1, 1}, c, {0, 0}, {0, 0});
             ch->SetOffsetMin({10, 10});
             ch->SetOffsetMax({-10, -10});
             return ch;
         },
         {120, 120, 760, 360}},
        {"scales multiply down the tree, each around its own pivot",
         [&](Scene& s, RectTransform* r) {
             auto* p = Make(s, r, c, c, c, {0, 0}, {400, 400});
             p->localScale = {0.5f, 0.5f, 1.f};
             auto* ch = Make(s, p, {1, 1}, {1, 1}, c, {0, 0}, {100, 100});
             // The halved parent covers 200 x 200 around the centre, so its upper-right corner is
             // at (767, 475). The child's total scale is 0.5 * 2 = 1, which leaves it 100 x 100
             // around that corner.
             ch->localScale = {2.f, 2.f, 1.f};
             return ch;
         },
         {717, 425, 100, 100}},
        {"a negative scale mirrors but keeps a positive size",
         [&](Scene& s, RectTransform* r) {
             auto* rt = Make(s, r, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 20});
             // Mirroring around the left edge at x = 100 turns the span 100..150 into 50..100. The
             // reported x must be the smaller end, or the width would come out as -50.
             rt->localScale = {-1.f, 1.f, 1.f};
             return rt;
         },
         {50, 100, 50, 20}},
        {"under a plain transform: laid out in the canvas, not the rect above",
         [&](Scene& s, RectTransform* r) {
             auto* small = Make(s, r, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 10});
             small->localScale = {3.f, 3.f, 1.f};
             // The plain object breaks the chain of rects, so neither the 10 x 10 size nor the
             // scale of 3 above it may show in the child's rect.
             GameObject* plain = s.CreateObject("plain", small);
             auto* ch = Rt(s.CreateObjectWith<RectTransform>("ch", plain->transform()));
             ch->SetFill();
             return ch;
         },
         {0, 0, 1334, 750}},
    };
    for (const LayoutCase& lc : cases) {
        SCOPED_TRACE(lc.name);
        // A new scene for each case keeps one layout from affecting the next. The canvas must
        // exist before build runs, since the rects are measured against it.
        Scene s("layout");
        GameObject* cgo = s.CreateObjectWith<RectTransform>("Canvas");
        cgo->AddComponent<Canvas>();
        RectTransform* target = lc.build(s, Rt(cgo));
        ExpectRectNear(target->CanvasRect(), lc.want);
    }
}

TEST_F(UiRectLayoutTest, OffsetsMoveOneCornerAndMatchTheirDefinition) {
    auto* rt =
        Make(scene, Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {40, 30}, {200, 100});
    // offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = ... + sizeDelta * (1 - pivot).
    EXPECT_EQ(rt->offsetMin(), (Vec2{40 - 50, 30 - 75}));
    // The size times the pivot is (50, 75) and the remainder is (150, 25), so the two offsets are
    // (-10, -45) and (190, 55). The uneven pivot would expose swapped axes or a swapped pivot and
    // 1 - pivot.
    EXPECT_EQ(rt->offsetMax(), (Vec2{40 + 150, 30 + 25}));
    Rect before = rt->CanvasRect();

    // Moving the lower-left corner out must leave the upper-right one in place, so the rect grows
    // by exactly the distance moved.
    rt->SetOffsetMin(rt->offsetMin() - Vec2{20, 10});
    Rect grown = rt->CanvasRect();
    ExpectRectNear(grown, {before.x - 20, before.y - 10, before.w + 20, before.h + 10});

    rt->SetOffsetMax(rt->offsetMax() + Vec2{5, 7});
    ExpectRectNear(rt->CanvasRect(), {grown.x, grown.y, grown.w + 5, grown.h + 7});
}

TEST_F(UiRectLayoutTest, SetSizeKeepsThePivotWithStretchedAnchors) {
    // The anchors span the left half of the canvas, 667 x 750, with the pivot point at (333.5,
    // 375).
    auto* rt = Make(scene, Root(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRectNear(rt->CanvasRect(), {0, 0, 667, 750});
    // SetSize takes the final size, not a difference from the anchor span. By the sizeDelta rule
    // that means 300 - 667 = -367 and 200 - 750 = -550, with the pivot point unmoved.
    rt->SetSize({300, 200});
    EXPECT_EQ(rt->size(), (Vec2{300, 200}));
    ExpectRectNear(rt->CanvasRect(), {333.5f - 150, 375 - 100, 300, 200});
}

TEST_F(UiRectLayoutTest, CachedRectsFollowEveryChange) {
    auto* a = Make(scene, Root(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    auto* b = Make(scene, a, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // b is inset 10 units on each side of a, so its upper-right corner is at (490, 290). c sits in
    // that corner and its rect depends on both rects above it.
    auto* c = Make(scene, b, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    ExpectRectNear(c->CanvasRect(), {480, 280, 10, 10});

    // Moving a parent leaves the child's own layout valid but moves it.
    a->SetAnchoredPosition({0, 0});
    ExpectRectNear(c->CanvasRect(), {380, 180, 10, 10});
    // A size change right after (the parent already stale) must still reach
    // the grandchild.
    a->SetSizeDelta({600, 200});
    ExpectRectNear(c->CanvasRect(), {580, 180, 10, 10});

    // Reading only the middle rect, then changing the top again.
    a->SetSizeDelta({500, 200});
    ExpectRectNear(b->CanvasRect(), {10, 10, 480, 180});
    // c was last read when a was 600 wide, and only b has been read since. Reading b must not hide
    // from c that its own result is out of date.
    a->SetSizeDelta({300, 300});
    ExpectRectNear(c->CanvasRect(), {280, 280, 10, 10});

    // Scale is a plain field that tweens write; it shows at once.
    a->localScale = {2.f, 2.f, 1.f};
    // No setter ran, so nothing could mark a cached result as stale; the scale has to be taken
    // into account on every read.
    ExpectRectNear(c->CanvasRect(), {560, 560, 20, 20});
    a->localScale = {1.f, 1.f, 1.f};

    // A new parent.
    auto* other = Make(scene, Root(), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100});
    // The new parent covers 1234..1334 by 0..100. c keeps its own fields and moves to that rect's
    // upper-right corner: 1334 - 10 = 1324 and 100 - 10 = 90.
    c->SetParent(other);
    ExpectRectNear(c->CanvasRect(), {1324, 90, 10, 10});

    // A new output size changes the canvas, so stretched rects follow.
    auto* full = Make(scene, Root(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRectNear(full->CanvasRect(), {0, 0, 1334, 750});
    // 1080 / 750 = 1.44, so the canvas stays 750 units high and widens to 2400 / 1.44, about
    // 1666.67. The fixture's TearDown sets the shared output size back.
    Canvas::SetOutputSize({2400, 1080});
    ExpectRectNear(full->CanvasRect(), {0, 0, 2400.f / 1.44f, 750});
    ExpectRectNear(c->CanvasRect(), {2400.f / 1.44f - 10, 90, 10, 10});
}

TEST_F(UiRectLayoutTest, TheCanvasRectIsTheWholeCanvasWhateverItsFields) {
    // As an ordinary rect these fields would give something far smaller than the canvas, so an
    // unchanged result shows that the root ignores them.
    Root()->SetAnchors({0.2f, 0.2f}, {0.4f, 0.4f});
    Root()->SetSizeDelta({10, 10});
    ExpectRectNear(Root()->CanvasRect(), {0, 0, 1334, 750});
    EXPECT_EQ(Root()->canvas(), canvas);
}
