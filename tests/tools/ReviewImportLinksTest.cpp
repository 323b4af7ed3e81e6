// The builders' link list on the grid layer: layout, delete, appends, hand-offs and project files.
#include "tools/ReviewImportLinks.h"

#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"

#include "support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A list of UTF-8 literals.
QStringList L(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

// Title of the second column; the layout test compares cell(1, 0) with it.
const QString kStore = QStringLiteral("Shopify Product Link");

// The cells of one column below the title row, from row 1 to the last row.
QStringList column(const GridModel& grid, int col)
{
    QStringList out;
    for (int row = 1; row < grid.rowCount(); ++row)
        out << grid.cell(col, row);
    return out;
}

// Resets the grid to its title row and one blank row, writes the first link into that blank row,
// and adds a row for each later link. So n links give n + 1 rows, and no links leave the single
// blank row.
void fill(GridModel& grid, const QStringList& links)
{
    SetLinksGrid(grid, kStore);
    for (int i = 0; i < links.size(); ++i) {
        if (i > 0)
            grid.addRow();
        grid.setCell(0, i + 1, links.at(i));
    }
}

// The first column's title is fixed; the second comes from the argument. A fresh grid's single
// blank row counts as 0 items.
TEST(ReviewImportLinks, LayoutAndTotal)
{
    GridModel grid;
    SetLinksGrid(grid, kStore);
    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("AliExpress Product Link"));
    EXPECT_EQ(grid.cell(1, 0), kStore);
    EXPECT_EQ(grid.columnWidth(0), 220);
    EXPECT_EQ(grid.columnWidth(1), 250);
    EXPECT_EQ(LinksTotalText(grid), QStringLiteral("Total Items: 0"));
    fill(grid, L({"a", "b"}));
    EXPECT_EQ(LinksTotalText(grid), QStringLiteral("Total Items: 2"));
}

TEST(ReviewImportLinks, DeleteTakesTheHighlightedRowsOnly)
{
    GridModel grid;
    QStringList warnings;
    const auto warn = [&warnings](const QString& text) { warnings << text; };

    // Deleting the only row leaves the title and one blank row rather than no data row.
    fill(grid, L({"only"}));
    grid.setCell(1, 1, QStringLiteral("store"));
    DeleteHighlightedLinks(grid, kStore, warn);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_TRUE(LinksListEmpty(grid));

    fill(grid, L({"a", "b", "a", "", ""}));
    // With nothing selected, the warning goes to the callback and all 6 rows (title plus five
    // links) stay.
    DeleteHighlightedLinks(grid, kStore, warn);
    EXPECT_EQ(warnings, QStringList{QStringLiteral(
                            "No rows are highlighted. You must highlight at least one cell in a row.")});
    EXPECT_EQ(grid.rowCount(), 6);

    // Row 1 ("a": the other "a" stays) and row 4 (an empty link: the other empty one stays).
    grid.setSelection({GridRange{1, 1, 1, 1}, GridRange{0, 4, 0, 4}});
    // A selected cell in either column highlights its row. Rows are removed by position, so equal
    // links elsewhere stay.
    DeleteHighlightedLinks(grid, kStore, warn);
    EXPECT_EQ(column(grid, 0), (L({"b", "a", ""})));

    // Selecting rows 1 to 3 removes all three remaining rows, and the grid falls back to its title
    // and one blank row.
    grid.selectRows(1, 3);
    DeleteHighlightedLinks(grid, kStore, warn);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("AliExpress Product Link"));
    EXPECT_TRUE(LinksListEmpty(grid));
}

TEST(ReviewImportLinks, NewRowsNeverOverwriteAFilledRow)
{
    GridModel grid;
    GridModel loaded;
    fill(loaded, L({"x1", "x2"}));
    loaded.setCell(1, 2, QStringLiteral("s2"));

    SetLinksGrid(grid, kStore);
    // Returns the number of rows added. The first one fills the blank row. The second column is
    // copied too, empty cells included.
    EXPECT_EQ(AppendLinkRows(grid, loaded), 2);
    EXPECT_EQ(column(grid, 0), (L({"x1", "x2"})));
    EXPECT_EQ(column(grid, 1), (L({"", "s2"})));

    // Row 1 blank, a later row filled: the filled row keeps its texts.
    fill(grid, L({"", "kept"}));
    // The blank first row is kept because a later row is filled; new rows go after the last filled
    // row.
    AppendLinkRows(grid, loaded);
    EXPECT_EQ(column(grid, 0), (L({"", "kept", "x1", "x2"})));

    // A blank last row (added with "Add") is used.
    fill(grid, L({"first", ""}));
    AppendLinkRows(grid, loaded);
    EXPECT_EQ(column(grid, 0), (L({"first", "x1", "x2"})));

    int rows = 0;
    // The first callback stops the append once it returns true; the second runs after each added
    // row. Here rows becomes 1 after x1, the stop check then returns true, and x2 is never added.
    SetLinksGrid(grid, kStore);
    AppendLinkRows(
        grid, loaded, [&rows] { return rows == 1; }, [&rows](int) { ++rows; });
    EXPECT_EQ(column(grid, 0), (L({"x1"})));
}

