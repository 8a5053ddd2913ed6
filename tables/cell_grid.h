#pragma once
// The text form of every game table: lines cut at each CR and each LF, empty
// lines dropped, each line cut at every comma. No quoting, no escaping, no
// trimming: a cell is exactly the text between two commas.

#include <string>
#include <string_view>
#include <vector>

/// A table's cells in file order; row 0 is the header. `lineNumbers[i]` is the
/// line of the text (counted from 1, CR LF as one line end) that row i came
/// from, so an error can point a spreadsheet user at the right line.
struct CellGrid {
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lineNumbers;
};

/// Cuts `text` into rows and cells. Blank lines anywhere are skipped; a line
/// of spaces or commas is not blank and becomes a row.
CellGrid ReadCellGrid(std::string_view text);
