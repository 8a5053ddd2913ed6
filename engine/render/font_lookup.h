#pragma once
// Which font file draws the game's text. assets/fonts.json lists candidates
// per role, e.g. {"default": ["fonts/ui.ttf", "/usr/share/fonts/truetype/wqy/
// wqy-microhei.ttc"]}; relative names are looked up in the asset roots,
// absolute ones as they are. The first file that can be opened wins.

#include <string>
#include <vector>

namespace eng {

/// The candidates for `role` from fonts.json, or the built-in system CJK
/// fonts when the file or the role is missing.
std::vector<std::string> FontCandidates(const std::string& role = "default");

/// The first candidate for `role` that exists (full path), or "" plus one
/// error line listing what was tried.
std::string FindFont(const std::string& role = "default");

}  // namespace eng