// Rows 1 to 4 of the result grid hold a payload built from each link and a checkbox; only the
// fourth is unticked. Ticked links are appended in order, and the count added is reported.
TEST(ReviewImportLinks, HandOffAddsTickedLinksOnce)
{
    GridModel result;
    result.setColumnCount(3);
    result.setRowCount(5);
    const QStringList links = L(
        {"https://a/item/1.html", "https://a/item/2.html", "https://a/item/3.html", "https://a/item/4.html"});
    for (int i = 0; i < 4; ++i) {
        result.setCell(0, i + 1, BuildRowPayload(QString(), links.at(i), QString::number(i), QString()));
        result.addCheckBox(i + 1, i != 3);
    }
    GridModel list;
    SetLinksGrid(list, kStore);
    int added = 0;
    EXPECT_TRUE(HandOffTickedLinks(list, result, &added));
    EXPECT_EQ(added, 3);
    EXPECT_EQ(column(list, 0), links.mid(0, 3));

    // A link already in the list is not added again: links 1 and 3 follow the existing link 2, and
    // 2 are reported.
    fill(list, {links.at(1)});
    EXPECT_TRUE(HandOffTickedLinks(list, result, &added));
    EXPECT_EQ(added, 2);
    EXPECT_EQ(column(list, 0), (QStringList{links.at(1), links.at(0), links.at(2)}));

    // With no box ticked, the hand-off returns false and the list stays empty.
    for (int i = 1; i <= 4; ++i)
        result.setCheckBoxState(i, false);
    SetLinksGrid(list, kStore);
    EXPECT_FALSE(HandOffTickedLinks(list, result, &added));
    EXPECT_TRUE(LinksListEmpty(list));
}

TEST(ReviewImportLinks, ProjectFileByteForByteAndBack)
{
    GridModel grid;
    fill(grid, L({"https://a/item/1.html", "https://a/item/2.html"}));
    grid.setCell(1, 1, QStringLiteral("https://s.com/products/é"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shopify-reviews-import.psri"));
    ASSERT_EQ(SaveLinksProject(grid, path), QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The project file is UTF-16 little-endian text. It holds the counts line (2 columns, 3 rows),
    // the widths, then the cells row by row; the empty second cell of row 2 is omitted.
    const QString text = QStringLiteral("2,3\ncw 0,220\ncw 1,250\n0,1,https://a/item/1.html\n"
                                        "1,1,https://s.com/products/é\n0,2,https://a/item/2.html\n");
    QByteArray expected("\xFF\xFE");
    // Each QChar is one UTF-16 code unit; its low byte comes first, after the FF FE mark.
    for (const QChar c : text) {
        expected.append(char(c.unicode() & 0xFF));
        expected.append(char(c.unicode() >> 8));
    }
    EXPECT_EQ(f.readAll(), expected);

    GridModel scratch;
    // A stale cell in the scratch grid must be replaced by the load.
    scratch.setCell(0, 0, QStringLiteral("stale"));
    ASSERT_EQ(LoadLinksProject(scratch, path), QString());
    GridModel list;
    fill(list, L({"https://a/item/9.html"}));
    // The loaded rows are appended after the existing link, with the second column kept.
    AppendLinkRows(list, scratch);
    EXPECT_EQ(column(list, 0),
              (L({"https://a/item/9.html", "https://a/item/1.html", "https://a/item/2.html"})));
    EXPECT_EQ(column(list, 1), (L({"", "https://s.com/products/é", ""})));
    // A missing project file gives an error text.
    EXPECT_FALSE(LoadLinksProject(scratch, dir.filePath(QStringLiteral("missing.psri"))).isEmpty());
}

} // namespace
