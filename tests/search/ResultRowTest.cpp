/*
 * Checks how product rows are written into result grids and how their derived figures come out.
 * WriteSearchRow and WritePageRow fill a row from a search item or a parsed product page and
 * return a row id; FillRowFromPage later finds that row by its id and fills the detail cells;
 * RepriceRows recomputes Profit for every stored row at a new mark-up. ComputeProductFigures turns
 * price, retail price, orders and mark-up texts into the Discount %, Profit, Cashback and monthly
 * estimates checked in tables. Grids come from makeGrid with column titles in row 0 and a payload
 * record in column 0.
 */
#include "search/ResultRow.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "grids/GridSetup.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "search/OlderSearchRow.h"
#include "search/ProductFieldList.h"
#include "search/ProductFigures.h"
#include "search/ProductPageParser.h"
#include "search/SearchPageData.h"

#include "support/QStringPrinter.h"
#include "support/TestText.h"

#include <QFile>
#include <QLocale>
#include <QMap>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

// full.html with the normal review answer: the page the detail tests read.
ProductFieldList fullPage()
{
    // The detail cells expected across the page-row and More Data tests, such as Brand Name ACME
    // and Video YES, come from this pair of fixtures.
    return ParseProductPage(fixtureText("parser/full.html"), fixtureText("parser/reviews/normal.json"),
                            u("100"));
}

// A page without video, reviews or keywords.
ProductFieldList noReviewsPage()
{
    // Its rows come out with Video NO and not-given Rating, Reviews and Keywords, which lets later
    // tests see a second fill replace earlier details.
    return ParseProductPage(fixtureText("parser/no-reviews.html"),
                            fixtureText("parser/reviews/data-empty.json"), u("100"));
}

// A product link written with this prefix is percent-encoded and appended after dl_target_url=, as
// kSearchGrids and the prefix test expect.
const char* const kAffiliate = "https://s.click.aliexpress.com/deep_link.htm?aff_short_key=k1&dl_target_url=";

// A full search item whose texts carry forms the writer must normalize: a padded search phrase,
// image links starting with "//" or holding "\/" escapes, a store name with "&", and orders
// without separators. The id also goes into the title, so rows of different ids sort and filter by
// title.
SearchRowValues sampleItem(const char* id = "1005001112223334")
{
    SearchRowValues item;
    item.searchPhrase = u("  phone case ");
    item.category = u("All");
    item.shipFromCountry = u("China");
    item.shipToCountry = u("United States");
    item.productId = u(id);
    item.imageUrl = u("//ae01.alicdn.com\\/kf\\/main.jpg");
    item.images = {u("//ae01.alicdn.com/kf/1.jpg"), u("https:\\/\\/ae01.alicdn.com\\/kf\\/2.jpg"),
                   u("http://ae01.alicdn.com/kf/3.jpg")};
    item.storeId = u("912345");
    item.storeName = u("Best & Co Store");
    item.title = u("Phone Case ") + u(id);
    item.orders = u("1234");
    item.retailPrice = u("US $2,000.00");
    item.price = u("US $1,234.50");
    item.topSelling = true;
    item.topSelling7Days = false;
    return item;
}

class ResultRow : public ::testing::Test {
protected:
    // FillDefaultTables is paired with FreeDefaultTables in TearDown; hosts are reset so each test
    // starts on the default hosts.
    void SetUp() override
    {
        FillDefaultTables();
        Hosts::resetDefaults();
    }
    void TearDown() override
    {
        // FiguresIgnoreACommaLocale sets a German default locale; restoring the C locale keeps
        // later tests from formatting numbers with commas.
        QLocale::setDefault(QLocale::c());
        Hosts::resetDefaults();
        FreeDefaultTables();
    }

    // A result grid as the main window builds it: title row and one blank row.
    static std::unique_ptr<GridModel> makeGrid(const char* name)
    {
        // The grid's name selects its layout through GridLayoutItems, so "DataGrid", "KSGrid" and
        // "FavsGrid" get different columns; the tests rely on row 0 holding the titles and row 1
        // being blank.
        auto grid = std::make_unique<GridModel>();
        grid->setName(u(name));
        DoSetGrid(*grid, GridLayoutItems(u(name)));
        return grid;
    }

    static int col(const GridModel& grid, const char* title)
    {
        // Column 0 is skipped because it holds the row's payload record, not a titled cell; -1
        // means the grid has no column of that title.
        for (int c = 1; c < grid.columnCount(); ++c) {
            if (grid.cell(c, 0) == u(title))
                return c;
        }
        return -1;
    }

    static QString cell(const GridModel& grid, int row, const char* title)
    {
        const int c = col(grid, title);
        // A missing column yields a marker text, so a comparison fails with a readable value
        // instead of reading column -1.
        return c < 0 ? QStringLiteral("<no column>") : grid.cell(c, row);
    }

    // Every column of the row against the expected cells by title; columns the grid lacks must
    // not be expected except where allowed.
    static void expectRow(const GridModel& grid, int row, const QMap<QString, QString>& expected)
    {
        // Walking the grid's columns makes any column absent from the map fail at once; map keys
        // with no column are not checked, which lets the DataGrid case simply drop Search Phrase.
        for (int c = 1; c < grid.columnCount(); ++c) {
            const QString title = grid.cell(c, 0);
            SCOPED_TRACE(title.toStdString());
            ASSERT_TRUE(expected.contains(title));
            EXPECT_EQ(grid.cell(c, row), expected.value(title));
        }
    }

    // An entry that shows only the rows whose title matches.
    static TFilterData titleFilter(const GridModel& grid, const QString& condition)
    {
        // The condition is matched against the Title column only; the tests pick conditions that
        // match no row or just one title.
        TFilterData entry;
        entry.Column = col(grid, "Title");
        entry.Condition = condition;
        return entry;
    }

    // Every cell of every stored row, column 0 included.
    static QStringList snapshot(const GridModel& grid)
    {
        // Uses the real row count and real cells, so rows a filter hides are included and a test
        // can prove that no stored cell changed.
        QStringList cells;
        for (int r = 0; r < grid.realRowCount(); ++r)
            for (int c = 0; c < grid.columnCount(); ++c)
                cells << grid.realCell(c, r);
        return cells;
    }
};
} // namespace

// ---- Search-page rows ---------------------------------------------------------------------------------

