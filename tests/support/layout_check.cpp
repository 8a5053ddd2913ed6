#include "support/layout_check.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/font_lookup.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_painter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace testsupport {
namespace {
using namespace eng;

// Slack for rounding and anti-aliasing, in output pixels.
constexpr float kSlackPx = 2.f;
// A picture covering this share of the screen, taking taps, starts a new layer.
constexpr float kBlockerShare = 0.95f;

// The real font through SDL_ttf, opened once for every check of the run.
class Measurer {
public:
    Measurer() {
        m_target = CreateOffscreenTarget(64, 64);
        if (m_target) m_painter = std::make_unique<SdlPainter>(m_target.renderer, FindFont());
    }
    ~Measurer() {
        m_painter.reset();
        DestroyOffscreenTarget(m_target);
    }
    Vec2 Measure(const std::string& s, const TextStyle& st, float wrapPx) {
        if (m_painter) return m_painter->MeasureText(s, st, wrapPx);
        return ApproximateTextSize(s, st, wrapPx);
    }

private:
    OffscreenTarget m_target;
    std::unique_ptr<SdlPainter> m_painter;
};

Measurer& TheMeasurer() {
    static Measurer m;
    return m;
}

struct TextItem {
    std::string path;
    const Transform* node;
    Rect box;  // the text's rect, output pixels, top-left origin
    Rect ink;  // where its glyphs are (em boxes, without the outline)
    float refSize;
    std::string fault;  // wrapping or leaving its box, "" when neither
};
struct ControlItem {
    std::string path;
    const Transform* node;
    Rect touch;  // output pixels
};

std::string PathOf(const Transform* t) {
    std::string p = t->gameObject()->name;
    for (t = t->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

bool IsUnder(const Transform* node, const Transform* ancestor) {
    for (; node; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

float Overlap1(float a0, float a1, float b0, float b1) {
    return std::min(a1, b1) - std::max(a0, b0);
}
bool Overlaps(const Rect& a, const Rect& b) {
    return Overlap1(a.x, a.x + a.w, b.x, b.x + b.w) > kSlackPx &&
           Overlap1(a.y, a.y + a.h, b.y, b.y + b.h) > kSlackPx;
}
bool Inside(const Rect& r, const Rect& area) {
    return r.x >= area.x - kSlackPx && r.y >= area.y - kSlackPx &&
           r.x + r.w <= area.x + area.w + kSlackPx && r.y + r.h <= area.y + area.h + kSlackPx;
}
Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
// A graphic's pressable area in canvas units (its grow scaled like its rect).
Rect Grown(const Rect& canvasRect, const Graphic& g) {
    return {canvasRect.x - g.raycastGrow, canvasRect.y - g.raycastGrow,
            canvasRect.w + 2.f * g.raycastGrow, canvasRect.h + 2.f * g.raycastGrow};
}

std::string Fmt(const Rect& r) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.x, r.y, r.w, r.h);
}

// Floating numbers (combat damage, the "+N" of a balance or the clock) rise and fade in a
// moment; they may be small and may cross each other.
bool IsCombatNumber(const std::string& path) {
    for (const char* floating : {"Efft_Text", "CoinEffct", "TimeEffct"})
        if (path.find(floating) != std::string::npos) return true;
    return false;
}

std::string OneLine(std::string s) {
    for (size_t i = 0; (i = s.find('\n', i)) != std::string::npos;) s.replace(i, 1, " / ");
    return s;
}

// A control showing the close picture (a cross).
bool IsCloseControl(const RectTransform& rt) {
    for (const Graphic* g : rt.graphics())
        if (const auto* img = dynamic_cast<const Image*>(g);
            img && img->enabled() && img->sprite && img->sprite->path == "UI/close")
            return true;
    return false;
}

// A picture that hides what was drawn under it.
bool IsOpaque(const Graphic& g) {
    const auto* img = dynamic_cast<const Image*>(&g);
    return img && img->DrawColor().a >= 0.9f && img->fillAmount >= 1.f;
}

class Walker {
public:
    explicit Walker(const Canvas& canvas) : m_canvas(canvas) {
        m_factor = canvas.scaleFactor();
        const Vec2 outPx = Canvas::OutputSize();
        m_screen = {0, 0, outPx.x, outPx.y};
        m_safe = canvas.CanvasRectToScreenPx(canvas.SafeRect());
    }

    void Walk(const Transform* t, bool root) {
        if (!t->gameObject()->activeSelf()) return;
        if (!root && t->gameObject()->GetComponent<Canvas>()) return;  // draws itself
        if (t->IsRect()) Visit(static_cast<const RectTransform*>(t));
        for (const Transform* c : t->children()) Walk(c, false);
    }

    std::vector<TextItem> texts;
    std::vector<ControlItem> controls;
    // Close controls still in sight, under a dimming too: a player sees each one.
    std::vector<ControlItem> closes;
    bool blocked = false;  // a full-screen blocker was met in this canvas

private:
    void Visit(const RectTransform* rt) {
        const Rect px = m_canvas.CanvasRectToScreenPx(rt->CanvasRect());
        const Rect local = rt->rect();
        const float scaleY = local.h > 0.f ? rt->CanvasRect().h / local.h : 1.f;
        for (const Graphic* g : rt->graphics()) {
            if (!g->enabled()) continue;
            const bool isText = dynamic_cast<const Text*>(g) != nullptr;
            if (!isText && g->raycastTarget && g->DrawColor().a > 0.f &&
                px.w * px.h >= kBlockerShare * m_screen.w * m_screen.h) {
                // A modal's dimming: what lies under it is another screen.
                texts.clear();
                controls.clear();
                blocked = true;
            } else if (!isText && (IsOpaque(*g) || g->raycastTarget)) {
                // Hidden under a picture, or behind a page's dimming within a panel.
                Occlude(px);
            }
            if (const auto* text = dynamic_cast<const Text*>(g)) AddText(rt, *text, px, scaleY);
        }
        for (const auto& c : rt->gameObject()->components())
            if (const auto* sel = dynamic_cast<const Selectable*>(c.get()); sel && sel->enabled()) {
                // A progress bar shown as a slider takes no touch.
                if (dynamic_cast<const Slider*>(sel) && !sel->interactable()) continue;
                controls.push_back({PathOf(rt), rt, TouchArea(rt, px)});
                if (IsCloseControl(*rt)) closes.push_back({PathOf(rt), rt, px});
            }
    }

    // An opaque picture, or a dimming that takes the taps, hides the texts and
    // controls wholly under it.
    void Occlude(const Rect& px) {
        auto hidden = [&](const Rect& r) {
            return r.x >= px.x && r.y >= px.y && r.x + r.w <= px.x + px.w &&
                   r.y + r.h <= px.y + px.h;
        };
        std::erase_if(texts, [&](const TextItem& t) { return hidden(t.ink); });
        std::erase_if(controls, [&](const ControlItem& c) { return hidden(c.touch); });
        std::erase_if(closes, [&](const ControlItem& c) { return hidden(c.touch); });
    }

    // The control's own rect and every tappable picture under it (a press on
    // a child reaches the nearest control above it).
    Rect TouchArea(const RectTransform* rt, Rect px) const {
        for (const Graphic* g : rt->graphics())
            if (g->enabled() && g->raycastTarget && g->raycastGrow > 0.f)
                px = Union(px, m_canvas.CanvasRectToScreenPx(Grown(rt->CanvasRect(), *g)));
        for (const Transform* c : rt->children()) {
            if (!c->gameObject()->activeSelf() || !c->IsRect()) continue;
            const auto* crt = static_cast<const RectTransform*>(c);
            for (const Graphic* g : crt->graphics())
                if (g->enabled() && g->raycastTarget && !dynamic_cast<const Text*>(g))
                    px = Union(px, m_canvas.CanvasRectToScreenPx(crt->CanvasRect()));
        }
        return px;
    }

    void AddText(const RectTransform* rt, const Text& t, const Rect& box, float scaleY) {
        if (t.text.empty() || t.DrawColor().a <= 0.05f) return;
        TextStyle st;
        st.fontSizePx = t.fontSize * scaleY * m_factor;
        if (const Outline* o = rt->outline(); o && o->enabled() && o->effectColor.a > 0.f) {
            st.outline = true;
            st.outlinePx = std::max(std::abs(o->effectDistance.x), std::abs(o->effectDistance.y)) *
                           scaleY * m_factor;
        }
        st.lineSpacing = t.lineSpacing;
        st.wrap = t.wrap;
        st.bold = t.bold;
        const float outlinePx = st.outline ? st.outlinePx : 0.f;
        const Vec2 size = TheMeasurer().Measure(t.text, st, t.wrap ? box.w : 0.f);
        const Vec2 one = TheMeasurer().Measure("字", st, 0.f);
        const float lineH = std::max(1.f, one.y - 2.f * outlinePx);
        const float step = lineH * std::max(0.1f, t.lineSpacing);
        const int lines =
            1 +
            std::max(0, static_cast<int>(std::lround((size.y - 2.f * outlinePx - lineH) / step)));
        const float inkW = size.x - 2.f * outlinePx;
        // Glyphs fill about a font size of each line; the leading is air.
        const float inkH = st.fontSizePx + step * static_cast<float>(lines - 1);
        const int a = static_cast<int>(t.alignment);
        const float fx[3] = {0.f, 0.5f, 1.f};
        Rect ink{box.x + (box.w - inkW) * fx[a % 3], box.y + (box.h - inkH) * fx[a / 3], inkW,
                 inkH};
        const std::string path = PathOf(rt);
        const bool oneLineBox = box.h < 1.8f * lineH;
        const bool explicitBreak = t.text.find('\n') != std::string::npos;
        std::string fault;
        if (oneLineBox && lines > 1 && !explicitBreak)
            fault = fmt::format("{} \"{}\" wraps onto {} lines in a one-line box {}", path,
                                OneLine(t.text), lines, Fmt(box));
        else if (inkW > box.w + kSlackPx || inkH > box.h + kSlackPx)
            fault = fmt::format("{} \"{}\" ({:.0f}x{:.0f} px) leaves its box {}", path,
                                OneLine(t.text), inkW, inkH, Fmt(box));
        texts.push_back({path, rt, box, ink, t.fontSize * scaleY, fault});
    }

    const Canvas& m_canvas;
    float m_factor = 1.f;
    Rect m_screen{};
    Rect m_safe{};
};
}  // namespace

std::vector<std::string> CheckLayout(Scene& scene) {
    std::vector<std::string> out;
    auto* es = scene.FindSystem<EventSystem>();
    if (!es) return out;
    std::vector<TextItem> texts;
    std::vector<ControlItem> controls;
    std::vector<ControlItem> closes;
    const Canvas* top = nullptr;
    for (Canvas* c : es->CanvasesInDrawOrder()) {
        Walker w(*c);
        w.Walk(c->transform(), true);
        if (w.blocked) {
            // The screen under a modal was checked on its own.
            texts.clear();
            controls.clear();
        }
        closes.insert(closes.end(), w.closes.begin(), w.closes.end());
        texts.insert(texts.end(), w.texts.begin(), w.texts.end());
        controls.insert(controls.end(), w.controls.begin(), w.controls.end());
        top = c;
    }
    if (!top) return out;
    const float factor = top->scaleFactor();
    const Vec2 outPx = Canvas::OutputSize();
    const Rect screen{0, 0, outPx.x, outPx.y};
    const Rect safe = top->CanvasRectToScreenPx(top->SafeRect());

    for (size_t i = 0; i < texts.size(); ++i) {
        const TextItem& t = texts[i];
        if (!t.fault.empty()) out.push_back(t.fault);
        if (!IsCombatNumber(t.path) && t.refSize < kMinTextUnits - 0.01f)
            out.push_back(
                fmt::format("{} is {:.1f} units, under {}", t.path, t.refSize, kMinTextUnits));
        if (!Inside(t.ink, screen))
            out.push_back(fmt::format("{} {} is cut by the screen's edge", t.path, Fmt(t.ink)));
        else if (!IsCombatNumber(t.path) && !Inside(t.ink, safe))
            out.push_back(
                fmt::format("{} {} is outside the safe area {}", t.path, Fmt(t.ink), Fmt(safe)));
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (Overlaps(t.ink, texts[j].ink) && !IsCombatNumber(t.path) &&
                !IsCombatNumber(texts[j].path))
                out.push_back(fmt::format("{} {} overlaps {} {}", t.path, Fmt(t.ink), texts[j].path,
                                          Fmt(texts[j].ink)));
        for (const ControlItem& c : controls)
            if (!IsUnder(t.node, c.node) && Overlaps(t.ink, c.touch))
                out.push_back(fmt::format("{} {} overlaps the control {} {}", t.path, Fmt(t.ink),
                                          c.path, Fmt(c.touch)));
    }
    // One close control in sight: a second one under a dimming confuses.
    for (size_t i = 1; i < closes.size(); ++i)
        out.push_back(fmt::format("two close controls show: {} {} and {} {}", closes[0].path,
                                  Fmt(closes[0].touch), closes[i].path, Fmt(closes[i].touch)));
    for (const ControlItem& c : controls) {
        const float w = c.touch.w / factor, h = c.touch.h / factor;
        if (w < kMinTouchUnits - 0.5f || h < kMinTouchUnits - 0.5f)
            out.push_back(fmt::format("{} touch area {:.0f}x{:.0f} units, under {}", c.path, w, h,
                                      kMinTouchUnits));
        if (!Inside(c.touch, screen))
            out.push_back(fmt::format("{} {} is cut by the screen's edge", c.path, Fmt(c.touch)));
        else if (!Inside(c.touch, safe))
            out.push_back(
                fmt::format("{} {} is outside the safe area {}", c.path, Fmt(c.touch), Fmt(safe)));
    }
    return out;
}

}  // namespace testsupport
