#include "scenes/ui_build.h"

#include "engine/render/camera.h"
#include "engine/resources/sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/outline.h"

using namespace eng;

namespace scenes {

RectTransform* Rect(Scene& s, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos,
                    Vec2 size, Vec2 pivot) {
    auto* rt =
        static_cast<RectTransform*>(s.CreateObjectWith<RectTransform>(name, parent)->transform());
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
    t->raycastTarget = false;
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
    AddImage(rt, spritePath, Color::White(), true);
    auto* b = rt->gameObject()->AddComponent<Button>();
    if (!label.empty()) AddText(FillRect(s, "Text", rt), label, fontSize, Color::White(), 2.f);
    return b;
}

Slider* MakeBar(Scene& s, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos,
                Vec2 size) {
    RectTransform* rt = Rect(s, name, parent, anchor, pos, size);
    AddImage(rt, "UI/bar_bg");
    RectTransform* area = FillRect(s, "Fill Area", rt);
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

GameObject* MakeCamera(Scene& s, Color background) {
    GameObject* cam = s.CreateObject("Main Camera");
    cam->transform()->localPosition = {0, 1, -10};
    cam->AddComponent<Camera>()->backgroundColor = background;
    return cam;
}

}  // namespace scenes
