#pragma once
// The drawing interface every visible component draws through. The SDL
// painter draws with SDL_Renderer (window or software surface for
// screenshots); the recording painter keeps the calls for tests and
// headless runs. Coordinates are output pixels, origin top-left, y down.

#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/sprite.h"

namespace eng {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
    float fontSizePx = 28.f;  // output pixels
    Color color = Color::White();
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlinePx = 2.f;  // output pixels
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    float lineSpacing = 1.f;  // multiple of the font's line height
    bool wrap = true;         // wrap at the box width
    bool bold = false;
};

/// Backdrop pictures (ImageDraw::backdrop) are sent to the painter while they
/// are within this many pixels of the view, so a painter that composes them
/// once has the edges a small camera move uncovers.
inline constexpr float kBackdropMarginPx = 16.f;

struct ImageDraw {
    const Sprite* sprite = nullptr;  // nullptr: a solid rectangle in `tint`
    Rect dstPx{};                    // x, y = top-left corner, y down
    Color tint = Color::White();
    float rotationDeg = 0.f;  // clockwise on screen, around the pivot
    Vec2 pivotPx{};           // rotation centre relative to dstPx's top-left
    bool flipX = false;
    bool flipY = false;
    /// Horizontal fill fraction in [0, 1] (sliders, bars): only the left
    /// part of the picture is drawn.
    float fillX = 1.f;
    /// Part of a backdrop that seldom changes (sky, far hills): a painter may
    /// compose the frame's leading run of such pictures once and copy that
    /// while they stay put or move together.
    bool backdrop = false;
};

class Painter {
public:
    virtual ~Painter() = default;
    /// Size of the output in pixels.
    virtual Vec2 OutputSize() const = 0;
    virtual void Clear(Color c) = 0;
    virtual void DrawImage(const ImageDraw& d) = 0;
    /// Draws `count` pictures in order, exactly as as many DrawImage calls
    /// would; a painter may batch them.
    virtual void DrawImages(const ImageDraw* draws, size_t count) {
        for (size_t i = 0; i < count; ++i) DrawImage(draws[i]);
    }
    /// Draws `utf8` laid out in `boxPx` (top-left origin) with `style`.
    virtual void DrawText(const std::string& utf8, const Rect& boxPx, const TextStyle& style) = 0;
    /// Size in pixels the text takes when laid out with `style` in a box
    /// `wrapWidthPx` wide (0: no wrapping).
    virtual Vec2 MeasureText(const std::string& utf8, const TextStyle& style,
                             float wrapWidthPx) = 0;
    /// Limits drawing to `clipPx` intersected with the enclosing clip (scroll
    /// views, masks) until the matching PopClipRect. No-op by default.
    virtual void PushClipRect(const Rect& /*clipPx*/) {}
    virtual void PopClipRect() {}
};

/// Size of `utf8` with glyphs taken as squares of the font size (CJK) or half
/// squares (the rest), wrapped like the real painter; outline adds its width
/// on every side. Used headless and when no font can be opened.
Vec2 ApproximateTextSize(const std::string& utf8, const TextStyle& style, float wrapWidthPx);

/// Keeps every call; used headless (no pixels) and by layout tests.
class RecordingPainter : public Painter {
public:
    struct TextCall {
        std::string text;
        Rect boxPx;
        TextStyle style;
    };
    explicit RecordingPainter(Vec2 size = {1334, 750}) : m_size(size) {}
    Vec2 OutputSize() const override { return m_size; }
    void SetOutputSize(Vec2 s) { m_size = s; }
    void Clear(Color) override {
        images.clear();
        texts.clear();
    }
    void DrawImage(const ImageDraw& d) override { images.push_back(d); }
    void DrawText(const std::string& utf8, const Rect& boxPx, const TextStyle& style) override {
        texts.push_back({utf8, boxPx, style});
    }
    /// Approximates glyphs as squares of the font size (CJK) or half squares.
    Vec2 MeasureText(const std::string& utf8, const TextStyle& style, float wrapWidthPx) override;

    std::vector<ImageDraw> images;
    std::vector<TextCall> texts;

private:
    Vec2 m_size;
};

}  // namespace eng
