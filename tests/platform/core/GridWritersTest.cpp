/*
 * Fills a three-column, four-row GridModel whose first row holds titles, then checks GridWriters'
 * CSV and padded-text output. The title row is never written, CSV quotes only fields that need it,
 * and the text writer writes only the rows the filter shows.
 */
#include "platform/core/GridWriters.h"

#include "platform/core/GridModel.h"

#include <gtest/gtest.h>

namespace {
void fill(GridModel& grid)
{
    grid.setColumnCount(3);
    grid.setRowCount(4);
    // Row 0 is the title row. The other rows hold a plain field, a separator, a quote, a CRLF
    // break and a lone LF.
    const char* cells[][3] = {{"", "Title", "Price"},
                              {"a", "plain", "1"},
                              {"b", "with, comma", "say \"hi\""},
                              {"c", "two\r\nlines", "lf\nonly"}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c)
            grid.setCell(c, r, QString::fromUtf8(cells[r][c]));
    }
}
} // namespace

TEST(GridWriters, CsvQuotesOnlyWhatNeedsItAndSkipsTheTitleRow)
{
    GridModel grid;
    fill(grid);
    // A field is quoted when it holds the separator, a quote or a line break; quotes inside it are
    // doubled, and CRLF comes out as LF.
    EXPECT_EQ(
        GridWriters::csvLines(grid),
        (QStringList{QStringLiteral("a,plain,1"), QStringLiteral("b,\"with, comma\",\"say \"\"hi\"\"\""),
                     QStringLiteral("c,\"two\nlines\",\"lf\nonly\"")}));
    // With ';' as separator the comma no longer forces quotes, but the doubled quote still does.
    EXPECT_EQ(GridWriters::csvLines(grid, u';').at(1), QStringLiteral("b;with, comma;\"say \"\"hi\"\"\""));
}

TEST(GridWriters, TextPadsEveryColumnButTheLast)
{
    GridModel grid;
    fill(grid);
    // Only the shown rows are written.
    TFilterData e;
    e.Column = 0;
    e.Condition = QStringLiteral("!b");
    grid.setFilter({e});
    grid.applyFilter();
    // Widths come from the shown rows only: "two lines" (9 chars) sets the middle column, so
    // "plain" gets 4 padding spaces plus 1 separator. Line breaks become spaces, and the last
    // column is not padded.
    EXPECT_EQ(GridWriters::textLines(grid),
              (QStringList{QStringLiteral("a plain     1"), QStringLiteral("c two lines lf only")}));
}
