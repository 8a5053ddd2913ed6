#pragma once
// Pictures and frame animations by resource path, as the game writes them
// ("Coin/coin", "EnemySprites/3", "WeaponAnim/sword"). A path names
// <root>/<path>.svg, else <root>/<path>.png, in the first asset root that has
// it; an optional <path>.json beside the picture sets {"ppu": 100,
// "pivot": [0.5, 0.1], "rasterScale": 0.5} (rasterScale: SVG only, see
// Sprite::rasterScale). Everything is read through SDL_RWops, so the same
// code reads files inside an Android APK.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/animation_clip.h"
#include "engine/render/sprite.h"

namespace eng::Resources {

/// Folders searched in order for pictures and animations; clears the caches.
/// Until set, the only root is "assets" (relative to the working folder).
void SetAssetRoots(std::vector<std::string> roots);
const std::vector<std::string>& AssetRoots();

/// The full name of `relPath` in the first root that has it as a regular file, or "". When
/// none does but some root holds something else under that name (a directory), `refusal`,
/// when given, says so ("assets/x.json is a directory, not a regular file").
std::string ResolveAssetFile(const std::string& relPath, std::string* refusal = nullptr);

/// The sprite at `path` (cached), or nullptr plus one error line naming the
/// path, only the first time that path is asked for.
SpritePtr LoadSprite(const std::string& path);

/// Every picture directly in `folder` ("EnemySprites/"), ordered by name with
/// digit runs compared as numbers (2 before 10). Empty when none.
std::vector<SpritePtr> LoadSpritesUnder(const std::string& folder);

/// The animation at `path` + ".json" (cached): a single clip {"fps": 12,
/// "loop": true, "frames": [...]}, named after the file, or {"clips":
/// {"idle": {...}, ...}, "default": "idle"}. "frames" may also be a folder
/// ("WeaponAnim/sword/") for all its pictures. nullptr plus one error line
/// when missing or malformed.
std::shared_ptr<const AnimationController> LoadAnimation(const std::string& path);

/// Natural size in pixels of SVG text: its width/height attributes (px, pt,
/// mm, cm, in), else its viewBox; absent when neither gives a size.
std::optional<Vec2> SvgNaturalSize(std::string_view svgText);

/// SVG text `svgText` with its root sized `widthPx` x `heightPx` and its
/// drawing stretched to fill that box whatever its own proportions, so a
/// rasteriser draws it at that size directly. With a `bandHeight`, only the
/// rows from `bandTop` on, `bandHeight` of them, of that same drawing (a
/// part to rasterise alongside the others). Absent when the text has no
/// root <svg> tag or no size to start from, or the band leaves the box.
std::optional<std::string> SvgStretchedTo(std::string_view svgText, int widthPx, int heightPx,
                                          int bandTop = 0, int bandHeight = 0);

/// Reads a whole file through SDL_RWops; false when it cannot be opened or is not a regular file.
bool ReadAssetBytes(const std::string& file, std::string& out);
/// True when `file` is a regular file (or an asset) that SDL_RWops can open for reading.
bool AssetFileExists(const std::string& file);

/// Forgets every cached sprite and animation, and which paths were missing.
void ClearPictureCaches();

}  // namespace eng::Resources