struct SearchGridCase {
    // One case per grid and affiliate prefix: the grid name picks the layout, and productIdTarget
    // is the href expected in the Product ID anchor. KSGrid is checked with and without the
    // prefix, DataGrid with it and FavsGrid without.
    const char* grid;
    const char* affiliate;
    const char* productIdTarget;
};

// clang-format off
const SearchGridCase kSearchGrids[] = {
    {"KSGrid", "", "https://www.aliexpress.com/item/1005001112223334.html"},
    {"KSGrid", kAffiliate, "https://s.click.aliexpress.com/deep_link.htm?aff_short_key=k1&dl_target_url="
                           "https%3A%2F%2Fwww.aliexpress.com%2Fitem%2F1005001112223334.html"},
    {"DataGrid", kAffiliate, "https://s.click.aliexpress.com/deep_link.htm?aff_short_key=k1&dl_target_url="
                             "https%3A%2F%2Fwww.aliexpress.com%2Fitem%2F1005001112223334.html"},
    {"FavsGrid", "", "https://www.aliexpress.com/item/1005001112223334.html"},
};
// clang-format on

TEST_F(ResultRow, SearchRowCellByCell)
{
    for (const SearchGridCase& c : kSearchGrids) {
        SCOPED_TRACE(std::string(c.grid) + " affiliate=" + c.affiliate);
        auto grid = makeGrid(c.grid);
        // Mark-up "100" makes Profit equal to the price, 1,234.50.
        const quint64 id = WriteSearchRow(*grid, sampleItem(), u("100"), u(c.affiliate));
        // The first product fills the blank row, so the count stays at the title row plus one.
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->rowId(1), id);
        // Each written row carries a check box, unchecked.
        EXPECT_TRUE(grid->hasCheckBox(1));
        EXPECT_FALSE(grid->checkBoxState(1));

        // The record keeps the plain item link whatever the anchor's target.
        EXPECT_EQ(grid->cell(0, 1),
                  u("<Z>pImage:https://ae01.alicdn.com/kf/main.jpg"
                    "|pLink:https://www.aliexpress.com/item/1005001112223334.html"
                    "|pId:1005001112223334"
                    "|pAllImages:https://ae01.alicdn.com/kf/1.jpg,https://ae01.alicdn.com/kf/2.jpg,"
                    "http://ae01.alicdn.com/kf/3.jpg,|</Z>"));

        // Worked figures at mark-up 100: Discount 38 is 100 minus the price's 61.725 % share of
        // 2,000, rounded; Cashback 98.76 is 8 % of 1,234.50; Est. Sales Month 206 is 1,234 orders
        // over 6, rounded; Est. Revenue Month 253,895.50 is 1,234 × 1,234.50 / 6, taken from the
        // unrounded sales.
        QMap<QString, QString> expected{
            {u("Search Phrase"), u("phone case")},
            {u("Title"), u("Phone Case 1005001112223334")},
            {u("Product ID"), u("<a href=\"") + u(c.productIdTarget) + u("\">1005001112223334</a>")},
            {u("Category"), u("All")},
            {u("Ship From Country"), u("China")},
            {u("Ship To Country"), u("United States")},
            {u("Price"), u("US $1,234.50")},
            {u("Retail Price"), u("US $2,000.00")},
            {u("Discount %"), u("38")}, // 1234.50 / 2000 = 61.7 %
            {u("Profit"), u("1,234.50")},
            {u("Cashback"), u("98.76")},
            {u("Orders"), u("1,234")},
            {u("Est. Sales Month"), u("206")},
            {u("Est. Revenue Month"), u("253,895.50")},
            {u("Top Selling"), u("YES")},
            {u("Top Selling 7 Days"), u("NO")},
            {u("Store"), u("<a href=\"https://www.aliexpress.com/store/912345\">Best & Co Store</a>")},
        };
        // A search write leaves these detail columns as "not-extracted"; FillRowFromPage fills
        // them later.
        for (const char* detail : {"Store Feedback %", "Store Followers", "Brand Name", "Video", "Shipping",
                                   "Delivery", "Variations", "Rating", "Reviews", "Stock", "Keywords"})
            expected.insert(u(detail), u("not-extracted"));
        // DataGrid has no Search Phrase column, so Title moves to column 1 and Product ID to
        // column 2.
        if (u(c.grid) == u("DataGrid")) {
            // No such column, and nothing written in its place.
            EXPECT_EQ(col(*grid, "Search Phrase"), -1);
            expected.remove(u("Search Phrase"));
            EXPECT_EQ(grid->cell(1, 0), u("Title"));
            EXPECT_EQ(grid->cell(2, 0), u("Product ID"));
        }
        expectRow(*grid, 1, expected);
        // The anchor's visible text stays the bare id whatever its href.
        EXPECT_EQ(AnchorText(cell(*grid, 1, "Product ID")), u("1005001112223334"));
        EXPECT_EQ(AnchorText(cell(*grid, 1, "Store")), u("Best & Co Store"));
    }
}

TEST_F(ResultRow, SearchRowTakesTheAffiliatePrefixItIsHanded)
{
    auto grid = makeGrid("KSGrid");
    // An empty prefix gives the plain item link; a non-empty one wraps the encoded link, as row 2
    // shows.
    WriteSearchRow(*grid, sampleItem("11"), u("100"), QString());
    WriteSearchRow(*grid, sampleItem("12"), u("100"), u(kAffiliate));
    EXPECT_EQ(cell(*grid, 1, "Product ID"), u("<a href=\"https://www.aliexpress.com/item/11.html\">11</a>"));
    EXPECT_EQ(cell(*grid, 2, "Product ID"),
              u("<a href=\"") + u(kAffiliate) +
                  u("https%3A%2F%2Fwww.aliexpress.com%2Fitem%2F12.html\">12</a>"));
    // The payload's link stays the plain item link even when the anchor goes through the prefix.
    EXPECT_EQ(PayloadValue(grid->cell(0, 2), kPayloadLink), u("https://www.aliexpress.com/item/12.html"));
}

