#pragma once
// The list of every picture the game ships, written at build time. Folders of frames
// ("frames": "SmallGame/L_Game/HeroFrames" in an animation) are listed from the file system
// where there is one to list; inside an Android APK there is none (SDL reads files there by
// path only), so the build writes this index into the generated assets root and the loader
// reads it through SDL like any other asset.

#include <string>
#include <string_view>
#include <vector>

namespace eng::Resources {

/// The index's file name in an asset root: one picture a line, its path relative to the root
/// that holds it ("SmallGame/L_Game/HeroFrames/0.svg"). tools/asset_index.cmake writes it.
inline constexpr const char* kAssetIndexFile = "asset-index.txt";

/// The names without extension of the .svg and .png entries of `indexText` directly in
/// `folder` (no trailing "/"; "" for a root's own pictures), each once, in index order.
/// Blank lines, "\r" line ends and entries of other folders are passed over.
std::vector<std::string> PicturesInIndex(std::string_view indexText, std::string_view folder);

}  // namespace eng::Resources
