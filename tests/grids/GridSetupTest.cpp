/*
 * Tests how SetGrid, DoSetGrid and RebuildGridEmpty build grids from layouts: column counts,
 * titles, widths, number tags and header pictures. They also check which grids a name selects and
 * what window actions a rebuild triggers. FakeWindow owns the four result grids and supplies a
 * ResultGridHost whose callbacks record hidden controls, emptied edits, editor resets and label
 * clears. Expectations live in tables that the tests loop over with SCOPED_TRACE. Default tables
 * are filled before each test, and afterwards the global host is cleared and the tables are freed.
 */
#include "grids/GridSetup.h"
#include "base/settings/DefaultTables.h"
#include "grids/ResultGridHost.h"
#include "platform/core/GridModel.h"

#include <QMap>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The main window's four result grids and the controls SetGrid touches.
class FakeWindow {
public:
    // owned keeps the models alive, and grids maps each name to its model so the host can find it.
    // Heap allocation keeps those pointers valid as the vector grows.
    FakeWindow()
    {
        for (const char* name : {"KGGrid", "DataGrid", "KSGrid", "FavsGrid"}) {
            auto grid = std::make_unique<GridModel>();
            grid->setName(QString::fromLatin1(name));
            grids.insert(grid->name(), grid.get());
            owned.push_back(std::move(grid));
        }
    }

    // The lambdas capture this, so the window must outlive every use of the host it returns.
    ResultGridHost host()
    {
        ResultGridHost h;
        // QMap::value gives nullptr for a name that is not one of the four grids.
        h.findGrid = [this](const QString& name) { return grids.value(name); };
        h.hideControl = [this](const QString& name) { hidden << name; };
        h.clearStatusLabels = [this] { ++labelClears; };
        h.emptyEdit = [this](const QString& name) { emptied << name; };
        h.resetFilterEditor = [this](const GridModel& g) { editorResets << g.name(); };
        return h;
    }

    // Dereferences without checking, so only the four names built in the constructor may be
    // passed.
    GridModel& grid(const char* name) { return *grids.value(QString::fromLatin1(name)); }

    QMap<QString, GridModel*> grids;
    std::vector<std::unique_ptr<GridModel>> owned;
    QStringList hidden;
    QStringList emptied;
    QStringList editorResets;
    int labelClears = 0;
};

class GridSetup : public ::testing::Test {
protected:
    void SetUp() override { FillDefaultTables(); }
    void TearDown() override
    {
        setResultGridHost({});
        FreeDefaultTables();
    }
};

struct ColumnSample {
    int col;
    const char* title;
    double width;
    // When true, the column's tag is expected to be 1, and 0 otherwise.
    bool number;
};

struct GridShape {
    const char* name;
    int columns;
    std::vector<ColumnSample> samples;
};

// Expected column totals per grid, with a sample of columns giving title, width and whether each
// column holds numbers.
const GridShape kShapes[] = {
    {"DataGrid",
     28,
     {{1, "Title", 200, false},
      {2, "Product ID", 120, false},
      {6, "Price", 100, true},
      {20, "Video", 80, false},
      {11, "Orders", 100, true},
      {27, "Keywords", 250, false}}},
    {"KSGrid",
     29,
     {{1, "Search Phrase", 100, false},
      {2, "Title", 200, false},
      {7, "Price", 100, true},
      {28, "Keywords", 250, false}}},
    {"FavsGrid",
     29,
     {{1, "Search Phrase", 100, false}, {3, "Product ID", 120, false}, {27, "Stock", 100, true}}},
    {"KGGrid", 6, {{1, "Rank", 80, true}, {2, "Results", 80, true}, {5, "Keyword", 200, false}}},
};

