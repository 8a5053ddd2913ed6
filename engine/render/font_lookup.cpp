/*
 * Picks a font file for a role: FontCandidates reads the list from fonts.json, and FindFont
 * returns the first entry that resolves to a file. Trouble with fonts.json itself falls back to
 * the system list, while a list that was read is used as it stands.
 */
#include "engine/render/font_lookup.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/sprites.h"

namespace eng {
namespace {
// Debian's CJK fonts, for a desktop run without a fonts.json.
const std::vector<std::string> kSystemFonts = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};
}  // namespace

std::vector<std::string> FontCandidates(const std::string& role) {
    std::string refused;
    std::string file = Resources::ResolveAssetFile("fonts.json", &refused);
    std::string text;
    if (!refused.empty()) {
        Log::Error("fonts: {}; using the system fonts", refused);
        return kSystemFonts;
    }
    // An absent or unreadable file falls back without a log line, unlike a refused or malformed
    // one.
    if (file.empty() || !Resources::ReadAssetBytes(file, text)) return kSystemFonts;
    // With exceptions off, a syntax error yields a discarded value, tested next.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("fonts: {} is not a JSON object; using the system fonts", file);
        return kSystemFonts;
    }
    auto it = j.find(role);
    if (it == j.end() || !it->is_array()) {
        Log::Error("fonts: {} has no list for \"{}\"; using the system fonts", file, role);
        return kSystemFonts;
    }
    // Entries that are not strings are skipped, so the result can be empty; FindFont then reports
    // "nothing" as tried.
    std::vector<std::string> out;
    for (const auto& e : *it)
        if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

std::string FindFont(const std::string& role) {
    std::vector<std::string> candidates = FontCandidates(role);
    std::string tried;
    for (const auto& c : candidates) {
        std::string refused;
        std::string full = Resources::ResolveAssetFile(c, &refused);
        if (!full.empty()) return full;
        tried += (tried.empty() ? "" : ", ") + (refused.empty() ? c : refused);
    }
    Log::Error("fonts: no font for \"{}\" could be opened (tried {})", role,
               tried.empty() ? "nothing" : tried);
    return {};
}

}  // namespace eng
