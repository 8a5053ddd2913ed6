#include "tables/cell_grid.h"

namespace {

std::vector<std::string> SplitAtCommas(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace

CellGrid ReadCellGrid(std::string_view text) {
    CellGrid grid;
    int line = 1;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        bool end = i == text.size();
        if (!end && text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) {
            grid.rows.push_back(SplitAtCommas(text.substr(start, i - start)));
            grid.lineNumbers.push_back(line);
        }
        start = i + 1;
        if (end) break;
        // CR and LF each end a piece, but a CR LF pair is one line end for the
        // line count that error messages show.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) ++line;
    }
    return grid;
}