// Values the page data lacks arrive as "not-given"; the figures then count them as 0.
TEST_F(ResultRow, SearchRowOfAnItemWithoutValues)
{
    SearchRowValues item;
    // Every text the writer reads is set to notGivenText; the flags keep their defaults, so Top
    // Selling shows NO.
    for (QString* value : {&item.productId, &item.imageUrl, &item.storeId, &item.storeName, &item.title,
                           &item.orders, &item.retailPrice, &item.price})
        *value = notGivenText;
    auto grid = makeGrid("KSGrid");
    WriteSearchRow(*grid, item, u("100"), QString());
    // With no numeric id the link is still built around "not-given", the image keeps the
    // placeholder and pAllImages is empty.
    EXPECT_EQ(grid->cell(0, 1), u("<Z>pImage:not-given|pLink:https://www.aliexpress.com/item/not-given.html"
                                  "|pId:not-given|pAllImages:|</Z>"));
    EXPECT_EQ(AnchorText(cell(*grid, 1, "Product ID")), u("not-given"));
    EXPECT_EQ(cell(*grid, 1, "Orders"), u("not-given"));
    // A missing price, retail price or order count counts as 0, so every figure comes out as zero,
    // with two decimals where money is shown.
    EXPECT_EQ(cell(*grid, 1, "Discount %"), u("0"));
    EXPECT_EQ(cell(*grid, 1, "Profit"), u("0.00"));
    EXPECT_EQ(cell(*grid, 1, "Cashback"), u("0.00"));
    EXPECT_EQ(cell(*grid, 1, "Est. Sales Month"), u("0"));
    EXPECT_EQ(cell(*grid, 1, "Est. Revenue Month"), u("0.00"));
    EXPECT_EQ(cell(*grid, 1, "Top Selling"), u("NO"));
}

// One row of ComputeProductFigures inputs and expected outputs, all as texts as they stand in the
// grid.
struct FigureCase {
    const char* price;
    const char* retail;
    const char* orders;
    const char* markup;
    const char* discount;
    const char* profit;
    const char* cashback;
    const char* sales;
    const char* revenue;
};

// clang-format off
const FigureCase kFigures[] = {
    {"US $7.50", "US $10.00", "0", "100", "25", "7.50", "0.60", "0", "0.00"},
    {"12.50", "100.00", "0", "100", "88", "12.50", "1.00", "0", "0.00"},       // 12.5 goes to the even 12
    {"13.50", "100.00", "0", "100", "86", "13.50", "1.08", "0", "0.00"},       // 13.5 goes to 14
    {"US $12.00", "US $10.00", "9", "100", "-20", "12.00", "0.96", "2", "18.00"}, // 1.5 sold a month: 2
    {"US $1,234.50", "US $1,234.50", "1234", "100", "0", "1,234.50", "98.76", "206", "253,895.50"},
    {"US $10.00", "US $20.00", "12,000+", " 50 ", "50", "5.00", "0.80", "2,000", "20,000.00"},
    {"US $10.00", "US $20.00", "6", "abc", "50", "10.00", "0.80", "1", "10.00"},  // not a number: 100
    {"US $10.00", "US $20.00", "6", "", "50", "10.00", "0.80", "1", "10.00"},
    {"US $10.00", "US $20.00", "6", "33.5", "50", "3.35", "0.80", "1", "10.00"},
    {"not-given", "US $20.00", "6", "100", "0", "0.00", "0.00", "1", "0.00"},
    {"US $10.00", "not-given", "not-given", "100", "0", "10.00", "0.80", "0", "0.00"},
    {"US $10.00", "US $0.00", "6", "100", "0", "10.00", "0.80", "1", "10.00"},    // no division by zero
    // A range reads as its lower bound, as sorting and the filters read it.
    {"US $1.20 - 3.40", "US $2.40 - 6.80", "6", "100", "50", "1.20", "0.10", "1", "1.20"},
    {"US $1,234.50 - 2,000.00", "US $2,469.00", "60", "100", "50", "1,234.50", "98.76", "10", "12,345.00"},
    {"US $5.00-9.00", "US $10.00", "6", "100", "50", "5.00", "0.40", "1", "5.00"},
};
// clang-format on

TEST_F(ResultRow, SearchFiguresFromTheItemTexts)
{
    // Worked cases from the table: US $7.50 against US $10.00 is a 75 % share, so Discount 25;
    // Cashback is 8 % of the price (0.60) whatever the mark-up; "12,000+" orders read as 12000,
    // giving 2,000 sales and 20,000.00 revenue at US $10.00; " 50 " is trimmed, while "abc" or ""
    // fall back to 100; retail US $0.00 gives Discount 0; a range such as "US $1.20 - 3.40" counts
    // as 1.20, with Cashback 0.096 shown as 0.10.
    for (const FigureCase& c : kFigures) {
        SCOPED_TRACE(std::string(c.price) + " / " + c.retail + " / " + c.orders + " / " + c.markup);
        // All four inputs are texts; the result fields come back already formatted, with thousands
        // separators and two decimals for money.
        const ProductFigures f = ComputeProductFigures(u(c.price), u(c.retail), u(c.orders), u(c.markup));
        EXPECT_EQ(f.discount, u(c.discount));
        EXPECT_EQ(f.profit, u(c.profit));
        EXPECT_EQ(f.cashback, u(c.cashback));
        EXPECT_EQ(f.salesMonth, u(c.sales));
        EXPECT_EQ(f.revenueMonth, u(c.revenue));
    }
}

