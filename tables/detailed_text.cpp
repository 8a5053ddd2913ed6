/*
 * Copies a description, turning each lowercase "t" into a line break.
 */
#include "tables/detailed_text.h"

std::string DetailedToLines(std::string_view detailed) {
    std::string lines(detailed);
    for (char& c : lines)
        if (c == 't') c = '\n';
    return lines;
}
