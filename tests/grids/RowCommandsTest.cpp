// The grids' row commands without a window: clipboard texts, deletes, duplicates, web searches,
// column widths and the mark-up recompute.
#include "grids/RowCommands.h"
#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "support/TestRunControl.h"

#include <QObject>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every test starts from the KSGrid layout with its title row; columns are looked up by title
// through col, so the tests follow the layout.
class RowCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultTables();
        testRunControl().clearStop();
        grid.setName(QStringLiteral("KSGrid"));
        DoSetGrid(grid, GridLayoutItems(QStringLiteral("KSGrid")));
    }
    void TearDown() override
    {
        testRunControl().clearStop();
        // Web search tests point hosts at a local address; resetting them here keeps later tests
        // on the default addresses.
        Hosts::resetDefaults();
        FreeDefaultTables();
    }

    // GetColIndex finds the layout column with this title.
    int col(const char* title) const { return GetColIndex(grid, QString::fromLatin1(title)); }

    // One row per id: Product ID as a link, Title "Item <id>", Category "Cat".
    void fill(const QStringList& ids)
    {
        // The first id fills the layout's existing row 1 and each later id adds a row, so n ids
        // give n + 1 rows with the title row; each row gets a checkbox.
        for (int i = 0; i < ids.size(); ++i) {
            const int r = i == 0 ? 1 : grid.addRow();
            grid.addCheckBox(r);
            grid.setCell(0, r, QStringLiteral("<Z>pLink:https://shop/item/%1|pId:%1|</Z>").arg(ids[i]));
            // Product ID is an HTML link, so the commands must take the key from its text, as
            // ids() does through DuplicateKey.
            grid.setCell(col("Product ID"), r,
                         QStringLiteral("<a href=\"https://shop/%1\">%1</a>").arg(ids[i]));
            grid.setCell(col("Title"), r, QStringLiteral("Item %1").arg(ids[i]));
            grid.setCell(col("Category"), r, QStringLiteral("Cat"));
        }
    }

    // Returns the key of each data row in shown order; a grid emptied to its layout gives one
    // empty string for its blank row.
    QStringList ids() const
    {
        QStringList out;
        for (int r = 1; r < grid.rowCount(); ++r)
            out << DuplicateKey(grid.cell(col("Product ID"), r));
        return out;
    }

    // Adds one filter entry and applies it at once, so the grid shows only matching rows until
    // removeFilter.
    void filterOn(int column, const QString& condition)
    {
        TFilterData entry;
        entry.Column = column;
        entry.Condition = condition;
        grid.addFilter(entry);
        grid.applyFilter();
    }

    GridModel grid{1, 0};
};

// ---- Copy ----------------------------------------------------------------------------------

