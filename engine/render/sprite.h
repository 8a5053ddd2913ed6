#pragma once
// A picture addressed by resource path. Its pixels are made on demand at the
// size the screen needs (SVG is rasterised at that size, PNG is scaled), so
// the same sprite is crisp on every phone density.

#include <memory>
#include <string>

#include "engine/core/types.h"

namespace eng {

class Sprite {
public:
    /// Resource path it was loaded by ("Coin/coin").
    std::string path;
    /// File it comes from (absolute or relative to the asset root).
    std::string file;
    bool isSvg = false;
    /// Natural size in pixels at the 1334 x 750 reference resolution.
    int widthPx = 0;
    int heightPx = 0;
    /// World size is natural size / pixelsPerUnit (100, as artists expect).
    float pixelsPerUnit = 100.f;
    /// Pivot in [0,1]^2 of the picture, (0.5, 0.5) = centre, y up.
    Vec2 pivot{0.5f, 0.5f};
    /// SVG only: rasterise at this fraction (0, 1] of the size drawn and let the
    /// renderer scale up. For large soft pictures (a full-screen gradient
    /// background), where it saves most of the rasterising and texture memory.
    float rasterScale = 1.f;
    /// Source rectangle within the file in natural pixels (a sheet cell);
    /// all zero means the whole picture. x, y = its top-left corner, y down.
    Rect sub{};
    /// Natural size of the whole file when `sub` is a cell of it; 0 means
    /// the same as widthPx / heightPx.
    int fileWidthPx = 0;
    int fileHeightPx = 0;

    Vec2 WorldSize() const { return {widthPx / pixelsPerUnit, heightPx / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
