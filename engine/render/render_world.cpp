#include "engine/render/render_world.h"

#include <algorithm>

#include "engine/core/ordered_holes.h"
#include "engine/core/prefetch.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/overlay.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
namespace {
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SpriteRenderer* ToRenderer(SpriteRenderer* r) {
    return r;
}
SpriteRenderer* ToRenderer(const Ref<SpriteRenderer>& r) {
    return r.Get();
}

uint64_t SortKey(int layer, int order, uint32_t seq) {
    auto biased = [](int v) { return static_cast<uint64_t>(std::clamp(v, -32768, 32767) + 32768); };
    return (biased(layer) << 48) | (biased(order) << 32) | seq;
}
}  // namespace

RenderWorld::RenderWorld(Scene& scene) : SceneSystem(scene) {}

RenderWorld::~RenderWorld() {
    // Components normally leave first (the scene detaches them before its
    // systems go); clear what is left so nothing points here.
    for (SpriteRenderer* r : m_renderers)
        if (r) r->m_world = nullptr;
    for (Camera* c : m_cameras) c->m_world = nullptr;
}

void RenderWorld::Add(SpriteRenderer* r) {
    r->m_world = this;
    r->m_worldIndex = m_renderers.size();
    r->m_visible = false;
    m_renderers.push_back(r);
    m_unseen.emplace_back(r);
}

void RenderWorld::Remove(SpriteRenderer* r) {
    // A hole, closed once holes are due (ordered_holes.h): the list keeps
    // the order renderers came in, which is about the order they lie in
    // memory, so the walks over thousands of them read it front to back.
    size_t i = r->m_worldIndex;
    if (i < m_renderers.size() && m_renderers[i] == r) {
        m_renderers[i] = nullptr;
        ++m_rendererHoles;
    }
    r->m_world = nullptr;
    if (r->m_visible) r->SetVisible(false);
}

void RenderWorld::Add(Camera* c) {
    c->m_world = this;
    auto at =
        std::upper_bound(m_cameras.begin(), m_cameras.end(), c,
                         [](const Camera* a, const Camera* b) { return a->m_seq < b->m_seq; });
    m_cameras.insert(at, c);
}

void RenderWorld::Remove(Camera* c) {
    std::erase(m_cameras, c);
    c->m_world = nullptr;
}

const std::vector<SpriteRenderer*>& RenderWorld::renderers() const {
    CloseRendererHoles();
    return m_renderers;
}

void RenderWorld::CloseRendererHoles() const {
    if (m_rendererHoles == 0) return;
    m_rendererHoles = 0;
    CloseHoles(
        m_renderers, [](const SpriteRenderer* r) { return r != nullptr; },
        [](SpriteRenderer* r, size_t i) { r->m_worldIndex = i; });
}

Camera* RenderWorld::MainCamera() const {
    return m_cameras.empty() ? nullptr : m_cameras.front();
}

void RenderWorld::Register(OverlayDrawer* overlay) {
    if (!overlay) return;
    for (const auto& e : m_overlays)
        if (e.overlay == overlay) return;
    m_overlays.push_back({overlay, m_overlaySeq++});
}

void RenderWorld::Unregister(OverlayDrawer* overlay) {
    std::erase_if(m_overlays, [&](const OverlayEntry& e) { return e.overlay == overlay; });
}

template <class List>
void RenderWorld::TestView(const List& renderers, Camera* cam) {
    Rect view = cam ? cam->ViewRect() : Rect{};
    m_changes.clear();
    const size_t n = renderers.size();
    for (size_t i = 0; i < n; ++i) {
        // The renderer two steps ahead, then its transform once the
        // renderer has arrived.
        if constexpr (std::is_same_v<List, std::vector<SpriteRenderer*>>) {
            if (i + 2 * kPrefetchAhead < n) Prefetch(renderers[i + 2 * kPrefetchAhead], 2);
            if (i + kPrefetchAhead < n)
                if (const SpriteRenderer* a = renderers[i + kPrefetchAhead])
                    Prefetch(a->transform(), 2);
        }
        const auto& entry = renderers[i];
        SpriteRenderer* r = ToRenderer(entry);
        if (!r || r->m_world != this) continue;
        bool inView = cam && r->sprite && Overlaps(view, r->WorldBounds());
        if (inView != r->m_visible) m_changes.push_back({Ref<SpriteRenderer>(r), inView});
    }
    // Hooks run after the scan: they may disable or destroy renderers, which
    // reshuffles the list being scanned.
    for (const auto& ch : m_changes) {
        SpriteRenderer* r = ch.renderer.Get();
        if (r && r->m_world == this && r->m_visible != ch.visible) r->SetVisible(ch.visible);
    }
}