TEST_F(GridSetup, EachResultGridIsBuiltFromItsLayout)
{
    for (const GridShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        FakeWindow window;
        GridModel& grid = window.grid(shape.name);
        SetGrid(QString::fromLatin1(shape.name), window.host());

        ASSERT_EQ(grid.columnCount(), shape.columns);
        EXPECT_EQ(grid.rowCount(), 2);
        EXPECT_EQ(grid.fixedRows(), 1);
        EXPECT_EQ(grid.fixedCols(), 0);
        EXPECT_EQ(grid.cell(0, 0), QString());
        // Column 0 of every result grid is the 25-wide checkbox column, with an empty title and
        // the picture on the left.
        EXPECT_EQ(grid.columnWidth(0), 25);
        EXPECT_EQ(grid.cellBitmap(0, 0), QStringLiteral("checkbox"));
        EXPECT_EQ(grid.cellBitmapAlign(0, 0), GridBitmapAlign::Left);
        for (int c = 0; c < grid.columnCount(); ++c)
            EXPECT_TRUE(grid.cell(c, 1).isEmpty()) << c;
        // The blank row a build leaves has no checkbox.
        EXPECT_FALSE(grid.hasCheckBox(1));

        for (const ColumnSample& s : shape.samples) {
            SCOPED_TRACE(s.title);
            EXPECT_EQ(grid.cell(s.col, 0), QString::fromUtf8(s.title));
            EXPECT_EQ(grid.columnWidth(s.col), s.width);
            EXPECT_EQ(grid.columnTag(s.col), s.number ? 1 : 0);
        }
        // Every title is bold; number columns, and only they, carry the filter picture at the right.
        for (int c = 1; c < grid.columnCount(); ++c) {
            SCOPED_TRACE(c);
            EXPECT_TRUE(grid.cellBold(c, 0));
            if (grid.columnTag(c) == 1) {
                EXPECT_EQ(grid.cellBitmap(c, 0), QStringLiteral("filter"));
                EXPECT_EQ(grid.cellBitmapAlign(c, 0), GridBitmapAlign::Right);
            } else {
                EXPECT_TRUE(grid.cellBitmap(c, 0).isEmpty());
            }
        }
    }
}

struct ItemCase {
    const char* items;
    double width;
    // The grid is first built with a number column, so a tag that stays 1 shows the item left the
    // kind unchanged.
    int tag; // the tag before is 1
    const char* bitmap;
};

const ItemCase kItems[] = {
    {"Video|80|text,", 80, 0, ""},
    {"Orders|100|number,", 100, 1, "filter"},
    {"Odd|abc|text,", 150, 0, ""},
    {"Odd||text,", 150, 0, ""},
    {"Odd|12px|text,", 150, 0, ""},
    // An unknown type leaves the column's kind as it was and gives no picture.
    {"When|90|date,", 90, 1, ""},
};

TEST_F(GridSetup, LayoutItemGivesWidthKindAndPicture)
{
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(c.items);
        GridModel grid;
        // This first build sets tag 1 on column 1, so the second build shows what it keeps or
        // replaces.
        DoSetGrid(grid, QStringLiteral("First|10|number,"));
        ASSERT_EQ(grid.columnTag(1), 1);
        DoSetGrid(grid, QString::fromLatin1(c.items));
        // Two columns: the checkbox column plus the single layout item.
        ASSERT_EQ(grid.columnCount(), 2);
        EXPECT_EQ(grid.columnWidth(1), c.width);
        EXPECT_EQ(grid.columnTag(1), c.tag);
        EXPECT_TRUE(grid.cellBold(1, 0));
        EXPECT_EQ(grid.cellBitmap(1, 0), QString::fromLatin1(c.bitmap));
    }
}

TEST_F(GridSetup, RebuildingOneGridDropsItsRowsHidesItsSearchBarAndEmptiesTheLabels)
{
    FakeWindow window;
    SetGrid(QStringLiteral("all"), window.host());
    GridModel& ks = window.grid("KSGrid");
    // 501 rows: the title row plus 500 data rows, with every second row ticked and column 3
    // coloured, so that a rebuild can be seen to drop all of it.
    ks.setRowCount(501);
    for (int r = 1; r < ks.rowCount(); ++r) {
        ks.setCell(2, r, QStringLiteral("title %1").arg(r));
        ks.addCheckBox(r, r % 2 == 0);
        ks.setCellColor(3, r, Qt::red);
    }
    // A filter hides most rows: they must go as well, and the filter is off afterwards.
    TFilterData entry;
    entry.Column = 2;
    entry.Condition = QStringLiteral("title 1*");
    ks.addFilter(entry);
    ks.applyFilter();
    ASSERT_LT(ks.rowCount(), 501);
    // The blank row after the rebuild must be a new row with a different id, not the old one
    // emptied.
    const quint64 oldBlankRowId = ks.rowId(1);
    // A mark in another grid proves that rebuilding one grid leaves the others alone.
    window.grid("DataGrid").setCell(1, 1, QStringLiteral("kept"));
    // The recorders are reset after the "all" build so that only the single rebuild is counted.
    window.hidden.clear();
    window.emptied.clear();
    window.editorResets.clear();
    window.labelClears = 0;

    SetGrid(QStringLiteral("KSGrid"), window.host());

    EXPECT_EQ(ks.rowCount(), 2);
    EXPECT_EQ(ks.realRowCount(), 2);
    EXPECT_FALSE(ks.filterActive());
    EXPECT_EQ(ks.filterCount(), 0) << "the entries go with the rows they were set on";
    EXPECT_TRUE(ks.cell(2, 1).isEmpty());
    EXPECT_FALSE(ks.hasCheckBox(1));
    EXPECT_FALSE(ks.cellColor(3, 1).isValid() && ks.cellColor(3, 1).value() != 0);
    EXPECT_NE(ks.rowId(1), oldBlankRowId);
    EXPECT_EQ(ks.cell(2, 0), QStringLiteral("Title"));
    EXPECT_EQ(window.hidden, QStringList{QStringLiteral("KSSearchLayout")});
    // Nothing shows a filter the grid no longer has.
    EXPECT_EQ(window.emptied, QStringList{QStringLiteral("KSInstantSearchEdit")});
    EXPECT_EQ(window.editorResets, QStringList{QStringLiteral("KSGrid")});
    EXPECT_EQ(window.labelClears, 1);
    EXPECT_EQ(window.grid("DataGrid").cell(1, 1), QStringLiteral("kept"));
}

