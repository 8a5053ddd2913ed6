#pragma once
// A UTF-8 label laid out in its rect. Sizes are reference units; the canvas
// scale (and the rect's scale) turns them into output pixels. The string is
// drawn exactly as given: no markup, no escapes. An Outline on the same
// object draws the glyph outline.

#include <string>

#include "engine/ui/graphic.h"

namespace eng {

/// Where a text sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    /// Glyph size in reference units.
    float fontSize = 28.f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Multiple of the font's line height.
    float lineSpacing = 1.f;
    /// Wraps at the rect's width; false lets long lines run past it.
    bool wrap = true;
    bool bold = false;

    /// Shows a caret after the last glyph (the focused InputField sets it).
    void SetCaretVisible(bool visible) { m_caret = visible; }
    bool caretVisible() const { return m_caret; }

    void Draw(Painter& painter, const GraphicDrawArgs& args) override;

private:
    bool m_caret = false;
};

}  // namespace eng
