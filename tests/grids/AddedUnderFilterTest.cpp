// Rows added to a result grid while a filter is set: the empty grid's blank row is filled even when
// the filter hides it, no blank row stays among the stored rows, and the rows added are filtered.
#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "grids/FavoriteGroups.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "grids/GridSetup.h"
#include "grids/ProjectFiles.h"
#include "platform/core/GridModel.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// The four ways rows reach the tab's grid, each driven by add(): one result row at a time,
// appended project rows, appended favorites, and a loaded autosave grid taken over.
enum class Adder { ResultRows, ProjectRows, Favorites, TakenAutosave };
// HidesTheBlankRow filters the title column on "*lamp*", which "Mug" and an empty title do not
// match; HidesEveryRow uses a pattern that none of the titles match.
enum class Filter { None, HidesTheBlankRow, HidesEveryRow };

// One parameter set. The name is also the test's name, with each character that is not a letter or
// digit turned into an underscore.
struct AddCase {
    const char* name;
    Adder adder;
    Filter filter;
    bool rowsBefore; // products in the grid already, one of them hidden by the filter
};

// Each adder is run on an empty grid under each filter. The first three adders also run once with
// kBefore already stored.
const AddCase kAddCases[] = {
    {"result rows, no filter", Adder::ResultRows, Filter::None, false},
    {"result rows, blank row hidden", Adder::ResultRows, Filter::HidesTheBlankRow, false},
    {"result rows, every row hidden", Adder::ResultRows, Filter::HidesEveryRow, false},
    {"result rows after hidden rows", Adder::ResultRows, Filter::HidesTheBlankRow, true},
    {"project rows, no filter", Adder::ProjectRows, Filter::None, false},
    {"project rows, blank row hidden", Adder::ProjectRows, Filter::HidesTheBlankRow, false},
    {"project rows, every row hidden", Adder::ProjectRows, Filter::HidesEveryRow, false},
    {"project rows after hidden rows", Adder::ProjectRows, Filter::HidesEveryRow, true},
    {"favorites, no filter", Adder::Favorites, Filter::None, false},
    {"favorites, blank row hidden", Adder::Favorites, Filter::HidesTheBlankRow, false},
    {"favorites, every row hidden", Adder::Favorites, Filter::HidesEveryRow, false},
    {"favorites after hidden rows", Adder::Favorites, Filter::HidesTheBlankRow, true},
    {"autosave taken, no filter", Adder::TakenAutosave, Filter::None, false},
    {"autosave taken, blank row hidden", Adder::TakenAutosave, Filter::HidesTheBlankRow, false},
    {"autosave taken, every row hidden", Adder::TakenAutosave, Filter::HidesEveryRow, false},
};

// In rowsBefore cases these are added as result rows before the filter is set, so the stored order
// expected is kBefore followed by kAdded.
const QStringList kBefore = {QStringLiteral("Old mug"), QStringLiteral("Old lamp")};
const QStringList kAdded = {QStringLiteral("Desk lamp"), QStringLiteral("Mug"), QStringLiteral("Lamp shade")};

class AddedUnderFilter : public ::testing::TestWithParam<AddCase> {
protected:
    void SetUp() override
    {
        // The default tables are filled before the layout is applied and freed in TearDown. Every
        // test here depends on that pairing.
        FillDefaultTables();
        grid.setName(QStringLiteral("KSGrid"));
        DoSetGrid(grid, GridLayoutItems(grid.name()));
        title = GetColIndex(grid, QStringLiteral("Title"));
        // The title must be found beyond column 1, so it never shares column 0, which holds each
        // row's record.
        ASSERT_GT(title, 1);
    }
    void TearDown() override { FreeDefaultTables(); }

