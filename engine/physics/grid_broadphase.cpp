#include "engine/physics/grid_broadphase.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace eng {
namespace {

// Walks the set bits of a mask, lowest first.
template <class F>
void ForEachBit(uint32_t bits, F&& f) {
    while (bits != 0) {
        f(static_cast<uint32_t>(std::countr_zero(bits)));
        bits &= bits - 1;
    }
}

bool BoxesTouch(const BroadphaseProxy& a, const BroadphaseProxy& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

}  // namespace

GridBroadphase::GridBroadphase(float cellSize)
    : m_cellSize(std::isfinite(cellSize) && cellSize > 0.f ? cellSize : 1.f) {}

int GridBroadphase::CellX(float x) const {
    // Written so that NaN lands in cell 0 and huge values never overflow the int.
    const float f = (x - m_originX) * m_invCell;
    if (!(f > 0.f)) return 0;
    if (f >= static_cast<float>(m_cellsX - 1)) return m_cellsX - 1;
    return static_cast<int>(f);
}

int GridBroadphase::CellY(float y) const {
    const float f = (y - m_originY) * m_invCell;
    if (!(f > 0.f)) return 0;
    if (f >= static_cast<float>(m_cellsY - 1)) return m_cellsY - 1;
    return static_cast<int>(f);
}

GridBroadphase::CellRange GridBroadphase::RangeOf(const BroadphaseProxy& p) const {
    return {CellX(p.minX), CellY(p.minY), CellX(p.maxX), CellY(p.maxY)};
}

void GridBroadphase::FindPairs(std::span<const BroadphaseProxy> proxies,
                               std::vector<ProxyPair>& out) {
    out.clear();
    const size_t n = proxies.size();
    if (n < 2) return;

    // How many proxies each layer has, and the union of their masks: two
    // layers can only ever pair when their unions admit each other. Proxies
    // usually come in long runs of one layer, so a run is summed in registers.
    std::array<uint32_t, kLayerCount> total{};
    std::array<uint32_t, kLayerCount> masks{};
    uint32_t runLayer = proxies[0].layer & (kLayerCount - 1);
    uint32_t runCount = 0;
    uint32_t runMask = 0;
    for (const BroadphaseProxy& p : proxies) {
        assert(p.layer < kLayerCount);
        const uint32_t l = p.layer & (kLayerCount - 1);
        if (l != runLayer) {
            total[runLayer] += runCount;
            masks[runLayer] |= runMask;
            runLayer = l;
            runCount = 0;
            runMask = 0;
        }
        ++runCount;
        runMask |= p.mask;
    }
    total[runLayer] += runCount;
    masks[runLayer] |= runMask;
    uint32_t present = 0;
    for (uint32_t l = 0; l < kLayerCount; ++l)
        if (total[l] != 0) present |= 1u << l;
    m_meets = {};
    ForEachBit(present, [&](uint32_t a) {
        ForEachBit(present, [&](uint32_t b) {
            if (FiltersMeet(a, masks[a], b, masks[b])) m_meets[a] |= 1u << b;
        });
    });

    // Layers that meet themselves must be in the grid. Every other meeting
    // layer pair needs one side in the grid: take the smaller one, so a big
    // crowd is only looked up, never stored.
    m_gridLayers = 0;
    for (uint32_t a = 0; a < kLayerCount; ++a)
        if ((m_meets[a] >> a) & 1u) m_gridLayers |= 1u << a;
    for (uint32_t a = 0; a < kLayerCount; ++a) {
        ForEachBit(m_meets[a] & ~((2u << a) - 1u), [&](uint32_t b) {
            if ((m_gridLayers & ((1u << a) | (1u << b))) != 0) return;
            m_gridLayers |= total[a] <= total[b] ? 1u << a : 1u << b;
        });
    }
    if (m_gridLayers == 0) return;

    // The stored proxies and the bounds of each stored layer.
    m_stored.clear();
    for (uint32_t l = 0; l < kLayerCount; ++l)
        m_layerBounds[l] = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (size_t i = 0; i < n; ++i) {
        const BroadphaseProxy& p = proxies[i];
        const uint32_t l = p.layer & (kLayerCount - 1);
        if (((m_gridLayers >> l) & 1u) == 0) continue;
        m_stored.push_back(static_cast<uint32_t>(i));
        Bounds& b = m_layerBounds[l];
        b.minX = std::min(b.minX, p.minX);
        b.minY = std::min(b.minY, p.minY);
        b.maxX = std::max(b.maxX, p.maxX);
        b.maxY = std::max(b.maxY, p.maxY);
    }

    BuildGrid(proxies);
    ScanCells(proxies, out);
    uint32_t queryLayers = 0;
    ForEachBit(present & ~m_gridLayers, [&](uint32_t a) {
        if (m_meets[a] != 0) queryLayers |= 1u << a;
    });
    if (queryLayers != 0) QueryGrid(proxies, queryLayers, out);
}

void GridBroadphase::BuildGrid(std::span<const BroadphaseProxy> proxies) {
    m_denseCount = static_cast<uint32_t>(std::popcount(m_gridLayers));
    m_dense = {};
    m_denseMeets = {};
    Bounds all{INFINITY, INFINITY, -INFINITY, -INFINITY};
    ForEachBit(m_gridLayers, [&](uint32_t l) {
        m_dense[l] = static_cast<uint32_t>(std::popcount(m_gridLayers & ((1u << l) - 1u)));
        const Bounds& b = m_layerBounds[l];
        all = {std::min(all.minX, b.minX), std::min(all.minY, b.minY), std::max(all.maxX, b.maxX),
               std::max(all.maxY, b.maxY)};
    });
    const size_t stored = m_stored.size();
    ForEachBit(m_gridLayers, [&](uint32_t a) {
        ForEachBit(m_meets[a] & m_gridLayers, [&](uint32_t b) {
            if (m_dense[b] >= m_dense[a]) m_denseMeets[m_dense[a]] |= 1u << m_dense[b];
        });
    });

    // The grid covers the stored boxes, with cell borders on whole multiples
    // of the cell size. Spread-out scenes get bigger cells so the cell count
    // stays proportional to the number of stored proxies.
    const double maxCells = std::max(1024.0, 4.0 * static_cast<double>(stored));
    double inv = 1.0 / m_cellSize;
    auto cellsAlong = [&](double lo, double hi) {
        return std::floor(hi * inv) - std::floor(lo * inv) + 1.0;
    };
    if (std::isfinite(all.minX) && std::isfinite(all.maxX) && std::isfinite(all.minY) &&
        std::isfinite(all.maxY)) {
        while (cellsAlong(all.minX, all.maxX) * cellsAlong(all.minY, all.maxY) > maxCells)
            inv *= 0.5;
        m_cellsX = static_cast<int>(cellsAlong(all.minX, all.maxX));
        m_cellsY = static_cast<int>(cellsAlong(all.minY, all.maxY));
        m_originX = static_cast<float>(std::floor(all.minX * inv) / inv);
        m_originY = static_cast<float>(std::floor(all.minY * inv) / inv);
    } else {
        // Unbounded boxes: one cell holds everything, which is slow but still exact.
        m_cellsX = m_cellsY = 1;
        m_originX = m_originY = 0.f;
    }
    m_invCell = static_cast<float>(inv);

    // Counting sort of (cell, layer) entries: count, prefix sum, then fill
    // backwards so every start ends up in place.
    const uint32_t L = m_denseCount;
    const size_t keys = static_cast<size_t>(m_cellsX) * m_cellsY * L;
    m_cellStart.assign(keys + 1, 0);
    auto forEachStoredCell = [&](auto&& f) {
        for (const uint32_t i : m_stored) {
            const BroadphaseProxy& p = proxies[i];
            const size_t d = m_dense[p.layer & (kLayerCount - 1)];
            const CellRange r = RangeOf(p);
            for (int cy = r.y0; cy <= r.y1; ++cy)
                for (int cx = r.x0; cx <= r.x1; ++cx)
                    f((static_cast<size_t>(cy) * m_cellsX + cx) * L + d, i);
        }
    };
    forEachStoredCell([&](size_t key, uint32_t) { ++m_cellStart[key]; });
    for (size_t k = 1; k < keys; ++k) m_cellStart[k] += m_cellStart[k - 1];
    m_cellStart[keys] = m_cellStart[keys - 1];
    m_entries.resize(m_cellStart[keys]);
    forEachStoredCell([&](size_t key, uint32_t i) { m_entries[--m_cellStart[key]] = i; });
}

void GridBroadphase::ScanCells(std::span<const BroadphaseProxy> proxies,
                               std::vector<ProxyPair>& out) const {
    const uint32_t L = m_denseCount;
    for (int cy = 0; cy < m_cellsY; ++cy) {
        for (int cx = 0; cx < m_cellsX; ++cx) {
            const size_t base = (static_cast<size_t>(cy) * m_cellsX + cx) * L;
            if (m_cellStart[base + L] - m_cellStart[base] < 2) continue;
            // A pair sharing several cells is reported only from the cell that
            // holds the lower-left corner of the overlap of the two boxes.
            auto tryPair = [&](uint32_t p, uint32_t q) {
                const BroadphaseProxy& a = proxies[p];
                const BroadphaseProxy& b = proxies[q];
                if (!FiltersMeet(a.layer, a.mask, b.layer, b.mask) || !BoxesTouch(a, b)) return;
                if (CellX(std::max(a.minX, b.minX)) != cx || CellY(std::max(a.minY, b.minY)) != cy)
                    return;
                out.push_back({std::min(p, q), std::max(p, q)});
            };
            for (uint32_t da = 0; da < L; ++da) {
                const uint32_t a0 = m_cellStart[base + da], a1 = m_cellStart[base + da + 1];
                if (a0 == a1) continue;
                ForEachBit(m_denseMeets[da], [&](uint32_t db) {
                    const uint32_t b0 = m_cellStart[base + db], b1 = m_cellStart[base + db + 1];
                    if (db == da) {
                        for (uint32_t i = a0; i < a1; ++i)
                            for (uint32_t j = i + 1; j < a1; ++j)
                                tryPair(m_entries[i], m_entries[j]);
                    } else {
                        for (uint32_t i = a0; i < a1; ++i)
                            for (uint32_t j = b0; j < b1; ++j) tryPair(m_entries[i], m_entries[j]);
                    }
                });
            }
        }
    }
}

void GridBroadphase::QueryGrid(std::span<const BroadphaseProxy> proxies, uint32_t queryLayers,
                               std::vector<ProxyPair>& out) const {
    const uint32_t L = m_denseCount;
    for (size_t k = 0; k < proxies.size(); ++k) {
        const BroadphaseProxy& a = proxies[k];
        const uint32_t layer = a.layer & (kLayerCount - 1);
        if (((queryLayers >> layer) & 1u) == 0) continue;
        const auto p = static_cast<uint32_t>(k);
        ForEachBit(m_meets[layer], [&](uint32_t other) {
            // Most of a crowd is nowhere near the few colliders it meets.
            const Bounds& ob = m_layerBounds[other];
            // Evaluated without short cuts: one well-predicted branch instead of
            // four that depend on where each member of the crowd happens to be.
            const bool apart =
                (a.minX > ob.maxX) | (ob.minX > a.maxX) | (a.minY > ob.maxY) | (ob.minY > a.maxY);
            if (apart) return;
            const uint32_t d = m_dense[other];
            const CellRange r = RangeOf(a);
            for (int cy = r.y0; cy <= r.y1; ++cy) {
                for (int cx = r.x0; cx <= r.x1; ++cx) {
                    const size_t key = (static_cast<size_t>(cy) * m_cellsX + cx) * L + d;
                    for (uint32_t e = m_cellStart[key]; e < m_cellStart[key + 1]; ++e) {
                        const uint32_t q = m_entries[e];
                        const BroadphaseProxy& b = proxies[q];
                        if (!FiltersMeet(a.layer, a.mask, b.layer, b.mask) || !BoxesTouch(a, b))
                            continue;
                        if (CellX(std::max(a.minX, b.minX)) != cx ||
                            CellY(std::max(a.minY, b.minY)) != cy)
                            continue;
                        out.push_back({std::min(p, q), std::max(p, q)});
                    }
                }
            }
        });
    }
}

}  // namespace eng
