// The table text format: line ends, blank lines, cells, and the line numbers
// that error messages point at.

#include "tables/cell_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct LineEndCase {
    const char* name;
    std::string text;
};

class TableGridLineEnds : public ::testing::TestWithParam<LineEndCase> {};

// Every way of ending and separating lines gives the same two rows.
TEST_P(TableGridLineEnds, GiveTheSameRows) {
    CellGrid grid = ReadCellGrid(GetParam().text);
    Rows want = {{"ID", "Name"}, {"1", "a"}, {"2", "b"}};
    EXPECT_EQ(grid.rows, want);
    EXPECT_EQ(grid.rows.size(), grid.lineNumbers.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, TableGridLineEnds,
                         ::testing::Values(LineEndCase{"lf", "ID,Name\n1,a\n2,b\n"},
                                           LineEndCase{"crlf", "ID,Name\r\n1,a\r\n2,b\r\n"},
                                           LineEndCase{"cr", "ID,Name\r1,a\r2,b\r"},
                                           LineEndCase{"no_last_break", "ID,Name\n1,a\n2,b"},
                                           LineEndCase{"blank_lines",
                                                       "\n\nID,Name\n\n\n1,a\r\n\r\n2,b\n\n"},
                                           LineEndCase{"mixed", "ID,Name\r\n1,a\n\r2,b\r\n\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableGrid, EmptyTextHasNoRows) {
    EXPECT_TRUE(ReadCellGrid("").rows.empty());
    EXPECT_TRUE(ReadCellGrid("\r\n\n\r").rows.empty());
}

TEST(TableGrid, CellsAreCutAtEveryCommaAndKeptExactly) {
    struct Case {
        const char* line;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c", {"a", "", "c"}},
        {"a,b,", {"a", "b", ""}},
        {",", {"", ""}},
        {" 1 , x ", {" 1 ", " x "}},
        {"   ", {"   "}},
        {"\"a,b\"", {"\"a", "b\""}},  // no quoting: a comma always separates
        {"名字，中文逗号", {"名字，中文逗号"}},
    };
    for (const Case& c : cases) {
        CellGrid grid = ReadCellGrid(c.line);
        ASSERT_EQ(grid.rows.size(), 1u) << c.line;
        EXPECT_EQ(grid.rows[0], c.cells) << c.line;
    }
}

TEST(TableGrid, LinesOfSpacesOrCommasAreRows) {
    CellGrid grid = ReadCellGrid("ID\n   \n,,,\n");
    Rows want = {{"ID"}, {"   "}, {"", "", "", ""}};
    EXPECT_EQ(grid.rows, want);
}

TEST(TableGrid, LineNumbersCountLinesAsAnEditorDoes) {
    // CR LF is one line end, a lone CR or LF one each; blank lines still count.
    CellGrid grid = ReadCellGrid("ID\r\n\r\n1\n\n2\r3\r\n");
    std::vector<int> want = {1, 3, 5, 6};
    EXPECT_EQ(grid.lineNumbers, want);
}

}  // namespace