    void setFilter(Filter filter)
    {
        if (filter == Filter::None)
            return;
        TFilterData e;
        e.Column = title;
        e.Condition = filter == Filter::HidesEveryRow ? QStringLiteral("*nothing like this*")
                                                      : QStringLiteral("*lamp*");
        grid.addFilter(e);
        // The filter is applied at once, so rows are already hidden when add() runs.
        grid.applyFilter();
    }
    // The stored rows' titles, hidden ones included, and those shown.
    QStringList stored() const
    {
        QStringList out;
        // Row 0 is the header, so data starts at row 1. realRowCount and realCell include the rows
        // the filter hides.
        for (int r = 1; r < grid.realRowCount(); ++r)
            out << grid.realCell(title, r);
        return out;
    }
    QStringList shown() const
    {
        QStringList out;
        // rowCount and cell see only the rows the filter lets through.
        for (int r = 1; r < grid.rowCount(); ++r)
            out << grid.cell(title, r);
        return out;
    }
    // Rows laid out as the tab's grid: column 0 the record, the title in its column.
    void fillRows(GridModel& rows, const QStringList& titles) const
    {
        rows.setColumnCount(grid.columnCount());
        // One row more than the titles keeps row 0 as the header. For example, three titles give
        // rows 0 to 3, with records pId:1 to pId:3.
        rows.setRowCount(int(titles.size()) + 1);
        for (int r = 1; r <= titles.size(); ++r) {
            rows.setCell(0, r, QStringLiteral("<Z>pId:%1|</Z>").arg(r));
            rows.setCell(title, r, titles.at(r - 1));
        }
    }
    void add(Adder adder, const QStringList& titles)
    {
        switch (adder) {
        // Each title goes through its own update. ChooseResultRow picks the row to fill, which may
        // be the empty grid's blank row, and FilterAddedRows then applies the filter to it.
        case Adder::ResultRows:
            for (const QString& t : titles) {
                grid.beginUpdate();
                const int row = ChooseResultRow(grid);
                grid.addCheckBox(row, false);
                grid.setCell(0, row, QStringLiteral("<Z>pId:x|</Z>"));
                grid.setCell(title, row, t);
                FilterAddedRows(grid);
                grid.endUpdate();
            }
            break;
        case Adder::ProjectRows: {
            // A 1×1 grid that fillRows resizes to the tab's column count.
            GridModel rows(1, 1);
            fillRows(rows, titles);
            AppendProjectRows(grid, rows);
            break;
        }
        case Adder::Favorites: {
            QList<FavoriteRow> rows;
            for (const QString& t : titles) {
                FavoriteRow row(grid.columnCount());
                row[0] = QStringLiteral("<Z>pId:x|</Z>");
                row[title] = t;
                rows << row;
            }
            AppendFavorites(grid, rows);
            break;
        }
        case Adder::TakenAutosave: {
            GridModel loaded;
            // The loaded grid gets the tab's shape before the rows are written into it and handed
            // over.
            LoadGridShape(grid, loaded);
            fillRows(loaded, titles);
            TakeLoadedGrid(grid, loaded);
            break;
        }
        }
    }

    GridModel grid;
    int title = -1;
};

TEST_P(AddedUnderFilter, FillTheBlankRowAndAreFiltered)
{
    const AddCase& c = GetParam();
    if (c.rowsBefore)
        add(Adder::ResultRows, kBefore);
    setFilter(c.filter);
    // The filter entries are kept from before the add, so the add must leave them unchanged.
    const QList<TFilterData> entries = grid.filter();

    add(c.adder, kAdded);

    // For rowsBefore this is "Old mug", "Old lamp", "Desk lamp", "Mug", "Lamp shade" in that
    // order.
    const QStringList want = c.rowsBefore ? kBefore + kAdded : kAdded;
    EXPECT_EQ(stored(), want) << "no blank row stays among the stored rows, none is lost";
    // A filled record in every stored row shows that no blank row was left behind, even one the
    // filter hides.
    for (int r = 1; r < grid.realRowCount(); ++r)
        EXPECT_FALSE(grid.realCell(0, r).isEmpty()) << "row " << r;
    EXPECT_EQ(grid.filter(), entries);
    EXPECT_EQ(grid.filterActive(), c.filter != Filter::None);
    // What shows is what the filter shows when applied again.
    const QStringList shownNow = shown();
    if (c.filter != Filter::None) {
        // Applying the filter again must not change what shows. That proves the added rows were
        // filtered as they came in.
        grid.applyFilter();
        EXPECT_EQ(shownNow, shown());
    } else {
        EXPECT_EQ(shownNow, want);
    }
    if (c.filter == Filter::HidesEveryRow) {
        EXPECT_TRUE(shownNow.isEmpty());
    }
    if (c.filter == Filter::HidesTheBlankRow) {
        // "Mug" has no "lamp" in it, so it must be hidden even when it filled the blank row.
        EXPECT_FALSE(shownNow.contains(QStringLiteral("Mug")));
    }
}

INSTANTIATE_TEST_SUITE_P(Adders, AddedUnderFilter, ::testing::ValuesIn(kAddCases),
                         [](const ::testing::TestParamInfo<AddCase>& param) {
                             std::string name = param.param.name;
                             // For example, "result rows, no filter" becomes
                             // "result_rows__no_filter".
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The no-data checks read the first stored row: a filter that hides it changes nothing.
TEST(StoredFirstRow, RowsAFilterHidesAreData)
{
    // A freshly laid-out grid holds only its blank row, so both checks report it as empty until
    // column 1 of row 1 is set.
    FillDefaultTables();
    GridModel grid;
    grid.setName(QStringLiteral("DataGrid"));
    DoSetGrid(grid, GridLayoutItems(grid.name()));
    EXPECT_TRUE(StoredFirstRowEmpty(grid, 1));
    EXPECT_TRUE(HoldsOnlyBlankRow(grid));
    grid.setCell(1, 1, QStringLiteral("Desk lamp"));
    EXPECT_FALSE(StoredFirstRowEmpty(grid, 1));
    EXPECT_FALSE(HoldsOnlyBlankRow(grid));
    TFilterData e;
    e.Column = 1;
    e.Condition = QStringLiteral("*nothing like this*");
    grid.addFilter(e);
    grid.applyFilter();
    // Only the header is left showing, yet both checks below still see the stored row as data.
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_FALSE(StoredFirstRowEmpty(grid, 1));
    EXPECT_FALSE(HoldsOnlyBlankRow(grid));
    // Given 2 rather than 1, the check reports empty: "Desk lamp" was written with 1.
    EXPECT_TRUE(StoredFirstRowEmpty(grid, 2));
    FreeDefaultTables();
}

} // namespace
