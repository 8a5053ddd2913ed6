#include "engine/ui/image.h"

#include <algorithm>

#include "engine/render/painter.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {
Vec2 SpriteSize(const Sprite& s) {
    if (s.sub.w > 0.f && s.sub.h > 0.f) return {s.sub.w, s.sub.h};
    return {static_cast<float>(s.widthPx), static_cast<float>(s.heightPx)};
}
}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    // Natural pixels are pixels at the reference resolution: one per reference unit.
    rt->SetSize(SpriteSize(*sprite));
}

void Image::Draw(Painter& painter, const GraphicDrawArgs& args) {
    ImageDraw d;
    d.sprite = sprite.get();
    d.dstPx = args.rectPx;
    d.tint = DrawColor();
    d.rotationDeg = args.rotationDeg;
    d.pivotPx = args.pivotPx;
    d.flipX = args.flipX;
    d.flipY = args.flipY;
    d.fillX = std::clamp(fillAmount, 0.f, 1.f);
    if (d.fillX <= 0.f || d.tint.a <= 0.f) return;
    if (preserveAspect && sprite) {
        Vec2 natural = SpriteSize(*sprite);
        const Rect& r = args.rectPx;
        if (natural.x > 0.f && natural.y > 0.f && r.w > 0.f && r.h > 0.f) {
            float k = std::min(r.w / natural.x, r.h / natural.y);
            Vec2 fit{natural.x * k, natural.y * k};
            // The spare room is shared by the pivot: a pivot at the left
            // keeps the picture against the left edge. rectPx is y down,
            // the pivot y up.
            Vec2 pv = rectTransform() ? rectTransform()->pivot() : Vec2{0.5f, 0.5f};
            d.dstPx = {r.x + (r.w - fit.x) * pv.x, r.y + (r.h - fit.y) * (1.f - pv.y), fit.x,
                       fit.y};
            d.pivotPx = {args.pivotPx.x - (d.dstPx.x - r.x), args.pivotPx.y - (d.dstPx.y - r.y)};
        }
    }
    painter.DrawImage(d);
}

}  // namespace eng