// A new mark-up reprices every stored row as a fresh write at that mark-up would; a price without
// a number keeps its row's Profit, and the filter decides again on the new figures.
TEST_F(ResultRow, RepriceRowsGivesEveryRowTheFigureOfTheNewMarkup)
{
    // Each layout is checked, since Title, Price and Profit sit in different columns per layout.
    for (const char* name : {"DataGrid", "KSGrid", "FavsGrid"}) {
        SCOPED_TRACE(name);
        auto grid = makeGrid(name);
        int row = 1;
        // One row per kFigures case, holding only Title, Price and the Profit of mark-up 100; the
        // first case reuses the blank row and the rest get new rows.
        for (const FigureCase& c : kFigures) {
            if (row > 1)
                grid->addRow();
            grid->setCell(col(*grid, "Title"), row, QString::number(row));
            grid->setCell(col(*grid, "Price"), row, u(c.price));
            grid->setCell(col(*grid, "Profit"), row, u(c.profit));
            ++row;
        }
        // Only the first row (Profit 7.50) shows.
        TFilterData entry;
        // Before repricing only the first case has Profit 7.50, so the filter leaves the title row
        // and one product row visible.
        entry.Column = col(*grid, "Profit");
        entry.Condition = u("7.50");
        grid->addFilter(entry);
        grid->applyFilter();
        ASSERT_EQ(grid->rowCount(), 2);

        // Every row whose price holds a number is repriced; the single "not-given" price is not,
        // so the count is one less than the table size.
        EXPECT_EQ(RepriceRows(*grid, u(" 20 ")), int(std::size(kFigures)) - 1);
        // At mark-up 20 the first row's Profit becomes 1.50, so no product row matches "7.50" any
        // more and only the title row stays visible.
        EXPECT_EQ(grid->rowCount(), 1) << "the filter decided again";
        grid->removeFilter();
        for (int r = 1; r < grid->rowCount(); ++r) {
            const FigureCase& c = kFigures[r - 1];
            SCOPED_TRACE(c.price);
            // The expected value is what ComputeProductFigures gives at mark-up 20, so the " 20 "
            // text must be trimmed the same way; the unpriced row keeps its old Profit.
            const QString want =
                u(c.price) == notGivenText
                    ? u(c.profit)
                    : ComputeProductFigures(u(c.price), QString(), QString(), u("20")).profit;
            EXPECT_EQ(cell(*grid, r, "Profit"), want);
        }
        // Row 5 holds the fifth case: 1,234.50 × 20 % = 246.90.
        EXPECT_EQ(cell(*grid, 5, "Profit"), u("246.90")); // 1,234.50 x 20 %
    }

    // A grid with a "Price + ePacket" column is repriced from it.
    auto grid = makeGrid("DataGrid");
    const int base = col(*grid, "Title");
    // The Title column is retitled to carry a "Price + ePacket" value of 10 on row 1, while Price
    // holds US $99.00.
    grid->setCell(base, 0, u("Price + ePacket"));
    grid->setCell(base, 1, u("10"));
    grid->setCell(col(*grid, "Price"), 1, u("US $99.00"));
    EXPECT_EQ(RepriceRows(*grid, u("50")), 1);
    // Repricing at 50 reads the ePacket column instead of Price: Retail Price 10 × 1.5 = 15.00 and
    // Profit 10 × 50 % = 5.00.
    EXPECT_EQ(cell(*grid, 1, "Retail Price"), u("15.00"));
    EXPECT_EQ(cell(*grid, 1, "Profit"), u("5.00"));
}

// A user whose locale writes "7,50" still gets "." figures in the grid: they are read back with ".".
TEST_F(ResultRow, FiguresIgnoreACommaLocale)
{
    // Restored to the C locale by TearDown.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto grid = makeGrid("KSGrid");
    SearchRowValues item = sampleItem();
    item.orders = u("123456");
    WriteSearchRow(*grid, item, u("33.5"), QString());
    // 1,234.50 × 33.5 % = 413.5575, shown as 413.56; the mark-up "33.5" is read with "." even
    // under a comma locale.
    EXPECT_EQ(cell(*grid, 1, "Profit"), u("413.56")); // 1234.50 x 33.5 %
    EXPECT_EQ(cell(*grid, 1, "Cashback"), u("98.76"));
    EXPECT_EQ(cell(*grid, 1, "Orders"), u("123,456"));
    // 123,456 orders / 6 = 20,576 sales; the revenue below is 20,576 × 1,234.50 = 25,401,072.00.
    EXPECT_EQ(cell(*grid, 1, "Est. Sales Month"), u("20,576"));
    EXPECT_EQ(cell(*grid, 1, "Est. Revenue Month"), u("25,401,072.00"));
    EXPECT_EQ(cell(*grid, 1, "Discount %"), u("38"));
}

// ---- Choosing the row ---------------------------------------------------------------------------------

TEST_F(ResultRow, FirstProductFillsTheBlankRowLaterOnesAppend)
{
    // One layout with a Search Phrase column and one without.
    for (const char* name : {"KSGrid", "DataGrid"}) {
        SCOPED_TRACE(name);
        auto grid = makeGrid(name);
        // The blank row made by makeGrid; the first write must return its id, proving it was
        // reused.
        const quint64 blank = grid->rowId(1);
        const quint64 first = WriteSearchRow(*grid, sampleItem("1"), u("100"), QString());
        EXPECT_EQ(first, blank);
        EXPECT_EQ(grid->rowCount(), 2);
        // A page row and a later search row are appended in write order, at rows 2 and 3.
        const quint64 second = WritePageRow(*grid, u("https://www.aliexpress.com/item/2.html"), fullPage());
        const quint64 third = WriteSearchRow(*grid, sampleItem("3"), u("100"), QString());
        EXPECT_EQ(grid->rowCount(), 4);
        EXPECT_EQ(grid->rowOfId(second), 2);
        EXPECT_EQ(grid->rowOfId(third), 3);
        EXPECT_EQ(AnchorText(cell(*grid, 1, "Product ID")), u("1"));
        EXPECT_EQ(AnchorText(cell(*grid, 2, "Product ID")), u("2"));
        EXPECT_EQ(AnchorText(cell(*grid, 3, "Product ID")), u("3"));
        // The title row must still hold the layout's first title, so no write landed on row 0.
        EXPECT_EQ(grid->cell(1, 0), grid->name() == u("DataGrid") ? u("Title") : u("Search Phrase"));
    }
}

