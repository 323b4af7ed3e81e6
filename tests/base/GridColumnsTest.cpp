// The one table of result-grid columns and what is read from it.
#include "base/settings/GridColumns.h"

#include "base/settings/DefaultTables.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

struct Grid {
    const char* name;
    unsigned layout;
};
// The order must match GridCols, since the test reads GridCols by each grid's position here.
const Grid kGrids[] = {
    {"DataGrid", InDataGrid}, {"KSGrid", InKSGrid}, {"FavsGrid", InFavsGrid}, {"KGGrid", InKGGrid}};

// The entries that are columns of the grid, in table order.
std::vector<const GridColumn*> layoutEntries(unsigned layout)
{
    std::vector<const GridColumn*> entries;
    for (const GridColumn& c : GridColumns()) {
        // Entries with no title are exported values only, not columns; grids is a bit mask, so one
        // entry can serve several grids.
        if (c.title != nullptr && (c.grids & layout) != 0)
            entries.push_back(&c);
    }
    return entries;
}

bool hasColumn(unsigned layout, const QString& title)
{
    for (const GridColumn* c : layoutEntries(layout)) {
        if (u(c->title) == title)
            return true;
    }
    return false;
}

class GridColumnsTable : public ::testing::Test {
protected:
    void SetUp() override { FillDefaultTables(); }
    void TearDown() override { FreeDefaultTables(); }
};

TEST_F(GridColumnsTable, EveryLayoutColumnHasItsEntry)
{
    ASSERT_EQ(GridCols.size(), int(std::size(kGrids)));
    for (int g = 0; g < int(std::size(kGrids)); ++g) {
        const Grid& grid = kGrids[g];
        SCOPED_TRACE(grid.name);
        EXPECT_EQ(GridLayoutOf(u(grid.name)), grid.layout);
        const QString line = GridCols[g];
        ASSERT_TRUE(line.startsWith(u(grid.name) + QLatin1Char('|')));
        // The text after the first "|" is a comma list ending in ",". For example,
        // "KSGrid|A|10|text,B|5|number," gives {"A|10|text", "B|5|number", ""}, and takeLast
        // removes the empty item.
        QStringList items = line.mid(line.indexOf(QLatin1Char('|')) + 1).split(QLatin1Char(','));
        ASSERT_EQ(items.takeLast(), QString()) << "every item ends with ','";
        const std::vector<const GridColumn*> entries = layoutEntries(grid.layout);
        ASSERT_EQ(items.size(), qsizetype(entries.size()));
        QSet<QString> titles;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const GridColumn& c = *entries[i];
            SCOPED_TRACE(c.title);
            const QString type = c.type == ColumnType::Number ? u("number") : u("text");
            EXPECT_EQ(items[i],
                      u(c.title) + QLatin1Char('|') + QString::number(c.width) + QLatin1Char('|') + type);
            EXPECT_GT(c.width, 0);
            // The layout and quick-filter formats split at these.
            for (const char* sep : {"|", ",", ":"})
                EXPECT_FALSE(u(c.title).contains(u(sep)));
            // Titles are compared in lower case, so "Price" and "price" in one grid fail.
            EXPECT_FALSE(titles.contains(u(c.title).toLower())) << "a grid finds a column by its title";
            titles.insert(u(c.title).toLower());
            // The sort and the filter icon agree on what a number column is.
            EXPECT_EQ(c.type == ColumnType::Number, c.sort == SortColumnKind::Number);
        }
    }
    // A grid name not in the table gives the empty mask 0.
    EXPECT_EQ(GridLayoutOf(u("ReviewGrid")), 0u);
}

