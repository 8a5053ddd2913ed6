/*
 * Scans the index text line by line and collects the stems of pictures lying directly in one
 * folder. The results are owned strings, so the index text need not outlive them.
 */
#include "engine/resources/asset_index.h"

#include <algorithm>

namespace eng::Resources {

std::vector<std::string> PicturesInIndex(std::string_view text, std::string_view folder) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view name = line;
        if (!folder.empty()) {
            // The length test comes first so that line[folder.size()] is in range; the slash test
            // stops folder "Hero" from matching "HeroFrames/0.svg".
            if (line.size() <= folder.size() + 1 || !line.starts_with(folder) ||
                line[folder.size()] != '/')
                continue;
            name = line.substr(folder.size() + 1);
        }
        if (name.find('/') != std::string_view::npos) continue;  // a deeper folder's
        const size_t dot = name.rfind('.');
        if (dot == 0 || dot == std::string_view::npos) continue;
        const std::string_view ext = name.substr(dot);
        if (ext != ".svg" && ext != ".png") continue;
        std::string stem(name.substr(0, dot));
        // "0.svg" and "0.png" share the stem "0", which is kept once at its first position.
        if (std::find(out.begin(), out.end(), stem) == out.end()) out.push_back(std::move(stem));
    }
    return out;
}

}  // namespace eng::Resources