// A grid sorted with a blank row first, or one whose rows a filter hides, gets a new row: its last
// product and its title row are not written over. An empty grid's blank row is filled, hidden or not.
TEST_F(ResultRow, RowChoiceNeverWritesOverAnotherRow)
{
    {
        SCOPED_TRACE("blank row sorted first");
        // After the ascending sort by Title, the empty-titled blank row stands at row 1 above
        // product 1.
        auto grid = makeGrid("KSGrid");
        WriteSearchRow(*grid, sampleItem("1"), u("100"), QString());
        grid->addRow(); // a blank row, as a loaded file may hold
        grid->sort(col(*grid, "Title"), sdAscending);
        ASSERT_TRUE(grid->cell(2, 1).isEmpty());
        const QStringList before = snapshot(*grid);
        const quint64 id = WriteSearchRow(*grid, sampleItem("2"), u("100"), QString());
        // The new product goes to a new row 3 instead of either existing row.
        EXPECT_EQ(grid->rowCount(), 4);
        EXPECT_EQ(grid->rowOfId(id), 3);
        // The leading cells of the new snapshot must equal the old one, so rows 0 to 2 kept every
        // cell.
        EXPECT_EQ(snapshot(*grid).mid(0, before.size()), before);
    }
    {
        SCOPED_TRACE("every row hidden by a filter");
        auto grid = makeGrid("KSGrid");
        WriteSearchRow(*grid, sampleItem("1"), u("100"), QString());
        // The filter hides the only product, leaving just the title row visible; the new row must
        // not land on that title row.
        grid->addFilter(titleFilter(*grid, u("nothing like this")));
        grid->applyFilter();
        ASSERT_EQ(grid->rowCount(), 1);
        const quint64 id = WriteSearchRow(*grid, sampleItem("2"), u("100"), QString());
        EXPECT_EQ(grid->cell(2, 0), u("Title"));
        EXPECT_EQ(grid->realRowCount(), 3);
        // The new row is stored at real row 2 but hidden at once, so rowOfId gives -1 while
        // realRowOfId finds it.
        EXPECT_EQ(grid->rowOfId(id), -1); // filtered at once: its title does not match
        EXPECT_EQ(grid->realRowOfId(id), 2);
        EXPECT_EQ(AnchorText(grid->realCell(col(*grid, "Product ID"), 1)), u("1"));
    }
    {
        SCOPED_TRACE("the empty grid's blank row hidden by a filter");
        auto grid = makeGrid("KSGrid");
        // On an empty grid the filter hides the blank row itself.
        grid->addFilter(titleFilter(*grid, u("nothing like this")));
        grid->applyFilter();
        ASSERT_EQ(grid->rowCount(), 1);
        const quint64 id = WriteSearchRow(*grid, sampleItem("2"), u("100"), QString());
        // The blank row is still the target when it is the only stored product row, so the product
        // fills it and stays hidden by the active filter.
        EXPECT_EQ(grid->realRowCount(), 2) << "the blank row is filled, not left on top";
        EXPECT_EQ(grid->realRowOfId(id), 1);
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_TRUE(grid->filterActive());
    }
}

// ---- Products present -----------------------------------------------------------------------------

TEST_F(ResultRow, ProductIdsPresentAreReadFromTheAnchors)
{
    auto grid = makeGrid("DataGrid");
    // An empty grid reports one empty id, read from its blank row.
    EXPECT_EQ(ProductIdsInGrid(*grid), QSet<QString>{QString()}); // the blank row
    WriteSearchRow(*grid, sampleItem("1"), u("100"), u(kAffiliate));
    WritePageRow(*grid, u("https://www.aliexpress.com/item/2.html"), fullPage());
    WriteSearchRow(*grid, sampleItem("3"), u("100"), QString());
    // Row 3 gets a bare id without an anchor; it must still be read.
    grid->setCell(col(*grid, "Product ID"), 3, u("4")); // a plain id, as an imported row may hold
    // A row the filter hides is still present.
    // Blanks outside double quotes do not count in a condition: the title is quoted.
    grid->addFilter(titleFilter(*grid, u("\"Phone Case 1\"")));
    // With the quoted title only row 1 stays visible, yet the result holds all three ids.
    grid->applyFilter();
    ASSERT_EQ(grid->rowCount(), 2);
    // Ids come from the anchor text, so the affiliate href of row 1 still gives "1".
    EXPECT_EQ(ProductIdsInGrid(*grid), (QSet<QString>{u("1"), u("2"), u("4")}));

    // A grid built without a layout has no Product ID title, so no ids are read from its rows.
    GridModel bare;
    bare.setColumnCount(3);
    bare.setRowCount(2);
    EXPECT_TRUE(ProductIdsInGrid(bare).isEmpty());
}

// What the search-page engines do with the set: an id present from an earlier run or earlier on the
// page is skipped; the first item without an id is written, later ones are not.
TEST_F(ResultRow, DuplicatesAreSkippedByProductId)
{
    auto grid = makeGrid("KSGrid");
    // Stands for an earlier run; its id is in the set before the page is walked.
    WriteSearchRow(*grid, sampleItem("10"), u("100"), u(kAffiliate)); // an earlier run
    QSet<QString> present = ProductIdsInGrid(*grid);
    // The page repeats 11 and 12 and has two items without an id; only the first "not-given" is
    // written because the set records it after the write.
    const char* const page[] = {"10", "11", "12", "11", "not-given", "not-given", "12"};
    for (const char* id : page) {
        if (present.contains(u(id)))
            continue;
        present.insert(u(id));
        WriteSearchRow(*grid, sampleItem(id), u("100"), QString());
    }
    // The title row plus rows for 10, 11, 12 and one not-given item.
    ASSERT_EQ(grid->rowCount(), 5);
    QStringList ids;
    for (int r = 1; r < grid->rowCount(); ++r)
        ids << AnchorText(cell(*grid, r, "Product ID"));
    EXPECT_EQ(ids, (QStringList{u("10"), u("11"), u("12"), u("not-given")}));
}

// ---- Rows of the link-driven engines ---------------------------------------------------------------