TEST_F(RowCommands, CopyRowsKeepsEveryColumnInItsPlace)
{
    fill({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    grid.setCell(col("Category"), 2, QString());
    grid.setCheckBoxState(2, true);
    grid.setCheckBoxState(3, true);

    // SELECTED takes the ticked rows, 2 and 3, and ROWS copies every column from 1, each line
    // tab-separated.
    const QString selected = GridCopyText(grid, QStringLiteral("SELECTED"), QStringLiteral("ROWS"));
    const QStringList lines = selected.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2);
    // Lines are joined by CR LF with no break after the last.
    EXPECT_FALSE(selected.endsWith(QLatin1Char('\n')));
    const QStringList cells = lines[0].split(QLatin1Char('\t'));
    // Every column from 1 has its field, the empty Category included.
    ASSERT_EQ(cells.size(), grid.columnCount() - 1);
    EXPECT_EQ(cells[col("Category") - 1], QString());
    // The Product ID field is the link's text, "2", not the HTML.
    EXPECT_EQ(cells[col("Product ID") - 1], QStringLiteral("2"));
    EXPECT_EQ(cells[col("Title") - 1], QStringLiteral("Item 2"));
    EXPECT_EQ(lines[1].split(QLatin1Char('\t')).size(), grid.columnCount() - 1);

    // ALL copies all three rows, hence two separators.
    EXPECT_EQ(GridCopyText(grid, QStringLiteral("ALL"), QStringLiteral("ROWS")).count(QStringLiteral("\r\n")),
              2);
    // A column title in place of ROWS copies that column alone for the chosen rows.
    EXPECT_EQ(GridCopyText(grid, QStringLiteral("SELECTED"), QStringLiteral("Product ID")),
              QStringLiteral("2\r\n3"));
}

TEST_F(RowCommands, CopyHighlightedItemsGivesOneLinePerRowInRowOrder)
{
    fill({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // The ranges are given out of row order; the copy puts row 1 first and, within a row, the
    // cells in column order, so row 3's range from Title to Category gives "Item 3", "3" and
    // "Cat".
    grid.setSelection({GridRange{col("Title"), 3, col("Category"), 3},
                       GridRange{col("Product ID"), 1, col("Product ID"), 1},
                       GridRange{col("Category"), 1, col("Category"), 1}});
    EXPECT_EQ(GridCopyText(grid, QStringLiteral("HIGHLIGHTED"), QStringLiteral("ITEMS")),
              QStringLiteral("1\tCat\r\nItem 3\t3\tCat"));
    // A grid without rows copies to an empty string.
    EXPECT_EQ(GridCopyText(GridModel(), QStringLiteral("ALL"), QStringLiteral("ROWS")), QString());
}

TEST_F(RowCommands, ProductLinksOncePerLinkAndKeywordsWithRepeats)
{
    fill({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")});
    // saw starts true to prove each call sets it.
    bool saw = true;
    EXPECT_EQ(ProductLinksText(grid, &saw), QString());
    EXPECT_FALSE(saw);
    for (int r = 1; r <= 3; ++r)
        grid.setCheckBoxState(r, true);
    // With all three rows ticked, the two rows of id 1 share a link, which is listed once; every
    // link line ends with CR LF.
    EXPECT_EQ(ProductLinksText(grid, &saw), QStringLiteral("https://shop/item/1\r\nhttps://shop/item/2\r\n"));
    EXPECT_TRUE(saw);

    EXPECT_EQ(KeywordsText(grid, &saw), QString());
    EXPECT_FALSE(saw);
    // Keywords are split at commas and trimmed, empty parts are dropped and repeats kept, in row
    // order; row 2's keyword cell is left unset and adds nothing.
    grid.setCell(col("Keywords"), 1, QStringLiteral(" lamp , desk lamp,,lamp"));
    grid.setCell(col("Keywords"), 3, notExtractedText);
    EXPECT_EQ(KeywordsText(grid, &saw), QStringLiteral("lamp\r\ndesk lamp\r\nlamp\r\nnot-extracted\r\n"));
    EXPECT_TRUE(saw);
}

// ---- Delete --------------------------------------------------------------------------------

TEST_F(RowCommands, DeleteModesOnSortedAndFilteredGrids)
{
    // Rows 1, 2, 3 and a twin of 1 titled "Twin"; the first "1" is ticked.
    struct Case {
        const char* name;
        const char* mode;
        bool sorted;        // by Title descending: Twin, 3, 2, 1
        const char* filter; // on Title; nullptr = none
        QStringList left;   // ids after the command, filter removed
    } const cases[] = {
        {"selected: its key twin goes",
         "SELECTED",
         false,
         nullptr,
         {QStringLiteral("2"), QStringLiteral("3")}},
        {"selected, sorted", "SELECTED", true, nullptr, {QStringLiteral("3"), QStringLiteral("2")}},
        {"selected under a filter: the hidden twin goes",
         "SELECTED",
         false,
         "Item*",
         {QStringLiteral("2"), QStringLiteral("3")}},
        {"unselected under a filter keeps the hidden rows",
         "UNSELECTED",
         false,
         "\"Item 3\"", // a condition ignores blanks outside quotes
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}},
        {"unselected sharing every key empties the grid to its layout",
         "UNSELECTED",
         false,
         nullptr,
         {QString()}},
        {"highlighted, sorted",
         "HIGHLIGHTED",
         true,
         nullptr,
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}},
    };
    // Rows 1 and 4 share key 1. SELECTED removes the ticked row and every row with its key, even
    // Twin hidden by the filter. UNSELECTED with no filter removes rows 2, 3 and Twin, and with
    // key 1 the ticked row 1 too, leaving the layout's blank row; under the "Item 3" filter only
    // the shown row 3 goes. HIGHLIGHTED after the sort removes the row of the selected cell.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp and TearDown run by hand so each case starts from a fresh layout; the fixture's
        // own pair still runs once around the whole test.
        SetUp();
        // The grid object is shared by the cases, so the previous case's filter is dropped first.
        grid.clearFilter();
        fill({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")});
        grid.setCell(col("Title"), 4, QStringLiteral("Twin"));
        grid.setCheckBoxState(1, true);
        if (c.sorted)
            grid.sort(col("Title"), sdDescending);
        if (c.filter)
            filterOn(col("Title"), QString::fromLatin1(c.filter));
        if (QLatin1String(c.mode) == QLatin1String("HIGHLIGHTED"))
            grid.selectCell(col("Title"), 2); // "Item 3" after the sort
        // An empty string means the delete went through.
        EXPECT_EQ(DeleteGridRows(grid, QStringLiteral("Product ID"), QString::fromLatin1(c.mode)), QString());
        grid.removeFilter();
        EXPECT_EQ(ids(), c.left);
        // The grid keeps at least its title row and one row, even when every data row goes.
        EXPECT_GE(grid.rowCount(), 2);
        TearDown();
    }
}

// ---- Duplicates ----------------------------------------------------------------------------

TEST_F(RowCommands, DuplicatesGoInTheModelAlsoUnderAFilterOnTheKey)
{
    // Keys 5, 7, 5, 9, 7, 5: two extra 5s and one extra 7, three duplicates in all.
    fill({QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("9"),
          QStringLiteral("7"), QStringLiteral("5")});
    for (int r = 1; r < grid.rowCount(); ++r)
        grid.setCell(col("Title"), r, QStringLiteral("Row %1").arg(r));
    // The filter shows only the 5 rows, yet the removal works on every row of the model.
    filterOn(col("Product ID"), QStringLiteral("*5*"));
    // A stop left from an earlier run does not end the removal: it still removes all three.
    testRunControl().requestStop(); // left from an earlier run

    QStringList said;
    RunReporter progress;
    progress.status = [&](const QString& s) { said << s; };
    // Returns the number of rows removed; progress reads "Processing k of 7", 7 being the row
    // count with the title row, and the last status gives the total removed.
    EXPECT_EQ(RemoveDuplicateRows(grid, progress, col("Product ID")), 3);
    EXPECT_EQ(said.last(), QStringLiteral("3 duplicates removed"));
    EXPECT_TRUE(said.contains(QStringLiteral("Processing 2 of 7")));
    EXPECT_TRUE(grid.filterActive());
    EXPECT_EQ(ids(), QStringList{QStringLiteral("5")}); // filter still applied
    grid.removeFilter();
    // Without the filter the rows show in descending key order.
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("9"), QStringLiteral("7"), QStringLiteral("5")}));
    // The first row of each key stays, with its own cells.
    EXPECT_EQ(grid.cell(col("Title"), 2), QStringLiteral("Row 2"));
    // The kept 7 is the original row 2 and the kept 5 the original row 1, so the first row of each
    // key stays.
    EXPECT_EQ(grid.cell(col("Title"), 3), QStringLiteral("Row 1"));
    // The grid is enabled again once the removal ends.
    EXPECT_TRUE(grid.isEnabled());

    // A second run finds nothing; an empty reporter is accepted.
    EXPECT_EQ(RemoveDuplicateRows(grid, {}, col("Product ID")), 0);
    // The title row plus one row per key.
    EXPECT_EQ(grid.rowCount(), 4);
}

// What happens to the grid while the removal lets events run: rows a run appends, rows the user
// deletes, a cleared grid. Rows it did not find as duplicates stay, and only those it found go.
struct DuringRemoval {
    const char* name;
    const char* at; // the status shown just before the events run
    // act changes the grid; add appends one row per id with only Product ID set.
    void (*act)(GridModel& grid, const std::function<void(const QStringList&)>& add);
    QStringList left; // the ids afterwards, as the grid shows them (sorted descending)
};

// Each case acts once, at its status; rows appended at any stage stay even when they repeat a key,
// and rows already found still go: deleting row 2, a 7, before the removal leaves no 7, since the
// later 7 is still removed.
const DuringRemoval kDuringRemoval[] = {
    {"RowsAppendedBeforeTheSearch",
     "sorting data",
     [](GridModel&, const std::function<void(const QStringList&)>& add) {
         add({QStringLiteral("8"), QStringLiteral("5"), QStringLiteral("8")});
     },
     {QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("7"), QStringLiteral("5"),
      QStringLiteral("5")}},
    {"RowsAppendedMidSearch",
     "Processing 3 of 7",
     [](GridModel&, const std::function<void(const QStringList&)>& add) {
         add({QStringLiteral("7"), QStringLiteral("6")});
     },
     {QStringLiteral("9"), QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("6"),
      QStringLiteral("5")}},
    {"RowsAppendedBeforeTheRemoval",
     "removing duplicates",
     [](GridModel&, const std::function<void(const QStringList&)>& add) { add({QStringLiteral("5")}); },
     {QStringLiteral("9"), QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("5")}},
    // The first 5 goes mid-search: its twins found later still go, a row above them does not.
    {"FirstRowDeletedMidSearch",
     "Processing 4 of 7",
     [](GridModel& grid, const std::function<void(const QStringList&)>&) { grid.deleteRows(1); },
     {QStringLiteral("9"), QStringLiteral("7")}},
    {"RowDeletedBeforeTheRemoval",
     "removing duplicates",
     [](GridModel& grid, const std::function<void(const QStringList&)>&) { grid.deleteRows(2); },
     {QStringLiteral("9"), QStringLiteral("5")}},
    {"GridClearedMidSearch",
     "Processing 2 of 7",
     [](GridModel& grid, const std::function<void(const QStringList&)>&) {
         // Cut to the title row and one blank row, which leaves the grid showing one empty key.
         grid.setRowCount(2);
         for (int c = 0; c < grid.columnCount(); ++c)
             grid.setCell(c, 1, QString());
     },
     {QString()}},
};

// Reuses the RowCommands fixture, so each case starts from the KSGrid layout.
class RemovalWithEvents : public RowCommands, public ::testing::WithParamInterface<DuringRemoval> {};

TEST_P(RemovalWithEvents, OnlyTheDuplicatesItFoundGo)
{
    const DuringRemoval& c = GetParam();
    fill({QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("9"),
          QStringLiteral("7"), QStringLiteral("5")});
    // The change is posted when the status is shown, so it runs at the removal's next event point.
    QObject context;
    // Makes the change happen once, at the first status equal to c.at.
    bool acted = false;
    RunReporter progress;
    progress.status = [&](const QString& text) {
        if (acted || text != QLatin1String(c.at))
            return;
        acted = true;
        // context is created by the test and outlives the removal, so the queued lambda has a
        // receiver when the removal lets events run.
        QMetaObject::invokeMethod(
            &context,
            [&] {
                c.act(grid, [&](const QStringList& added) {
                    for (const QString& id : added) {
                        const int r = grid.addRow();
                        grid.setCell(col("Product ID"), r,
                                     QStringLiteral("<a href=\"https://shop/%1\">%1</a>").arg(id));
                    }
                });
            },
            Qt::QueuedConnection);
    };
    RemoveDuplicateRows(grid, progress, col("Product ID"));
    // acted proves the status came up, so the case really changed the grid during the removal.
    EXPECT_TRUE(acted);
    EXPECT_EQ(ids(), c.left);
    EXPECT_TRUE(grid.isEnabled());
}

// Each case runs as its own test named by its name field, which must be a valid gtest name of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, RemovalWithEvents, ::testing::ValuesIn(kDuringRemoval),
                         [](const ::testing::TestParamInfo<DuringRemoval>& p) {
                             return std::string(p.param.name);
                         });