struct NameCase {
    const char* name;
    const char* hiddenBar; // "" = none
    std::vector<const char*> rebuilt;
};

// "all" rebuilds the four grids without hiding a bar, FavsGrid has no bar, and an unknown name
// rebuilds nothing.
const NameCase kNames[] = {
    {"all", "", {"KGGrid", "DataGrid", "KSGrid", "FavsGrid"}},
    {"KGGrid", "KGSearchLayout", {"KGGrid"}},
    {"DataGrid", "SearchLayout", {"DataGrid"}},
    {"KSGrid", "KSSearchLayout", {"KSGrid"}},
    {"FavsGrid", "", {"FavsGrid"}},
    {"NoSuchGrid", "", {}},
};

TEST_F(GridSetup, WhichGridsAreRebuiltAndWhichBarIsHidden)
{
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.name);
        FakeWindow window;
        SetGrid(QString::fromLatin1(c.name), window.host());
        for (auto it = window.grids.cbegin(); it != window.grids.cend(); ++it) {
            const bool expected = std::any_of(c.rebuilt.begin(), c.rebuilt.end(),
                                              [&](const char* n) { return it.key() == QLatin1String(n); });
            // A grid counts as rebuilt if it has columns, since a FakeWindow grid starts with
            // none.
            EXPECT_EQ(it.value()->columnCount() > 0, expected) << qPrintable(it.key());
        }
        const QStringList bars = *c.hiddenBar ? QStringList{QString::fromLatin1(c.hiddenBar)} : QStringList{};
        EXPECT_EQ(window.hidden, bars);
        // Labels are cleared once per call, even for a name that matches no grid.
        EXPECT_EQ(window.labelClears, 1);
    }
}

TEST_F(GridSetup, RebuildGridEmptyGoesThroughTheWindowOnlyForItsOwnGrid)
{
    FakeWindow window;
    // RebuildGridEmpty takes no host argument, so the window is installed globally and TearDown
    // clears it.
    setResultGridHost(window.host());
    GridModel& data = window.grid("DataGrid");
    data.setColumnCount(3);
    data.setRowCount(5);
    RebuildGridEmpty(data);
    EXPECT_EQ(data.columnCount(), 28);
    EXPECT_EQ(data.rowCount(), 2);
    EXPECT_EQ(window.hidden, QStringList{QStringLiteral("SearchLayout")});
    EXPECT_EQ(window.labelClears, 1);

    // A grid of the same name that is not the window's is rebuilt alone.
    GridModel stray;
    stray.setName(QStringLiteral("KGGrid"));
    stray.setRowCount(7);
    // stray shares KGGrid's name but is not the window's model, so it gets the KGGrid layout with
    // 6 columns and causes no host calls.
    RebuildGridEmpty(stray);
    EXPECT_EQ(stray.columnCount(), 6);
    EXPECT_EQ(stray.rowCount(), 2);
    EXPECT_EQ(window.hidden.size(), 1);
    EXPECT_EQ(window.labelClears, 1);

    // A grid without a layout keeps its columns and gets one blank row.
    GridModel list;
    list.setName(QStringLiteral("LinksGrid"));
    list.setColumnCount(2);
    list.setRowCount(4);
    list.setCell(0, 0, QStringLiteral("Link"));
    list.setCell(0, 3, QStringLiteral("x"));
    // LinksGrid has no layout, so its two columns and title stay, and its rows shrink to the title
    // plus one blank row.
    RebuildGridEmpty(list);
    EXPECT_EQ(list.columnCount(), 2);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_TRUE(list.cell(0, 1).isEmpty());
    EXPECT_EQ(list.cell(0, 0), QStringLiteral("Link"));
}

} // namespace