TEST_F(ResultRow, PageRowCellByCell)
{
    const QString link = u("https://www.aliexpress.com/item/1005006123456789.html");
    auto grid = makeGrid("KSGrid");
    // Written into the blank row of an empty grid.
    const quint64 id = WritePageRow(*grid, link, fullPage());
    EXPECT_EQ(grid->rowOfId(id), 1);
    EXPECT_TRUE(grid->hasCheckBox(1));
    EXPECT_FALSE(grid->checkBoxState(1));
    // The page's "|"-separated images become a "," list without a trailing ","; no video pair yet.
    EXPECT_EQ(grid->cell(0, 1),
              u("<Z>pImage:https://ae01.alicdn.com/kf/a.jpg"
                "|pLink:https://www.aliexpress.com/item/1005006123456789.html"
                "|pId:1005006123456789"
                "|pAllImages:https://ae01.alicdn.com/kf/a.jpg,https://ae01.alicdn.com/kf/b.jpg|</Z>"));
    // Values a page lacks, such as Search Phrase, Category, Ship From Country and the top-selling
    // flags, read not-given rather than not-extracted; the anchor points at the link as given.
    // Revenue is 1,234 × 7.50 / 6 = 1,542.50.
    expectRow(*grid, 1,
              {
                  {u("Search Phrase"), u("not-given")},
                  {u("Title"), u("Phone Case for iPhone 15")},
                  {u("Product ID"), u("<a href=\"") + link + u("\">1005006123456789</a>")},
                  {u("Category"), u("not-given")},
                  {u("Ship From Country"), u("not-given")},
                  {u("Ship To Country"), u("United States")},
                  {u("Price"), u("US $7.50")},
                  {u("Retail Price"), u("US $10.00")},
                  {u("Discount %"), u("25")}, // off the retail price, as a search row shows it
                  {u("Profit"), u("7.50")},
                  {u("Cashback"), u("0.60")},
                  {u("Orders"), u("1,234")},
                  {u("Est. Sales Month"), u("206")},
                  {u("Est. Revenue Month"), u("1,542.50")},
                  {u("Top Selling"), u("not-given")},
                  {u("Top Selling 7 Days"), u("not-given")},
                  {u("Store"), u("<a href=\"https://www.aliexpress.com/store/1101234567\">Acme Store</a>")},
                  {u("Store Feedback %"), u("95.8")},
                  {u("Store Followers"), u("12.5K")},
                  {u("Brand Name"), u("ACME")},
                  {u("Video"), u("YES")},
                  {u("Shipping"), u("US $2.50")},
                  {u("Delivery"), u("Jan 10 - 20")},
                  {u("Variations"), u("4")},
                  {u("Rating"), u("4.8")},
                  {u("Reviews"), u("1234")}, // as delivered
                  {u("Stock"), u("5000 pieces available")},
                  {u("Keywords"), u("phone case,case,a,men's case")},
              });
}

// The links and the store follow the configured desktop host (a fixture server in tests).
TEST_F(ResultRow, LinksFollowTheConfiguredDesktopHost)
{
    // Undone by TearDown.
    Hosts::set(Hosts::Desktop, u("http://127.0.0.1:8123"));
    auto grid = makeGrid("KSGrid");
    WriteSearchRow(*grid, sampleItem("5"), u("100"), QString());
    WritePageRow(*grid, u("http://127.0.0.1:8123/item/6.html"), fullPage());
    // A search row's payload link is built on the configured host.
    EXPECT_EQ(PayloadValue(grid->cell(0, 1), kPayloadLink), u("http://127.0.0.1:8123/item/5.html"));
    EXPECT_EQ(cell(*grid, 1, "Store"),
              u("<a href=\"http://127.0.0.1:8123/store/912345\">Best & Co Store</a>"));
    // A page row's anchor keeps its own link, and the id 6 is read from it.
    EXPECT_EQ(cell(*grid, 2, "Product ID"), u("<a href=\"http://127.0.0.1:8123/item/6.html\">6</a>"));
    EXPECT_EQ(PayloadValue(grid->cell(0, 2), kPayloadId), u("6"));
}

TEST_F(ResultRow, PageRowOfAPageWithoutVideoReviewsOrKeywords)
{
    auto grid = makeGrid("KSGrid");
    // Only the fields this page lacks are checked; Discount 0 follows from the missing retail
    // price.
    WritePageRow(*grid, u("https://www.aliexpress.com/item/1005007000000001.html"), noReviewsPage());
    EXPECT_EQ(cell(*grid, 1, "Video"), u("NO"));
    EXPECT_EQ(cell(*grid, 1, "Rating"), u("not-given"));
    EXPECT_EQ(cell(*grid, 1, "Reviews"), u("not-given"));
    EXPECT_EQ(cell(*grid, 1, "Keywords"), u("not-given"));
    EXPECT_EQ(cell(*grid, 1, "Retail Price"), u("not-given"));
    EXPECT_EQ(cell(*grid, 1, "Discount %"), u("0"));
}

