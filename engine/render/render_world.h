#pragma once
// The drawing side of one scene: the registered sprite renderers, cameras and
// overlays (UI canvases). Its step (phase Late) runs the view test every
// frame, headless too; RenderScene draws the frame through a Painter.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_system.h"
#include "engine/core/types.h"
#include "engine/render/overlay.h"
#include "engine/render/painter.h"

namespace eng {

class Camera;
class Scene;
class SpriteRenderer;

class RenderWorld : public SceneSystem {
public:
    explicit RenderWorld(Scene& scene);
    ~RenderWorld() override;

    SystemPhase Phase() const override { return SystemPhase::Late; }
    /// View test: renderers entering or leaving the main camera's view flip
    /// their visibility, and the behaviours on their object hear
    /// OnBecameVisible / OnBecameInvisible.
    void Step(float dt) override;
    /// The same test for renderers registered since the last step (made by a
    /// timer, a Start, or while the scene was built), so a new object's
    /// first Update already knows whether it is in view.
    void BeforeUpdates() override;

    /// Adds an overlay drawn after the world; it must be unregistered before
    /// it is destroyed. Registering twice has no effect.
    void Register(OverlayDrawer* overlay);
    void Unregister(OverlayDrawer* overlay);

    /// The first active, enabled camera (in creation order), or nullptr.
    Camera* MainCamera() const;

    /// Clears with the camera's background, draws the world sprites in view
    /// sorted by (sortingLayer, sortingOrder, creation), then the overlays.
    void Render(Painter& painter);

    /// The registered renderers, in the order they came.
    const std::vector<SpriteRenderer*>& renderers() const;
    size_t overlayCount() const { return m_overlays.size(); }
    /// Sprites drawn by the last Render (the rest were outside the view).
    size_t lastDrawnCount() const { return m_lastDrawn; }

private:
    friend class SpriteRenderer;
    friend class Camera;
    void Add(SpriteRenderer* r);
    void Remove(SpriteRenderer* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    // Queues the renderers whose visibility changes against `view`, then
    // tells them, after the scan (hooks may reshuffle the lists).
    template <class List>
    void TestView(const List& renderers, Camera* cam);

    // Sorting moves only these 16-byte keys; the draws stay put.
    struct DrawItem {
        uint64_t key;
        size_t draw;  // index in m_draws
    };
    struct OverlayEntry {
        OverlayDrawer* overlay;
        uint64_t seq;
    };
    struct OverlayDraw {
        int order;
        uint64_t seq;
        OverlayDrawer* overlay;
    };
    struct VisibilityChange {
        Ref<SpriteRenderer> renderer;  // a hook may destroy it before its turn
        bool visible;
    };

    /// Closes the holes removals left in m_renderers.
    void CloseRendererHoles() const;

    // Holds holes (nullptr) where renderers left, closed once they are due;
    // walks skip them.
    mutable std::vector<SpriteRenderer*> m_renderers;
    mutable size_t m_rendererHoles = 0;
    std::vector<Camera*> m_cameras;  // creation order
    std::vector<OverlayEntry> m_overlays;
    uint64_t m_overlaySeq = 0;
    // Scratch lists kept between frames so drawing does not allocate.
    std::vector<DrawItem> m_drawList;
    std::vector<ImageDraw> m_draws;
    std::vector<ImageDraw> m_sorted;  // m_draws in drawing order, given to the painter at once
    std::vector<OverlayDraw> m_overlayOrder;
    std::vector<VisibilityChange> m_changes;
    // Registered since the last view test; a renderer may leave before it.
    std::vector<Ref<SpriteRenderer>> m_unseen;
    std::vector<Ref<SpriteRenderer>> m_unseenScratch;
    size_t m_lastDrawn = 0;
};

/// Draws `scene` through `painter` (its RenderWorld, or just a clear when it
/// has none) and makes the painter's output the camera screen size.
void RenderScene(Scene& scene, Painter& painter);

}  // namespace eng
