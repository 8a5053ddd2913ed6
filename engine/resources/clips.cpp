/*
 * Turns a resource path into a shared audio clip by trying the cache, then the path with .wav and
 * .ogg in turn, and caches successes alone, so a path that failed is searched for again on the
 * next call although its error is not logged twice until ClearClipCache runs.
 */
#include "engine/resources/clips.h"

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/resources/sprites.h"

namespace eng::Resources {
namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> c;
    return c;
}
std::set<std::string>& Reported() {
    static std::set<std::string> r;
    return r;
}
}  // namespace

std::shared_ptr<AudioClip> LoadClip(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string refused;
    for (const char* ext : {".wav", ".ogg"}) {
        std::string why;
        std::string file = ResolveAssetFile(path + ext, &why);
        if (file.empty()) {
            // The first refusal is kept: if coin.wav is a directory and coin.ogg is absent, the
            // error names coin.wav.
            if (refused.empty()) refused = why;
            continue;
        }
        auto clip = Audio::LoadClip(file);
        if (clip) {
            cache[path] = clip;
            return clip;
        }
    }
    // One line per missing path, however often the game asks.
    if (Reported().insert(path).second) {
        if (!refused.empty())
            Log::Error("sound clip \"{}\" not loaded: {}", path, refused);
        else
            Log::Error("sound clip not found: \"{}\"", path);
    }
    return nullptr;
}

void ClearClipCache() {
    Cache().clear();
    Reported().clear();
}

}  // namespace eng::Resources
