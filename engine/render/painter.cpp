/*
 * Estimates text size without a font, by wrapping the text with the same rough glyph widths it
 * then measures, and serves the recording painter.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <string_view>

#include "engine/render/text_layout.h"

namespace eng {

Vec2 ApproximateTextSize(const std::string& utf8, const TextStyle& style, float wrapWidthPx) {
    if (utf8.empty()) return {0.f, 0.f};
    const float size = style.fontSizePx;
    const float border = style.outline ? std::max(0.f, style.outlinePx) : 0.f;
    auto measure = [size](std::string_view s) {
        float w = 0.f;
        for (size_t i = 0; i < s.size();)
            w += TextLayout::IsWide(TextLayout::DecodeUtf8(s, i)) ? size : size * 0.5f;
        return w;
    };
    std::vector<std::string_view> lines;
    // The outline takes room on both sides of the box. The floor of 1 keeps a very narrow box
    // wrapping, as 0 stands for no wrapping.
    float wrap = style.wrap && wrapWidthPx > 0.f ? std::max(1.f, wrapWidthPx - 2.f * border) : 0.f;
    TextLayout::WrapLines(utf8, wrap, measure, lines);
    float w = 0.f;
    for (std::string_view l : lines) w = std::max(w, measure(l));
    // Size 20, two lines and spacing 1 give 40, or 44 with a 2 pixel outline.
    float h = size + static_cast<float>(lines.size() - 1) * size * style.lineSpacing;
    return {w + 2.f * border, h + 2.f * border};
}

Vec2 RecordingPainter::MeasureText(const std::string& utf8, const TextStyle& style,
                                   float wrapWidthPx) {
    return ApproximateTextSize(utf8, style, wrapWidthPx);
}

}  // namespace eng