// ---- Web searches --------------------------------------------------------------------------

TEST_F(RowCommands, WebSearchAddressesAreEncodedAndAtMostFive)
{
    struct Case {
        const char* text;
        const char* encoded;
    } const cases[] = {
        {"desk lamp", "desk+lamp"},
        {"desk  lamp", "desk++lamp"},
        {"a;b$(rm)`x`&c", "a%3Bb%24%28rm%29%60x%60%26c"},
        {"caf\u00e9", "caf%C3%A9"},
    };
    // Spaces become "+" one by one, shell characters are percent-encoded, and a non-ASCII letter
    // is encoded as its UTF-8 bytes, so é gives %C3%A9.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WebSearchText(QString::fromUtf8(c.text)), QString::fromLatin1(c.encoded));
    }

    // A local address makes the expected URLs fixed; TearDown restores the defaults.
    Hosts::set(Hosts::Amazon, QStringLiteral("http://127.0.0.1:9"));
    fill({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
          QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    // No ticked row gives no address.
    EXPECT_TRUE(WebSearchUrls(grid, QStringLiteral("Title"), QStringLiteral("Amazon")).isEmpty());
    for (int r = 2; r <= 7; ++r)
        grid.setCheckBoxState(r, true);
    // Rows 2 to 7 are ticked, but row 3's title is empty and gives no address, leaving rows 2, 4,
    // 5, 6 and 7.
    grid.setCell(col("Title"), 3, QString());
    const QStringList urls = WebSearchUrls(grid, QStringLiteral("Title"), QStringLiteral("Amazon"));
    ASSERT_EQ(urls.size(), 5);
    EXPECT_EQ(urls[0], QStringLiteral("http://127.0.0.1:9/s/?field-keywords=Item+2"));
    EXPECT_EQ(urls[4], QStringLiteral("http://127.0.0.1:9/s/?field-keywords=Item+7"));
    // Wish's prefix is its host plus "/search/".
    EXPECT_EQ(WebSearchPrefix(QStringLiteral("Wish")),
              Hosts::value(Hosts::Wish) + QStringLiteral("/search/"));
    // An unknown caption has no prefix.
    EXPECT_TRUE(WebSearchPrefix(QStringLiteral("Nothing")).isEmpty());
    EXPECT_EQ(
        WebSearchWarning(QStringLiteral("eBay")),
        QStringLiteral("You must select at least one checkbox in the first column to search eBay. Please "
                       "note you can only select a total of 5 products to search at one time."));
}

TEST_F(RowCommands, EveryServiceOfTheMenusHasItsAddress)
{
    const struct {
        const char* caption;
        Hosts::Key host;
        const char* path;
    } cases[] = {
        {"Google Search", Hosts::Google, "/#q="},
        {"Google trends", Hosts::Google, "/trends/explore#q="},
        {"Google Correlate", Hosts::Google, "/trends/correlate/search?t=weekly&p=us&e="},
        {"Google Shopping", Hosts::Google, "/search?num=100&tbm=shop&q="},
        {"Bing Search", Hosts::Bing, "/search?q="},
        {"Amazon", Hosts::Amazon, "/s/?field-keywords="},
        {"eBay", Hosts::Ebay, "/sch/i.html?_nkw="},
        {"AliExpress", Hosts::Desktop, "/wholesale?site=glo&g=n&needQuery=n&SearchText="},
        {"Alibaba", Hosts::Alibaba, "/trade/search?SearchText="},
        {"Wish", Hosts::Wish, "/search/"},
    };
    // Each caption must map to its host plus path; the host is set, checked, then reset, and the
    // default address must start with https.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        Hosts::set(c.host, QStringLiteral("http://127.0.0.1:8"));
        EXPECT_EQ(WebSearchPrefix(QString::fromLatin1(c.caption)),
                  QStringLiteral("http://127.0.0.1:8") + QLatin1String(c.path));
        Hosts::resetDefaults();
        EXPECT_TRUE(WebSearchPrefix(QString::fromLatin1(c.caption)).startsWith(QLatin1String("https://")));
    }
    // The product id follows "/#!product/1-" on the price history host.
    EXPECT_EQ(ProductHistoryUrl(QStringLiteral("100500")),
              Hosts::value(Hosts::PriceHistory) + QStringLiteral("/#!product/1-100500"));
    EXPECT_EQ(KeywordPlannerUrl(), Hosts::value(Hosts::KeywordPlanner) + QStringLiteral("/KeywordPlanner"));
}

