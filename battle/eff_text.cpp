#include "battle/eff_text.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/painter.h"
#include "engine/render/render_world.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace eng;

namespace {
// Template look. At the instance's scale of 0.02 a reference unit is 0.02
// world units; with the camera showing 10 units on 750 px that is 1.5 px, so
// 40-unit glyphs stand 0.8 units (60 px) tall on the battle line, and a
// 2-unit outline is the house's 3 px dark rim.
constexpr float kFontSize = 40.f;
constexpr Vec2 kTextBox{400.f, 60.f};
constexpr Color kOutlineColor{0.16f, 0.07f, 0.04f, 1.f};
constexpr Vec2 kOutlineDistance{2.f, -2.f};
// The text starts a little above the combatant's centre (0.4 world units)
// and ends its rise at local y 60, above the head.
constexpr float kStartY = 20.f;
}  // namespace

void EffText::SetEnum(EffTextEnum effTextEnum, const std::string& attackHurtText) {
    textEnum = effTextEnum;
    attackHurt = attackHurtText;
}

void EffText::SetText(EffTextEnum effTextEnum) {
    GameObject* go = tex.Get();
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    if (!t) return;
    switch (effTextEnum) {
        case EffTextEnum::Crit:
            t->color = kCritColor;
            t->text = attackHurt;
            break;
        case EffTextEnum::Normal:
            t->color = kNormalColor;
            t->text = attackHurt;
            break;
        case EffTextEnum::Miss:
            t->color = kMissColor;
            t->text = "Miss";
            break;
        default:
            break;
    }
}

void EffText::Over() {
    scene()->Destroy(gameObject());
}

void EffText::Start() {
    m_worldCamera = Camera::main();
    Transform* first = transform()->GetChild(0);
    tex = first ? first->gameObject() : nullptr;
    SetText(textEnum);
    if (first) {
        DOLocalMoveY(first, kRiseToY, changeTime);
        Ref<EffText> self(this);
        if (auto* t = first->gameObject()->GetComponent<Text>()) {
            // InQuad keeps the number readable for most of its rise and lets
            // it go at the end.
            DOColor(t, Color::Clear(), changeTime).SetEase(Ease::InQuad).OnComplete([self] {
                if (EffText* e = self.Get()) e->Over();
            });
        } else {
            // Without a text there is no fade to end on; keep the lifetime.
            scene()->Destroy(gameObject(), changeTime);
        }
        if (auto* o = first->gameObject()->GetComponent<Outline>())
            DOColor(o, Color::Clear(), changeTime).SetEase(Ease::InQuad);
    }
    transform()->localScale = {kWorldScale, kWorldScale, kWorldScale};
}

void EffText::OnEnable() {
    scene()->System<RenderWorld>().Register(this);
}

void EffText::OnDisable() {
    // The scene may be tearing down: never create the system from here.
    if (auto* w = scene()->FindSystem<RenderWorld>()) w->Unregister(this);
}

void EffText::DrawOverlay(Painter& painter) {
    GameObject* go = tex.Get();
    if (!go || !isActiveAndEnabled() || !go->activeInHierarchy() || !go->transform()->IsRect())
        return;
    Camera* cam = m_worldCamera.Get();
    if (!cam) cam = Camera::main();
    if (!cam) return;
    const auto* rt = static_cast<const RectTransform*>(go->transform());
    const Vec2 screen = painter.OutputSize();

    // One reference unit of the text is lossyScale world units on screen. A
    // combatant mirrored to face left must not mirror its numbers: sizes only.
    const float ppu = cam->PixelsPerUnit(screen);
    const Vec3 s = rt->lossyScale();
    const Vec2 unit{std::abs(s.x) * ppu, std::abs(s.y) * ppu};
    const Vec2 pivotPx = cam->WorldToScreenPoint(rt->position(), screen);
    const Rect r = rt->rect();

    GraphicDrawArgs args;
    args.rectPx = {pivotPx.x + r.x * unit.x, pivotPx.y - (r.y + r.h) * unit.y, r.w * unit.x,
                   r.h * unit.y};
    args.unitPx = unit;
    args.rotationDeg = -rt->rotationDeg();
    args.pivotPx = {pivotPx.x - args.rectPx.x, pivotPx.y - args.rectPx.y};
    for (Graphic* g : rt->graphics())
        if (g->enabled()) g->Draw(painter, args);
}

GameObject* BuildEffTextTemplate(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateObject("Efft_Text", parent);
    root->AddComponent<EffText>();

    GameObject* textObj = scene.CreateObjectWith<RectTransform>("Text", root->transform());
    auto* rt = static_cast<RectTransform*>(textObj->transform());
    rt->SetSizeDelta(kTextBox);
    rt->localPosition = {0.f, kStartY, 0.f};
    auto* text = textObj->AddComponent<Text>();
    text->fontSize = kFontSize;
    text->bold = true;
    text->wrap = false;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    text->color = EffText::kNormalColor;
    auto* outline = textObj->AddComponent<Outline>();
    outline->effectColor = kOutlineColor;
    outline->effectDistance = kOutlineDistance;
    return root;
}
