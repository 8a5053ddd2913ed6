/*
 * Turns a resource path into file contents. LoadText checks the path, joins it to the shared data
 * root and hands candidate names to ReadFile until one opens; ReadFile does the SDL reading and
 * leaves logging to its caller. Changing the root affects later loads only, since nothing is
 * cached here.
 */
#include "engine/resources/text_resources.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/resources/regular_file.h"

namespace eng::Resources {
namespace {
std::string g_dataRoot = "data";
}

void SetDataRoot(const std::string& dir) {
    g_dataRoot = dir;
}
const std::string& DataRoot() {
    return g_dataRoot;
}

std::optional<std::string> ReadFile(const std::string& file, std::string* refusal) {
    std::string why;
    SDL_RWops* rw = OpenRegularFile(file, why);
    // Assigned on success too, so whatever the caller's string held before is lost.
    if (refusal) *refusal = why;
    if (!rw) return std::nullopt;
    Sint64 size = SDL_RWsize(rw);
    std::string out;
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        size_t got = SDL_RWread(rw, out.data(), 1, out.size());
        // A short read leaves fewer bytes than announced; the cut drops the zero padding from the
        // first resize.
        out.resize(got);
    } else {
        // Size unknown (a pipe or a compressed asset): read in chunks.
        char buf[4096];
        size_t got;
        while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) out.append(buf, got);
    }
    SDL_RWclose(rw);
    return out;
}

// The ".." test looks at the raw text, so a name like "a..b" is refused as well.
std::optional<std::string> LoadText(const std::string& path) {
    // A path may not climb out of the data root.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') {
        Log::Error("text resource path refused: \"{}\"", path);
        return std::nullopt;
    }
    std::string refused;
    for (const char* ext : {"", ".csv", ".txt", ".json"}) {
        std::string file = g_dataRoot + "/" + path + ext;
        std::string why;
        if (auto text = ReadFile(file, &why)) {
            // Tables saved by spreadsheet tools often start with a BOM.
            if (text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
            return text;
        }
        // The first reason is kept: a refusal of the bare name is still reported after the
        // candidates with extensions fail.
        if (refused.empty()) refused = why;
    }
    if (!refused.empty()) {
        Log::Error("text resource \"{}\" not read: {}", path, refused);
        return std::nullopt;
    }
    Log::Error("text resource not found: \"{}\" (data root {})", path, g_dataRoot);
    return std::nullopt;
}

}  // namespace eng::Resources