// ---- Widths and mark-up --------------------------------------------------------------------

TEST_F(RowCommands, WidthsResetFromTheLayout)
{
    grid.setColumnWidth(0, 33);
    for (int c = 1; c < grid.columnCount(); ++c)
        grid.setColumnWidth(c, 7);
    // Column 0 keeps its width; every other column gets its layout width again.
    ResetColWidths(grid, 80);
    EXPECT_EQ(grid.columnWidth(0), 33);
    for (int c = 1; c < grid.columnCount(); ++c)
        EXPECT_NE(grid.columnWidth(c), 7) << c;

    GridModel other;
    other.setName(QStringLiteral("NoSuchGrid"));
    other.setColumnCount(2);
    other.setColumnWidth(1, 7);
    // A grid with no known layout keeps its widths.
    ResetColWidths(other, 80);
    EXPECT_EQ(other.columnWidth(1), 7);
}

TEST_F(RowCommands, MarkupNumbers)
{
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{" 50 ", true}, {"-2.5", true}, {"1e2", true}, {"50%", false},
                 {"", false},    {"1,5", false}, {"abc", false}};
    // Accepted: blanks around, a sign, a decimal point, an exponent; rejected: a percent sign, an
    // empty text, a decimal comma, letters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsMarkupNumber(QString::fromLatin1(c.text)), c.ok);
    }
}