TEST_F(GridColumnsTable, EveryExportedValueHasASource)
{
    for (const GridColumn& c : GridColumns()) {
        SCOPED_TRACE(c.title != nullptr ? c.title : c.exportTitle != nullptr ? c.exportTitle : "?");
        // Every entry is a column, an exported value, or both.
        EXPECT_TRUE(c.title != nullptr || c.exportTitle != nullptr);
        // An entry has an export title exactly when it has an export source.
        EXPECT_EQ(c.exportTitle != nullptr, c.source != ExportSource::None);
        if (c.exportTitle == nullptr)
            continue;
        EXPECT_NE(c.grids, 0u) << "exported from no grid";
        switch (c.source) {
        case ExportSource::None:
            break;
        case ExportSource::Cell:
        case ExportSource::AnchorText:
        case ExportSource::AnchorTarget: {
            // The column read is one of every grid the value is exported from.
            const QString read = u(c.sourceKey != nullptr ? c.sourceKey : c.title);
            for (const Grid& grid : kGrids) {
                if ((c.grids & grid.layout) != 0) {
                    EXPECT_TRUE(hasColumn(grid.layout, read)) << grid.name << " lacks " << qPrintable(read);
                }
            }
            break;
        }
        case ExportSource::Record:
        case ExportSource::RecordList:
        case ExportSource::VideoLink:
            // Values read from the row record need a key, and the test expects it to begin with
            // "p".
            ASSERT_NE(c.sourceKey, nullptr);
            EXPECT_TRUE(u(c.sourceKey).startsWith(QLatin1Char('p'))) << "a row record key";
            break;
        }
    }
    // A grid's export names each value once.
    for (const Grid& grid : kGrids) {
        SCOPED_TRACE(grid.name);
        QStringList titles;
        for (const GridColumn& c : GridColumns()) {
            if (c.exportTitle != nullptr && (c.grids & grid.layout) != 0)
                titles << u(c.exportTitle);
        }
        EXPECT_FALSE(titles.isEmpty());
        // The set drops duplicates, so equal sizes mean each export title appears once in this
        // grid.
        EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), titles.size());
        for (const QString& t : titles)
            EXPECT_FALSE(t.contains(QLatin1Char(','))) << "the product title line is not quoted";
    }
}

TEST_F(GridColumnsTable, PickersListExactlyTheMarkedTextColumns)
{
    for (const Grid& grid : kGrids) {
        SCOPED_TRACE(grid.name);
        QStringList marked;
        for (const GridColumn* c : layoutEntries(grid.layout)) {
            if (c->picker)
                marked << u(c->title);
        }
        // Picker titles come back in table order, matching the marked columns of the grid.
        EXPECT_EQ(PickerColumnTitles(grid.layout), marked);
    }
    for (const GridColumn& c : GridColumns()) {
        if (!c.picker)
            continue;
        SCOPED_TRACE(c.title);
        // The instant search looks for text: a picked column is a text column some grid shows.
        ASSERT_NE(c.title, nullptr);
        EXPECT_NE(c.grids, 0u);
        EXPECT_NE(c.type, ColumnType::Number);
    }
    // Favorites searches the same columns as Product Search.
    EXPECT_EQ(PickerColumnTitles(InFavsGrid), PickerColumnTitles(InKSGrid));
    // The keyword-generator grid offers no picker columns.
    EXPECT_EQ(PickerColumnTitles(InKGGrid), QStringList());
}

TEST_F(GridColumnsTable, EntriesOfOneTitleSortAlike)
{
    // The sort finds an entry by its title alone, whichever grid it sorts.
    QHash<QString, SortColumnKind> sorts;
    for (const GridColumn& c : GridColumns()) {
        if (c.title == nullptr)
            continue;
        SCOPED_TRACE(c.title);
        const QString key = u(c.title).toLower();
        // The first entry of a title sets the sort kind, and every later entry of that title, in
        // any case, must agree with it.
        if (sorts.contains(key)) {
            EXPECT_EQ(sorts.value(key), c.sort);
        }
        sorts.insert(key, c.sort);
        if (c.reportWidth != nullptr) {
            EXPECT_EQ(ReportTitleWidth(u(c.title)), u(c.reportWidth));
        }
    }
    // A title without a report width gives the empty text.
    EXPECT_EQ(ReportTitleWidth(u("Store")), QString());
}

} // namespace
