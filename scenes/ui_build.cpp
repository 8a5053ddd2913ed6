/*
 * Builds scene objects in code: each helper creates or is given an object, adds components to it,
 * and most return the part a caller goes on to set up. Rect and FillRect make the UI nodes,
 * AddText and AddImage put content on a node, and MakeButton and MakeBar are put together from
 * these four. BackdropLayer and MakeCamera make world objects instead, placed by local position
 * rather than by anchors.
 */
#include "scenes/ui_build.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/sprites.h"
#include "engine/ui/back_target.h"
#include "engine/ui/canvas.h"
#include "engine/ui/outline.h"
#include "presentation/view_fill.h"

using namespace eng;

namespace scenes {

RectTransform* Rect(Scene& s, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos,
                    Vec2 size, Vec2 pivot) {
    // The object is created with a RectTransform as its transform, which is what makes this
    // downcast valid.
    auto* rt =
        static_cast<RectTransform*>(s.CreateObjectWith<RectTransform>(name, parent)->transform());
    // With both anchors on one point nothing stretches with the parent, so the size delta below is
    // the full size.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

RectTransform* FillRect(Scene& s, const std::string& name, Transform* parent) {
    auto* rt =
        static_cast<RectTransform*>(s.CreateObjectWith<RectTransform>(name, parent)->transform());
    rt->SetFill();
    return rt;
}

Text* AddText(RectTransform* rt, const std::string& text, float fontSize, Color color,
              float outlinePx, TextAnchor align) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    // MakeButton's label covers the whole button; left out of raycasts, it cannot take the hit
    // meant for the face image.
    t->raycastTarget = false;
    // At 0 no Outline is added, which leaves room for a caller's own: the title texts pass 0 and
    // add one in another colour.
    if (outlinePx > 0.f) {
        auto* o = rt->gameObject()->AddComponent<Outline>();
        o->effectColor = kTextOutline;
        o->effectDistance = {outlinePx, -outlinePx};
    }
    return t;
}

Image* AddImage(RectTransform* rt, const std::string& spritePath, Color color, bool raycast) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    if (!spritePath.empty()) img->sprite = Resources::LoadSprite(spritePath);
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

Button* MakeButton(Scene& s, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos,
                   Vec2 size, const std::string& spritePath, const std::string& label,
                   float fontSize) {
    RectTransform* rt = Rect(s, name, parent, anchor, pos, size);
    // The face takes the button's touches, so it carries the extra touch margin. A 200 by 60
    // button gets (88 - 60) * 0.5 = 14 units; one whose shorter side is 88 or more gets 0.
    Image* face = AddImage(rt, spritePath, Color::White(), true);
    // A finger needs 88 units whatever the picture's size.
    face->raycastGrow = std::max(0.f, (kMinTouch - std::min(size.x, size.y)) * 0.5f);
    auto* b = rt->gameObject()->AddComponent<Button>();
    if (!label.empty()) AddText(FillRect(s, "Text", rt), label, fontSize, Color::White(), 2.f);
    return b;
}

Slider* MakeBar(Scene& s, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos,
                Vec2 size) {
    RectTransform* rt = Rect(s, name, parent, anchor, pos, size);
    AddImage(rt, "UI/bar_bg");
    RectTransform* area = FillRect(s, "Fill Area", rt);
    // The fill lives inside this inset area, so a full bar still shows 6 units of background all
    // round: an 800 by 40 bar has a 788 by 28 fill area.
    area->SetOffsetMin({6, 6});
    area->SetOffsetMax({-6, -6});
    RectTransform* fill = FillRect(s, "Fill", area);
    AddImage(fill, "UI/bar_fill");
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetInteractable(false);
    return slider;
}

GameObject* MakeCanvas(Scene& s, const std::string& name, int sortingOrder) {
    GameObject* go = s.CreateObjectWith<RectTransform>(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

// World units neighbouring backdrop tiles overlap by (about a pixel at 2x).
constexpr float kTileOverlap = 0.01f;

GameObject* BackdropLayer(Scene& s, const std::string& name, const std::string& sprite, Vec3 at,
                          int order, Reach reach, Transform* parent) {
    GameObject* go = s.CreateObject(name, parent);
    go->transform()->localPosition = at;
    SpritePtr picture = Resources::LoadSprite(sprite);
    auto* centre = go->AddComponent<SpriteRenderer>(picture);
    centre->sortingOrder = order;
    centre->backdrop = true;
    // The pictures tile sideways: a copy each side covers 3 design widths,
    // more than a 21:9 phone shows even while the camera shakes.
    const float width = picture ? picture->WorldSize().x : 0.f;
    // The copies are children of the centre, so moving the layer moves all three. With a picture
    // 20 units wide they sit at -19.99 and 19.99.
    for (int side : {-1, 1}) {
        GameObject* tile = s.CreateObject(side < 0 ? "Left" : "Right", go->transform());
        // A hair closer than a picture width: rounding never opens a seam.
        tile->transform()->localPosition = {(width - kTileOverlap) * static_cast<float>(side), 0,
                                            0};
        // Each copy is a renderer of its own: order and backdrop flag must match the centre's, or
        // the sides would be drawn differently from the middle.
        auto* copy = tile->AddComponent<SpriteRenderer>(picture);
        copy->sortingOrder = order;
        copy->backdrop = true;
    }
    auto* fill = go->AddComponent<ViewFill>();
    // Reach::Both sets both flags and Reach::None neither, though the component is added in either
    // case.
    fill->growUp = reach == Reach::Up || reach == Reach::Both;
    fill->growDown = reach == Reach::Down || reach == Reach::Both;
    return go;
}

void OnBack(GameObject* root, Button* control) {
    root->AddComponent<BackTarget>()->control = control;
}

GameObject* MakeCamera(Scene& s, Color background) {
    GameObject* cam = s.CreateObject("Main Camera");
    cam->transform()->localPosition = {0, 1, -10};
    // 1334 / 750 is about 1.78. A 4:3 screen (1.33) falls below that minimum, a 21:9 one (2.33)
    // does not.
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = background;
    // Every scene is designed at 16:9: a narrower screen (a 4:3 tablet) sees
    // the whole design width and more sky and ground, like the canvas.
    camera->minAspect = 1334.f / 750.f;
    return cam;
}

}  // namespace scenes
