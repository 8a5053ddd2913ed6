#pragma once
// Descriptions in the tables ("Detailed" cells) cannot hold a line break, so
// the letter "t" stands for one. Panels show the result with line spacing 2.

#include <string>
#include <string_view>

/// `detailed` with every letter "t" replaced by a line break ("\n").
std::string DetailedToLines(std::string_view detailed);