void RenderWorld::Step(float /*dt*/) {
    // Everything is tested here, the newcomers included.
    m_unseen.clear();
    if (HolesDue(m_rendererHoles, m_renderers.size())) CloseRendererHoles();
    TestView(m_renderers, MainCamera());
}

void RenderWorld::BeforeUpdates() {
    if (m_unseen.empty()) return;
    // Swapped out first: a visibility hook may register new renderers, which
    // then wait for the frame's full test.
    m_unseenScratch.swap(m_unseen);
    TestView(m_unseenScratch, MainCamera());
    m_unseenScratch.clear();
}

void RenderWorld::Render(Painter& painter) {
    Vec2 screen = painter.OutputSize();
    Camera* cam = MainCamera();
    painter.Clear(cam ? cam->backgroundColor : Color::Black());
    m_lastDrawn = 0;
    if (cam) {
        Rect view = cam->ViewRect(screen);
        // Backdrop pictures come a margin beyond the view (see kBackdropMarginPx).
        const float margin = kBackdropMarginPx / std::max(cam->PixelsPerUnit(screen), 1e-3f);
        const Rect backdropView{view.x - margin, view.y - margin, view.w + 2.f * margin,
                                view.h + 2.f * margin};
        m_drawList.clear();
        m_draws.clear();
        ImageDraw d;
        const size_t n = m_renderers.size();
        for (size_t i = 0; i < n; ++i) {
            // As in the view test: the renderer two steps ahead, then its
            // transform once the renderer has arrived.
            if (i + 2 * kPrefetchAhead < n) Prefetch(m_renderers[i + 2 * kPrefetchAhead], 2);
            if (i + kPrefetchAhead < n)
                if (const SpriteRenderer* a = m_renderers[i + kPrefetchAhead])
                    Prefetch(a->transform(), 2);
            const SpriteRenderer* r = m_renderers[i];
            if (!r || !r->sprite || r->color.a <= 0.f) continue;
            if (!r->DrawInView(*cam, r->backdrop ? backdropView : view, screen, d))
                continue;  // culled: never reaches the painter
            m_drawList.push_back(
                {SortKey(r->sortingLayer, r->sortingOrder, r->m_seq), m_draws.size()});
            m_draws.push_back(d);
        }
        std::sort(m_drawList.begin(), m_drawList.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
        m_sorted.clear();
        for (const DrawItem& item : m_drawList) m_sorted.push_back(m_draws[item.draw]);
        painter.DrawImages(m_sorted.data(), m_sorted.size());
        m_lastDrawn = m_drawList.size();
    }

    m_overlayOrder.clear();
    for (const auto& e : m_overlays)
        m_overlayOrder.push_back({e.overlay->OverlayOrder(), e.seq, e.overlay});
    std::sort(m_overlayOrder.begin(), m_overlayOrder.end(),
              [](const OverlayDraw& a, const OverlayDraw& b) {
                  return a.order != b.order ? a.order < b.order : a.seq < b.seq;
              });
    for (const auto& o : m_overlayOrder) {
        // An overlay may unregister another one while drawing.
        bool stillThere =
            std::any_of(m_overlays.begin(), m_overlays.end(),
                        [&](const OverlayEntry& e) { return e.overlay == o.overlay; });
        if (stillThere) o.overlay->DrawOverlay(painter);
    }
}

void RenderScene(Scene& scene, Painter& painter) {
    Camera::SetScreenSize(painter.OutputSize());
    if (RenderWorld* w = scene.FindSystem<RenderWorld>())
        w->Render(painter);
    else
        painter.Clear(Color::Black());
}

}  // namespace eng