TEST_F(ResultRow, ProductIdOfALink)
{
    // The cases show the id taken from the final path part, trimmed, with or without ".html", and
    // from a bare "88.html".
    const char* const cases[][2] = {
        {"https://www.aliexpress.com/item/1005006123456789.html", "1005006123456789"},
        {"http://127.0.0.1:8123/item/42.html", "42"},
        {"https://www.aliexpress.com/item/ 77 .html", "77"},
        {"https://www.aliexpress.com/item/88", "88"},
        {"88.html", "88"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(ProductIdFromLink(u(c[0])), u(c[1]));
    }
}

TEST_F(ResultRow, SearchImageUrls)
{
    // Protocol-relative links get "https:", "\/" escapes become "/", an http link is kept, and the
    // placeholder and empty text pass through unchanged.
    const char* const cases[][2] = {
        {"//ae01.alicdn.com/kf/a.jpg", "https://ae01.alicdn.com/kf/a.jpg"},
        {"\\/\\/ae01.alicdn.com\\/kf\\/a.jpg", "https://ae01.alicdn.com/kf/a.jpg"},
        {"https:\\/\\/ae01.alicdn.com\\/kf\\/a.jpg", "https://ae01.alicdn.com/kf/a.jpg"},
        {"http://ae01.alicdn.com/kf/a.jpg", "http://ae01.alicdn.com/kf/a.jpg"},
        {"not-given", "not-given"}, // no scheme in front of a placeholder
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(SearchImageUrl(u(c[0])), u(c[1]));
    }
}

TEST_F(ResultRow, KeywordsJoinTheTwoLists)
{
    // relatedSearches come first and rankingSearches after, joined by ","; a "not-given" list is
    // left out, and not-given is returned only when both lists lack values.
    const char* const cases[][3] = {
        {"phone case,case", "a,b", "phone case,case,a,b"},
        {"phone case,case", "not-given", "phone case,case"},
        {"not-given", "a,b", "a,b"},
        {"not-given", "not-given", "not-given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c[0]) + " + " + c[1]);
        ProductFieldList fields;
        fields.append(u("relatedSearches"), u(c[0]));
        fields.append(u("rankingSearches"), u(c[1]));
        EXPECT_EQ(KeywordsCell(fields), u(c[2]));
    }
}

// ---- More Data ------------------------------------------------------------------------------------

TEST_F(ResultRow, MoreDataFillsTheDetailCellsOfASearchRow)
{
    auto grid = makeGrid("KSGrid");
    SearchRowValues item = sampleItem("1005006123456789");
    // The page fixture has these prices, so the figures the fill writes can be compared with the
    // search's.
    item.price = u("US $7.50");
    item.retailPrice = u("US $10.00");
    const quint64 id = WriteSearchRow(*grid, item, u("100"), QString());
    ASSERT_EQ(cell(*grid, 1, "Discount %"), u("25"));
    // These cells belong to the search and must survive the page fill unchanged.
    QMap<QString, QString> kept;
    for (const char* title : {"Search Phrase", "Title", "Product ID", "Category", "Ship From Country",
                              "Orders", "Store", "Top Selling", "Top Selling 7 Days"})
        kept.insert(u(title), cell(*grid, 1, title));

    // True means the row with this id was found and written.
    ASSERT_TRUE(FillRowFromPage(*grid, id, fullPage()));
    QMap<QString, QString> expected = kept;
    expected.insert(QMap<QString, QString>{
        {u("Ship To Country"), u("United States")},
        {u("Price"), u("US $7.50")},
        {u("Retail Price"), u("US $10.00")},
        {u("Discount %"), u("25")}, // the same quantity as the search wrote
        {u("Profit"), u("7.50")},
        {u("Cashback"), u("0.60")},
        {u("Est. Sales Month"), u("206")},
        {u("Est. Revenue Month"), u("1,542.50")},
        {u("Store Feedback %"), u("95.8")},
        {u("Store Followers"), u("12.5K")},
        {u("Brand Name"), u("ACME")},
        {u("Video"), u("YES")},
        {u("Shipping"), u("US $2.50")},
        {u("Delivery"), u("Jan 10 - 20")},
        {u("Variations"), u("4")},
        {u("Rating"), u("4.8")},
        {u("Reviews"), u("1,234")}, // with thousands separators here
        {u("Stock"), u("5000 pieces available")},
        {u("Keywords"), u("phone case,case,a,men's case")},
    });
    expectRow(*grid, 1, expected);
    // The video link is appended to the payload after the image list.
    EXPECT_TRUE(
        grid->cell(0, 1).endsWith(u(",|pVideoLink:https://video.aliexpress-media.com/play/u/1.mp4|</Z>")));

    // A second extraction replaces the pair; a product without video gets the placeholder.
    ASSERT_TRUE(FillRowFromPage(*grid, id, noReviewsPage()));
    // A second fill replaces the pair instead of adding one, and a page without video writes the
    // placeholder; detail cells take the new page's values while Title stays the search's.
    EXPECT_EQ(grid->cell(0, 1).count(u("pVideoLink:")), 1);
    EXPECT_TRUE(grid->cell(0, 1).endsWith(u(",|pVideoLink:not-given|</Z>")));
    EXPECT_EQ(cell(*grid, 1, "Keywords"), u("not-given"));
    EXPECT_EQ(cell(*grid, 1, "Reviews"), u("not-given"));
    EXPECT_EQ(cell(*grid, 1, "Title"), kept.value(u("Title")));
}

// A price range gives the figures of its lower bound, after a search and after More Data alike.
TEST_F(ResultRow, MoreDataOnAPriceRangeGivesTheFiguresOfItsLowerBound)
{
    auto grid = makeGrid("KSGrid");
    SearchRowValues item = sampleItem("1005004455667788");
    item.price = u("US $1.20 - 3.40");
    item.retailPrice = u("US $2.40 - 6.80");
    item.orders = u("326");
    // Sales 326 / 6 = 54.3, shown as 54; revenue 326 × 1.20 / 6 = 65.20; Discount 1.20 of 2.40 is
    // 50; Cashback 8 % of 1.20 = 0.096, shown as 0.10.
    const quint64 id = WriteSearchRow(*grid, item, u("100"), QString());
    const QMap<QString, QString> figures = {
        {u("Discount %"), u("50")},
        {u("Profit"), u("1.20")},
        {u("Cashback"), u("0.10")},
        {u("Est. Sales Month"), u("54")},
        {u("Est. Revenue Month"), u("65.20")},
    };
    for (auto it = figures.begin(); it != figures.end(); ++it) {
        SCOPED_TRACE("search: " + it.key().toStdString());
        EXPECT_EQ(grid->cell(col(*grid, it.key().toLatin1().constData()), 1), it.value());
    }

    const ProductFieldList page = ParseProductPage(fixtureText("parser/video-price-range.html"),
                                                   fixtureText("parser/reviews/zero.json"), u("100"));
    // The page must carry the same range as the search item, or equal figures after the fill would
    // prove nothing.
    ASSERT_EQ(page.value(u("price")), item.price);
    ASSERT_TRUE(FillRowFromPage(*grid, id, page));
    for (auto it = figures.begin(); it != figures.end(); ++it) {
        SCOPED_TRACE("More Data: " + it.key().toStdString());
        EXPECT_EQ(grid->cell(col(*grid, it.key().toLatin1().constData()), 1), it.value());
    }
}

// A long run keeps its row's id: after a sort the values go to that product's row, a row that a
// filter hides still gets them, and a row the user deleted is not replaced by whatever row now
// stands at its old place.
TEST_F(ResultRow, MoreDataFindsItsRowByIdAndSkipsADeletedOne)
{
    auto grid = makeGrid("DataGrid");
    WriteSearchRow(*grid, sampleItem("1"), u("100"), QString());
    const quint64 target = WriteSearchRow(*grid, sampleItem("2"), u("100"), QString());
    WriteSearchRow(*grid, sampleItem("3"), u("100"), QString());
    const int brand = col(*grid, "Brand Name");

    // Descending by Title gives the order 3, 2, 1; only product 2's row may get ACME, and rows 1
    // and 3 keep not-extracted.
    grid->sort(col(*grid, "Title"), sdDescending); // 3, 2, 1
    ASSERT_TRUE(FillRowFromPage(*grid, target, fullPage()));
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        const bool mine = AnchorText(cell(*grid, r, "Product ID")) == u("2");
        EXPECT_EQ(grid->cell(brand, r), mine ? u("ACME") : u("not-extracted"));
    }

    // Hidden by a filter: still written.
    grid->addFilter(titleFilter(*grid, u("Phone Case 3")));
    // Only Phone Case 3 stays visible, so the target is hidden and rowOfId gives -1.
    grid->applyFilter();
    ASSERT_EQ(grid->rowOfId(target), -1);
    ASSERT_TRUE(FillRowFromPage(*grid, target, noReviewsPage()));
    // The hidden row is found through its real row and gets the second page's brand.
    EXPECT_EQ(grid->realCell(brand, grid->realRowOfId(target)), u("DriveMate"));
    grid->removeFilter();

    // Deleted: nothing is written anywhere.
    grid->deleteRows(grid->rowOfId(target));
    const QStringList before = snapshot(*grid);
    // The fill reports false, and the snapshot proves no other row took the values.
    EXPECT_FALSE(FillRowFromPage(*grid, target, fullPage()));
    EXPECT_EQ(snapshot(*grid), before);
}

// More Data on a row of the link-driven engines: the same columns, the video pair added once.
TEST_F(ResultRow, MoreDataOnAPageRow)
{
    auto grid = makeGrid("FavsGrid");
    const quint64 id =
        WritePageRow(*grid, u("https://www.aliexpress.com/item/1005007000000001.html"), noReviewsPage());
    const QString payload = grid->cell(0, 1);
    const QString orders = cell(*grid, 1, "Orders");
    ASSERT_TRUE(FillRowFromPage(*grid, id, fullPage()));
    // The payload loses its closing "</Z>" (4 characters) and gains the video pair with a new
    // closing tag; nothing else in it changes.
    EXPECT_EQ(grid->cell(0, 1), payload.left(payload.size() - 4) +
                                    u("pVideoLink:https://video.aliexpress-media.com/play/u/1.mp4|</Z>"));
    EXPECT_EQ(cell(*grid, 1, "Reviews"), u("1,234"));
    EXPECT_EQ(cell(*grid, 1, "Title"), u("Magnetic Phone Holder for Car Dashboard")); // not touched
    // Title and Orders of a page row are left as first written.
    EXPECT_EQ(cell(*grid, 1, "Orders"), orders);
}

// ---- "Discount %" of every writer ---------------------------------------------------------------

namespace {
// The page's fields as the parser gives them: discountPercent is the price's share of the retail
// price, which no writer may show as it is.
ProductFieldList pricedPage(const QString& price, const QString& retailPrice)
{
    // Copies every field of the full page in order, swapping in the price and retail price and
    // recomputing discountPercent from them as pricePercent, so the field keeps its share meaning.
    ProductFieldList fields = fullPage();
    ProductFieldList priced;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString& name = fields.nameAt(i);
        QString value = fields.valueAt(i);
        if (name == u("price"))
            value = price;
        else if (name == u("retailPrice"))
            value = retailPrice;
        else if (name == u("discountPercent"))
            value = ComputeProductFigures(price, retailPrice, QString(), QString()).pricePercent;
        priced.append(name, value);
    }
    return priced;
}

// Worked: 12.50 of 100.00 is a 12.5 % share, rounded to the even 12, so 88 off; 12.00 of 10.00 is
// a 120 % share, so -20; a missing or zero price side gives 0.
struct DiscountCase {
    const char* price;
    const char* retail;
    const char* discount; // percentage off, as the filter "Discount % Greater >" reads it
};

// clang-format off
const DiscountCase kDiscounts[] = {
    {"US $7.50", "US $10.00", "25"},
    {"US $12.50", "US $100.00", "88"},  // 12.5 goes to the even 12
    {"US $12.00", "US $10.00", "-20"},
    {"US $10.00", "US $10.00", "0"},
    {"not-given", "US $10.00", "0"},
    {"US $10.00", "not-given", "0"},
    {"US $10.00", "US $0.00", "0"},
};
// clang-format on

enum class Writer { SearchRow, PageRow, MoreDataOnSearchRow, MoreDataOnPageRow, OlderSearchRow };
} // namespace

