// The build's index of pictures: what it lists for a folder, that the build writes it whole,
// and that folder loading falls back to it where no folder can be listed.

#include "engine/resources/asset_index.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/sprites.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

struct IndexCase {
    const char* name;
    std::string index;
    std::string folder;
    Names expected;
};

class PicturesInIndexCases : public ::testing::TestWithParam<IndexCase> {};

TEST_P(PicturesInIndexCases, ListsTheFolderOwnPictures) {
    const IndexCase& c = GetParam();
    EXPECT_EQ(eng::Resources::PicturesInIndex(c.index, c.folder), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    AssetIndex, PicturesInIndexCases,
    ::testing::Values(
        IndexCase{
            "DirectChildrenOnly", "A/0.svg\nA/1.svg\nA/deep/2.svg\nB/3.svg\n", "A", {"0", "1"}},
        IndexCase{"FolderNameIsNotAPrefixMatch", "Frames/0.svg\nFramesX/1.svg\n", "Frames", {"0"}},
        IndexCase{
            "SvgAndPngOnceEach", "A/0.svg\nA/0.png\nA/1.png\nA/2.json\nA/.svg\n", "A", {"0", "1"}},
        IndexCase{"WindowsLineEndsAndBlankLines", "A/0.svg\r\n\r\n\nA/1.svg", "A", {"0", "1"}},
        IndexCase{"RootPictures", "icon.svg\nA/0.svg\n", "", {"icon"}},
        IndexCase{"NestedFolder",
                  "S/L/Frames/0.svg\nS/L/Frames/1.svg\nS/L/x.svg\n",
                  "S/L/Frames",
                  {"0", "1"}},
        IndexCase{"NothingThere", "", "A", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The build writes the index beside the generated sounds; it must name every picture of
// assets/, or an APK would play animations with missing frames.
TEST(AssetIndex, TheBuildListsEveryPictureOfTheAssets) {
    const fs::path root = fs::path(IDLE_SOURCE_DIR) / "assets";
    std::ifstream in(fs::path(IDLE_BINARY_DIR) / "assets" / eng::Resources::kAssetIndexFile);
    ASSERT_TRUE(in) << "the build wrote no index";
    std::set<std::string> listed;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) listed.insert(line);
    std::set<std::string> present;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() &&
            (e.path().extension() == ".svg" || e.path().extension() == ".png"))
            present.insert(fs::relative(e.path(), root).generic_string());
    EXPECT_FALSE(present.empty());
    EXPECT_EQ(listed, present);
}

// No root holds the folder, the index does: the loader goes by the index, so the missing
// pictures are reported by name instead of the missing folder.
TEST(AssetIndex, FolderLoadingFallsBackToTheIndex) {
    const std::vector<std::string> saved = eng::Resources::AssetRoots();
    const fs::path scratch =
        fs::temp_directory_path() / ("asset-index-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    std::ofstream(scratch / eng::Resources::kAssetIndexFile) << "OnlyInIndex/7.svg\n";
    eng::Resources::SetAssetRoots({scratch.string()});
    {
        eng::Log::Capture cap;
        EXPECT_TRUE(eng::Resources::LoadSpritesUnder("OnlyInIndex/").empty());
        EXPECT_TRUE(cap.HasError("OnlyInIndex/7"));
        EXPECT_FALSE(cap.HasError("sprite folder not found"));
    }
    eng::Resources::SetAssetRoots(saved);
    fs::remove_all(scratch);
}

}  // namespace
