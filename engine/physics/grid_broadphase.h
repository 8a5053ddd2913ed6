#pragma once
// Uniform-grid broadphase, rebuilt from scratch on every call. It takes the
// bounding boxes and layer filters of all active colliders and returns the
// pairs whose boxes overlap and whose filters accept each other.
//
// Layers that can never meet are never paired, and never even compared: pairs
// are only looked for between layers whose masks admit each other. A layer
// that only meets other layers (pickups that meet the hero but not each other)
// is not put into the grid at all; its boxes are looked up in the grid built
// from the layers it meets. So a few thousand pickups against one hero cost one
// pass over the pickups, not a scan of pickup-pickup neighbours.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace eng {

/// Number of collision layers; a layer is 0..kLayerCount-1 and a mask has one bit per layer.
inline constexpr uint32_t kLayerCount = 32;
/// Mask that meets every layer.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

/// True when a collider on `layerA` with `maskA` and one on `layerB` with `maskB` may form a
/// pair: each mask must contain the other's layer.
constexpr bool FiltersMeet(uint32_t layerA, uint32_t maskA, uint32_t layerB, uint32_t maskB) {
    return ((maskA >> layerB) & 1u) != 0 && ((maskB >> layerA) & 1u) != 0;
}

/// One collider as the broadphase sees it: its bounding box (closed) and its filter.
struct BroadphaseProxy {
    float minX = 0.f;
    float minY = 0.f;
    float maxX = 0.f;
    float maxY = 0.f;
    uint32_t layer = 0;  // 0..31
    uint32_t mask = 0;   // bit n set: meets layer n
};

/// Two proxy indices into the span given to FindPairs, with a < b.
struct ProxyPair {
    uint32_t a = 0;
    uint32_t b = 0;
};

class GridBroadphase {
public:
    /// `cellSize` is the edge of a grid cell in world units, best near the typical collider
    /// size. A non-positive or non-finite value is replaced by 1.
    explicit GridBroadphase(float cellSize = 1.f);

    /// Replaces `out` with every pair of proxies whose boxes overlap (touching counts) and whose
    /// filters meet, each pair exactly once, a < b. Order is arbitrary. Keeps its buffers
    /// between calls, so a steady scene allocates nothing.
    void FindPairs(std::span<const BroadphaseProxy> proxies, std::vector<ProxyPair>& out);

    /// The configured cell edge. A call may use a larger one when the boxes are spread so
    /// widely that the grid would need too many cells.
    float CellSize() const { return m_cellSize; }

private:
    struct Bounds {
        float minX, minY, maxX, maxY;
    };
    struct CellRange {
        int x0, y0, x1, y1;
    };

    void BuildGrid(std::span<const BroadphaseProxy> proxies);
    CellRange RangeOf(const BroadphaseProxy& p) const;
    int CellX(float x) const;
    int CellY(float y) const;
    void ScanCells(std::span<const BroadphaseProxy> proxies, std::vector<ProxyPair>& out) const;
    void QueryGrid(std::span<const BroadphaseProxy> proxies, uint32_t queryLayers,
                   std::vector<ProxyPair>& out) const;

    float m_cellSize;

    // Per-call state. Layers stored in the grid are renumbered densely.
    std::array<uint32_t, kLayerCount> m_meets{};       // bit b of [a]: layers a and b can pair
    std::array<uint32_t, kLayerCount> m_dense{};       // layer -> dense grid layer
    std::array<uint32_t, kLayerCount> m_denseMeets{};  // dense a -> dense partners >= a
    std::array<Bounds, kLayerCount> m_layerBounds{};   // of the grid layers only
    uint32_t m_gridLayers = 0;                         // bit per layer stored in the grid
    uint32_t m_denseCount = 0;

    float m_originX = 0.f, m_originY = 0.f, m_invCell = 1.f;
    int m_cellsX = 0, m_cellsY = 0;

    std::vector<uint32_t> m_stored;  // indices of the proxies on grid layers
    // After BuildGrid, entries of key k = cell * m_denseCount + denseLayer are
    // m_entries[m_cellStart[k] .. m_cellStart[k + 1]).
    std::vector<uint32_t> m_cellStart;
    std::vector<uint32_t> m_entries;
};

}  // namespace eng