TEST_F(ResultRow, EveryWriterShowsTheDiscountOffTheRetailPrice)
{
    // Five writers, each run against every discount case on a fresh grid.
    const std::pair<Writer, const char*> writers[] = {
        {Writer::SearchRow, "search row"},
        {Writer::PageRow, "web search / manual links row"},
        {Writer::MoreDataOnSearchRow, "More Data on a search row"},
        {Writer::MoreDataOnPageRow, "More Data on a page row"},
        {Writer::OlderSearchRow, "older search row"},
    };
    for (const DiscountCase& c : kDiscounts) {
        for (const auto& [writer, name] : writers) {
            SCOPED_TRACE(std::string(name) + ": " + c.price + " / " + c.retail);
            auto grid = makeGrid("KSGrid");
            const ProductFieldList page = pricedPage(u(c.price), u(c.retail));
            SearchPageItem item;
            // Only the SearchRowValues part of item is replaced; price and retail price are then
            // set per case.
            static_cast<SearchRowValues&>(item) = sampleItem();
            item.price = u(c.price);
            item.retailPrice = u(c.retail);
            // Rows that More Data extracts start with other prices, so a cell left alone shows.
            SearchRowValues other = sampleItem();
            // These prices give Discount 98, so a More Data fill that left the cell alone would
            // fail the check.
            other.price = u("US $1.00");
            other.retailPrice = u("US $50.00");
            switch (writer) {
            case Writer::SearchRow:
                WriteSearchRow(*grid, item, u("100"), QString());
                break;
            case Writer::PageRow:
                WritePageRow(*grid, u("https://www.aliexpress.com/item/1005006123456789.html"), page);
                break;
            case Writer::MoreDataOnSearchRow:
                // The id returned by the inner write goes straight to the fill.
                ASSERT_TRUE(FillRowFromPage(*grid, WriteSearchRow(*grid, other, u("100"), QString()), page));
                break;
            case Writer::MoreDataOnPageRow:
                ASSERT_TRUE(FillRowFromPage(
                    *grid, WritePageRow(*grid, u("https://www.aliexpress.com/item/1.html"), noReviewsPage()),
                    page));
                break;
            case Writer::OlderSearchRow:
                // The older search writer gets both the item and the page, with an empty last
                // argument.
                WriteOlderSearchRow(*grid, item, page, QString());
                break;
            }
            // Each writer must show the percentage off the retail price, not the page's share
            // field.
            EXPECT_EQ(cell(*grid, 1, "Discount %"), u(c.discount));
        }
    }
}

// The parser's own field keeps its meaning: the price's share of the retail price.
TEST_F(ResultRow, DiscountCellOfAParsedPage)
{
    // The full page's share is 75 (7.50 of 10.00), and DiscountCell turns it into 25 off.
    const ProductFieldList page = fullPage();
    ASSERT_EQ(page.value(u("discountPercent")), u("75"));
    EXPECT_EQ(DiscountCell(page), u("25"));
}
