#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/painter.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {
void Align(TextAnchor a, TextStyle& st) {
    int i = static_cast<int>(a);
    static constexpr TextAlignH kH[3] = {TextAlignH::Left, TextAlignH::Center, TextAlignH::Right};
    static constexpr TextAlignV kV[3] = {TextAlignV::Top, TextAlignV::Middle, TextAlignV::Bottom};
    st.alignH = kH[i % 3];
    st.alignV = kV[i / 3];
}
}  // namespace

void Text::Draw(Painter& painter, const GraphicDrawArgs& args) {
    if (text.empty() && !m_caret) return;
    TextStyle st;
    // Glyphs follow the vertical scale, so a pop tween grows the label too.
    st.fontSizePx = fontSize * args.unitPx.y;
    st.color = DrawColor();
    if (st.color.a <= 0.f) return;
    if (const RectTransform* rt = rectTransform()) {
        if (const Outline* o = rt->outline(); o && o->enabled() && o->effectColor.a > 0.f) {
            st.outline = true;
            st.outlineColor = o->effectColor;
            // The outline fades with the text (a disabled tint halves both).
            st.outlineColor.a *= st.color.a;
            st.outlinePx = std::max(std::abs(o->effectDistance.x) * args.unitPx.x,
                                    std::abs(o->effectDistance.y) * args.unitPx.y);
        }
    }
    Align(alignment, st);
    st.lineSpacing = lineSpacing;
    st.wrap = wrap;
    st.bold = bold;
    const Rect& box = args.rectPx;
    if (!text.empty()) painter.DrawText(text, box, st);
    if (!m_caret) return;

    // The caret goes right after the text on its one line (fields are one line).
    float textW = text.empty() ? 0.f : painter.MeasureText(text, st, 0.f).x;
    float caretW = std::max(1.f, 2.f * args.unitPx.x);
    float caretH = st.fontSizePx;
    float x = box.x + textW;
    if (st.alignH == TextAlignH::Center) x = box.x + (box.w + textW) * 0.5f;
    if (st.alignH == TextAlignH::Right) x = box.x + box.w - caretW;
    float y = box.y;
    if (st.alignV == TextAlignV::Middle) y = box.y + (box.h - caretH) * 0.5f;
    if (st.alignV == TextAlignV::Bottom) y = box.y + box.h - caretH;
    ImageDraw caret;
    caret.dstPx = {x, y, caretW, caretH};
    caret.tint = st.color;
    painter.DrawImage(caret);
}

}  // namespace eng