TEST_F(RowCommands, MarkupRecomputesFromTheBaseColumnAndKeepsTheFilter)
{
    fill({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // The real layouts have no base column: nothing changes.
    EXPECT_EQ(ApplyMarkup(grid, 50), 0);

    // The Search Phrase column becomes the base column by taking the title "Price + ePacket"; with
    // it, the call below changes rows where before it changed none.
    const int base = col("Search Phrase");
    grid.setCell(base, 0, QStringLiteral("Price + ePacket"));
    grid.setCell(base, 1, QStringLiteral("10"));
    // A text that is no number leaves its row alone, so Retail Price "keep" stays.
    grid.setCell(base, 2, QStringLiteral("not-given"));
    grid.setCell(base, 3, QStringLiteral("4"));
    grid.setCell(col("Retail Price"), 2, QStringLiteral("keep"));
    TFilterData entry;
    entry.Column = col("Profit");
    entry.Condition = QStringLiteral("5.00");
    entry.Prefix = QStringLiteral("(");
    entry.Suffix = QStringLiteral(")");
    grid.addFilter(entry);
    // The filter list is kept to check that the recompute leaves it unchanged.
    const QList<TFilterData> kept = grid.filter();
    grid.applyFilter();
    EXPECT_EQ(grid.rowCount(), 1); // no row has a Profit of 5.00 yet

    // With 50, the price 10 gives Retail Price 15.00 and Profit 5.00, and 4 gives 6.00 and 2.00;
    // two rows change, and the call returns that count.
    EXPECT_EQ(ApplyMarkup(grid, 50), 2);
    EXPECT_EQ(grid.filter(), kept);
    ASSERT_EQ(grid.rowCount(), 2); // the filter decided again on the new figures
    // Row 1 now has a Profit of 5.00 and is the one data row the filter shows.
    EXPECT_EQ(grid.cell(col("Retail Price"), 1), QStringLiteral("15.00"));
    grid.removeFilter();
    EXPECT_EQ(grid.cell(col("Retail Price"), 2), QStringLiteral("keep"));
    EXPECT_EQ(grid.cell(col("Retail Price"), 3), QStringLiteral("6.00"));
    EXPECT_EQ(grid.cell(col("Profit"), 3), QStringLiteral("2.00"));
}

} // namespace
