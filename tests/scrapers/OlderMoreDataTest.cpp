/*
 * Tests the older product-page readers and the two grid runs that fill result grids from them.
 * makeGrid builds a GridModel whose row 0 holds column titles and whose column 0 holds a per-row
 * payload naming the item link. FakeRun replaces page loading, the wish-count fetch and autosave
 * through OlderRunSeams, and records status and warning texts through RunReporter. The tests cover
 * each reader on a fixture and on a bare page, the ALL, SELECTED and NOT-EXTRACTED modes, stopping
 * mid-run, the best-seller columns, and rows whose page gives nothing.
 */
#include "scrapers/OlderMoreData.h"

#include "base/desktop/RunReporter.h"
#include "base/settings/Globals.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"

#include <gtest/gtest.h>

namespace {

// Every grid row links to this item, and FakeRun's loadPage checks that the run asks for exactly
// this link.
const QString kLink = QStringLiteral("https://www.aliexpress.com/item/1005001.html");

QString olderPage()
{
    return scraperFixture("older-item.html");
}

// A result grid of the given name and titles with `rows` rows linking to the item page.
std::unique_ptr<GridModel> makeGrid(const char* name, const QStringList& titles, int rows,
                                    const QString& cellText)
{
    auto grid = std::make_unique<GridModel>(1, 0);
    grid->setName(QString::fromLatin1(name));
    // There is one column more than the titles and one row more than the rows: column 0 holds the
    // payload and row 0 holds the titles.
    grid->setColumnCount(int(titles.size()) + 1);
    grid->setRowCount(rows + 1);
    for (int c = 0; c < titles.size(); ++c)
        grid->setCell(c + 1, 0, titles.at(c));
    for (int r = 1; r <= rows; ++r) {
        // The payload is a chain of "key:value|" pairs closed by "</Z>". AppendAllImages places
        // new pairs before that closing mark.
        grid->setCell(0, r,
                      QStringLiteral("pLink:") + kLink +
                          QStringLiteral("|pStoreLink:https://www.aliexpress.com/store/123|</Z>"));
        for (int c = 1; c <= titles.size(); ++c)
            grid->setCell(c, r, cellText);
    }
    return grid;
}

// The search starts at column 1 to skip the payload. A title that matches no column returns "<no
// column>", so the comparison fails visibly instead of reading some other column.
QString cellOf(const GridModel& grid, const char* title, int row)
{
    for (int c = 1; c < grid.columnCount(); ++c)
        if (grid.cell(c, 0) == QString::fromLatin1(title))
            return grid.cell(c, row);
    return QStringLiteral("<no column>");
}

// One object per test holds what the runs report and what the seams return. Tests change page,
// wishAnswer or duringFetch between runs or during a run.
struct FakeRun {
    QStringList statuses;
    QStringList warnings;
    QStringList wishRequests;
    int autosaves = 0;
    // Every load returns this page unless a test changes it, so all rows see the same fixture by
    // default.
    QString page = olderPage();
    QString wishAnswer = u8(R"({"count":12})");
    // Called inside loadPage before the page is returned. A test can use it to stop the run at a
    // given row or to give each row its own page.
    std::function<void()> duringFetch;

    RunReporter reporter()
    {
        RunReporter r;
        r.status = [this](const QString& t) { statuses.append(t); };
        r.warning = [this](const QString& t) { warnings.append(t); };
        return r;
    }
    OlderRunSeams seams()
    {
        OlderRunSeams s;
        s.loadPage = [this](const QString& link, QString&) {
            EXPECT_EQ(link, kLink);
            if (duringFetch)
                duringFetch();
            return page;
        };
        // Each wish-count address is recorded, so tests can count requests and check how the
        // address is built. The answer is always wishAnswer.
        s.fetch = [this](const QString& url) {
            wishRequests.append(url);
            return wishAnswer;
        };
        // Autosave is only counted here, which lets tests check that it happens once per processed
        // row.
        s.autosave = [this](GridModel&) { ++autosaves; };
        return s;
    }
};

} // namespace

TEST(OlderMoreDataTest, PageReaders)
{
    const QString page = olderPage();
    EXPECT_EQ(OlderReviewCount(page), u8("123"));
    EXPECT_EQ(OlderStoreAge(page), u8("5"));
    EXPECT_EQ(OlderStock(page), u8("99"));
    EXPECT_EQ(OlderProductId(page), u8("1005001"));
    EXPECT_EQ(OlderImageList(page), u8("https://ae01.alicdn.com/kf/a.jpg,https://ae01.alicdn.com/kf/b.jpg,"));
    EXPECT_EQ(OlderTitle(page), u8("Red & \"Fast\" Shoes"));
    EXPECT_TRUE(OlderTopRatedSeller(page));
    EXPECT_TRUE(OlderHasVideo(page));
    // The label passed in includes its colon, and the value is the text after it.
    EXPECT_EQ(OlderPackageValue(page, u8("package weight:")), u8("0.5kg"));
    EXPECT_EQ(OlderPackageValue(page, u8("package size:")), u8("10cm x 5cm x 3cm"));
    EXPECT_EQ(OlderKeywords(page), u8("shoes, red shoes"));
    EXPECT_EQ(OlderBrandName(page), u8("ACME"));
    EXPECT_EQ(OlderStoreAnchor(page, u8("")),
              u8("<a href=\"https://www.aliexpress.com/store/123\">Best Store </a>"));
    // With a prefix, the store address is percent-encoded and added after it. With an empty prefix
    // the address is used as it stands.
    EXPECT_EQ(OlderStoreAnchor(page, u8("https://aff.example/?u=")),
              u8("<a href=\"https://aff.example/?u=https%3A%2F%2Fwww.aliexpress.com%2Fstore%2F123\">Best "
                 "Store </a>"));

    // a page without the markers: every reader gives nothing, the product id included
    const QString bare = u8(R"(<html><a title="first" href="second">x</a></html>)");
    // The bare page has quoted attribute values, so a reader that just took any quoted text would
    // fail here.
    for (const QString& value :
         {OlderReviewCount(bare), OlderStoreAge(bare), OlderStock(bare), OlderProductId(bare),
          OlderImageList(bare), OlderTitle(bare), OlderPackageValue(bare, u8("package weight:")),
          OlderKeywords(bare), OlderBrandName(bare)})
        EXPECT_EQ(value, u8(""));
    EXPECT_EQ(OlderStoreAnchor(u8(""), u8("")), u8("")); // no store link: no anchor

    // The wish count is everything after "count": up to the closing brace, so "12, 3" comes back
    // whole. Text without the marker gives "".
    EXPECT_EQ(WishCountOf(u8(R"({"count":12})")), u8("12"));
    EXPECT_EQ(WishCountOf(u8(R"({"count":12, 3})")), u8("12, 3"));
    EXPECT_EQ(WishCountOf(u8("error")), u8(""));
    // "feedback-score/" is put after the store path and ".html" is added. An upper-case "STORE"
    // becomes "store", while an existing ".HTML" ending is kept as written.
    EXPECT_EQ(OlderFeedbackAnchor(u8("//www.x.com/store/123")),
              u8("<a href=\"//www.x.com/store/feedback-score/123.html\">feedback</a>"));
    EXPECT_EQ(OlderFeedbackAnchor(u8("//www.x.com/STORE/123.HTML")),
              u8("<a href=\"//www.x.com/store/feedback-score/123.HTML\">feedback</a>"));
    // Each call adds its own pAllImages pair before "</Z>" and never replaces an earlier one.
    EXPECT_EQ(AppendAllImages(AppendAllImages(u8("pLink:x|</Z>"), u8("a,")), u8("b,")),
              u8("pLink:x|pAllImages:a,|pAllImages:b,|</Z>"));
}

TEST(OlderMoreDataTest, AllRowsOfACurrentLayout)
{
    auto grid = makeGrid("DataGrid", {u8("Title"), u8("Stock"), u8("Reviews")}, 10, u8("old"));
    FakeRun run;
    // ALL mode loads every row. The status count reads "of 11" for ten rows, because the total is
    // the grid's row count including the title row.
    GetMoreDataRun(*grid, u8("ALL"), testRunControl(), run.reporter(), run.seams());
    EXPECT_EQ(run.statuses.first(), u8("Extracting data"));
    EXPECT_EQ(run.statuses.at(1), u8("Processing 1 of 11"));
    EXPECT_EQ(run.statuses.at(10), u8("Processing 10 of 11"));
    EXPECT_EQ(run.statuses.last(), u8("done"));
    EXPECT_EQ(run.autosaves, 10);
    EXPECT_EQ(run.wishRequests.size(), 10);
    // The wish-count address is the Login host's path with the product id read from the page.
    EXPECT_EQ(run.wishRequests.first(),
              Hosts::value(Hosts::Login) +
                  u8("/wishlist/wishlist_item_count.htm?itemtype=product&itemid=1005001"));
    for (int r = 1; r <= 10; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cellOf(*grid, "Title", r), u8("Red & \"Fast\" Shoes"));
        EXPECT_EQ(cellOf(*grid, "Stock", r), u8("99"));
        EXPECT_EQ(cellOf(*grid, "Reviews", r), u8("123"));
        EXPECT_TRUE(grid->cell(0, r).endsWith(
            u8("pAllImages:https://ae01.alicdn.com/kf/a.jpg,https://ae01.alicdn.com/kf/b.jpg,|</Z>")));
    }
    // When it finishes, the run leaves the shared run control in the not-running state.
    EXPECT_FALSE(testRunControl().running());

    // a second run adds a second pair; a page without a product id asks for no wish count
    run.page = u8(R"(<h1 class="product-name">Plain Mug</h1><p>"first" and "second"</p>)");
    run.wishRequests.clear();
    GetMoreDataRun(*grid, u8("ALL"), testRunControl(), run.reporter(), run.seams());
    EXPECT_TRUE(run.wishRequests.isEmpty());
    // The second run adds a second pAllImages pair to the same payload.
    EXPECT_EQ(grid->cell(0, 1).count(u8("pAllImages:")), 2);
    EXPECT_EQ(cellOf(*grid, "Stock", 1), notFoundText);
    EXPECT_EQ(cellOf(*grid, "Title", 1), u8("Plain Mug"));
}

TEST(OlderMoreDataTest, OlderLayoutNotExtractedRowsOfTheKeywordGrid)
{
    const QStringList titles = {u8("Title"),  u8("Store Age (years)"), u8("Stock"),
                                u8("Wishes"), u8("Top Brand"),         u8("Store Feedback Link")};
    // NOT-EXTRACTED mode only fills rows whose cells still hold notExtractedText. Row 2 is filled
    // with other text, so only row 1 is loaded and saved.
    auto grid = makeGrid("KSGrid", titles, 2, notExtractedText);
    for (int c = 1; c <= titles.size(); ++c)
        grid->setCell(c, 2, u8("done before"));
    FakeRun run;
    run.wishAnswer = u8(R"({"count":12, 3})");
    // Wishes keeps the whole "12, 3" answer. Top Brand and the feedback link come from the fixture
    // page and the payload's store link.
    GetMoreDataRun(*grid, u8("NOT-EXTRACTED"), testRunControl(), run.reporter(), run.seams());
    EXPECT_EQ(cellOf(*grid, "Store Age (years)", 1), u8("5"));
    EXPECT_EQ(cellOf(*grid, "Wishes", 1), u8("12, 3"));
    EXPECT_EQ(cellOf(*grid, "Top Brand", 1), u8("YES"));
    EXPECT_EQ(cellOf(*grid, "Store Feedback Link", 1),
              u8("<a href=\"https://www.aliexpress.com/store/feedback-score/123.html\">feedback</a>"));
    EXPECT_EQ(cellOf(*grid, "Stock", 2), u8("done before"));
    EXPECT_EQ(run.autosaves, 1);
    // A skipped row still gets its "Processing" status, so the statuses follow every row, not only
    // the processed ones.
    EXPECT_EQ(run.statuses.at(2), u8("Processing 2 of 3"));
}

TEST(OlderMoreDataTest, SelectionWarningsAndAbort)
{
    auto grid = makeGrid("DataGrid", {u8("Title"), u8("Stock"), u8("Reviews")}, 3, notExtractedText);
    FakeRun run;
    // SELECTED with no rows selected only warns and ends with "done"; no page is loaded.
    GetMoreDataRun(*grid, u8("SELECTED"), testRunControl(), run.reporter(), run.seams());
    EXPECT_EQ(run.warnings,
              QStringList{u8("No items are selected. You must left-click and select items you want to "
                             "extract more data for.")});
    EXPECT_EQ(run.statuses.last(), u8("done"));

    // Abort during the second row's fetch: the first row keeps its values, the second is put back
    grid->selectRows(1, 3);
    int fetches = 0;
    // The stop is requested inside the second load, so the third row is never fetched and the
    // second row keeps its earlier values.
    run.duringFetch = [&] {
        if (++fetches == 2)
            testRunControl().requestStop();
    };
    GetMoreDataRun(*grid, u8("SELECTED"), testRunControl(), run.reporter(), run.seams());
    EXPECT_EQ(cellOf(*grid, "Stock", 1), u8("99"));
    EXPECT_EQ(cellOf(*grid, "Stock", 2), notExtractedText);
    EXPECT_EQ(cellOf(*grid, "Reviews", 2), notExtractedText);
    EXPECT_EQ(cellOf(*grid, "Stock", 3), notExtractedText);
    EXPECT_EQ(fetches, 2);
    // testRunControl is shared across tests, so the stop must be cleared or later runs would end
    // at once.
    testRunControl().clearStop();

    // A grid whose one row and one title are blank gives the "empty" warning instead of a run.
    auto empty = makeGrid("DataGrid", {u8("")}, 1, u8(""));
    run.warnings.clear();
    GetMoreDataRun(*empty, u8("ALL"), testRunControl(), run.reporter(), run.seams());
    EXPECT_EQ(run.warnings, QStringList{u8("The data grid is empty")});
}

TEST(OlderMoreDataTest, BestSellerDetailsGoIntoTheGridGiven)
{
    const QStringList titles = {u8("Title"),
                                u8("Price"),
                                u8("Orders"),
                                u8("Store"),
                                u8("Store Age (years)"),
                                u8("Stock"),
                                u8("Wishes"),
                                u8("Reviews"),
                                u8("Top Brand"),
                                u8("Cashback"),
                                u8("Est. Sales Month"),
                                u8("Est. Revenue Month"),
                                u8("Weight"),
                                u8("Size"),
                                u8("Keywords"),
                                u8("Variations"),
                                u8("Video"),
                                u8("Brand Name")};
    auto grid = makeGrid("KSGrid", titles, 3, notExtractedText);
    // Rows 1 and 3 are ticked and row 2 is not. For this run, SELECTED follows the check boxes.
    for (int r = 1; r <= 3; ++r)
        grid->addCheckBox(r, r != 2);
    // Row 1 gets a price of "US $10.00" and orders of "1,200", from which the cashback and monthly
    // estimates below are derived. Row 3's price is notFoundText, so its cashback and revenue come
    // out as "0.00".
    grid->setCell(2, 1, u8("US $10.00"));
    grid->setCell(3, 1, u8("1,200"));
    grid->setCell(2, 3, notFoundText);
    FakeRun run;
    run.wishAnswer = u8(R"({"count":12, 3})");
    GetMoreDataBestSellersRun(*grid, u8("SELECTED"), testRunControl(), run.reporter(), run.seams());
    // The status counts of 2 are ticked rows while the first number is the row number, so the last
    // status reads "3 of 2".
    EXPECT_EQ(run.statuses.at(1), u8("Processing 1 of 2"));
    EXPECT_EQ(run.statuses.at(3), u8("Processing 3 of 2"));
    EXPECT_EQ(run.autosaves, 2);
    const struct {
        const char* title;
        const char* value;
    } row1[] = {{"Title", "Red & \"Fast\" Shoes"},
                {"Wishes", "12"},
                {"Reviews", "123"},
                {"Top Brand", "YES"},
                {"Cashback", "0.80"},
                {"Est. Sales Month", "200.00"},
                {"Est. Revenue Month", "2000.00"},
                {"Weight", "0.5kg"},
                {"Size", "10cm x 5cm x 3cm"},
                {"Video", "YES"},
                {"Brand Name", "ACME"},
                {"Store", "<a href=\"https://www.aliexpress.com/store/123\">Best Store </a>"}};
    for (const auto& c : row1) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(cellOf(*grid, c.title, 1), u8(c.value));
    }
    EXPECT_EQ(cellOf(*grid, "Stock", 2), notExtractedText); // not ticked
    EXPECT_EQ(cellOf(*grid, "Cashback", 3), u8("0.00"));
    EXPECT_EQ(cellOf(*grid, "Est. Revenue Month", 3), u8("0.00"));

    // a page without package details: placeholders, not text from elsewhere on the page
    run.page = u8(R"(<h1 class="product-name">Plain Mug</h1><div>a</div><span>b</span>)");
    GetMoreDataBestSellersRun(*grid, u8("ALL"), testRunControl(), run.reporter(), run.seams());
    EXPECT_EQ(cellOf(*grid, "Weight", 1), nothingText);
    EXPECT_EQ(cellOf(*grid, "Variations", 1), u8("1"));
    EXPECT_EQ(cellOf(*grid, "Video", 1), u8("NO"));
}

// A page that did not load leaves its row as it was and is said in the end status; a loaded page
// without a title or store leaves those cells. Both older runs.
TEST(OlderMoreDataTest, EmptyValuesLeaveTheirCells)
{
    using OlderRun =
        void (*)(GridModel&, const QString&, RunControl&, const RunReporter&, const OlderRunSeams&);
    // Both run functions share one signature, so each is driven through the same table and must
    // meet the same rules.
    const struct {
        const char* name;
        OlderRun run;
    } runs[] = {{"GetMoreDataRun", &GetMoreDataRun},
                {"GetMoreDataBestSellersRun", &GetMoreDataBestSellersRun}};
    // Every row starts with this store anchor, the title "Mug" and "7" in the other cells, so any
    // change the run makes shows.
    const QString store = u8("<a href=\"https://www.aliexpress.com/store/912\">Mug World</a>");
    // The n-th load returns rows[n].page, because duringFetch swaps the page just before loadPage
    // returns it.
    const struct {
        const char* what;
        QString page;
        const char* title;
        const char* stock;
    } rows[] = {
        {"page fails", QString(), "Mug", "7"},
        {"no title or store", u8(R"(<script>window.runParams.productId="1005002";</script><div>a</div>)"),
         "Mug", "not-found"},
        {"page OK", olderPage(), "Red & \"Fast\" Shoes", "99"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        auto grid = makeGrid("DataGrid", {u8("Title"), u8("Store"), u8("Stock"), u8("Reviews")}, 3, u8("7"));
        for (int row = 1; row <= 3; ++row) {
            grid->setCell(1, row, u8("Mug"));
            grid->setCell(2, row, store);
        }
        const QString payload = grid->cell(0, 1);
        FakeRun run;
        int fetches = 0;
        run.duringFetch = [&] { run.page = rows[fetches++].page; };
        r.run(*grid, u8("ALL"), testRunControl(), run.reporter(), run.seams());
        ASSERT_EQ(fetches, 3);
        for (int row = 1; row <= 3; ++row) {
            const auto& c = rows[row - 1];
            SCOPED_TRACE(c.what);
            EXPECT_EQ(cellOf(*grid, "Title", row), u8(c.title));
            // Only the best-seller run rewrites Store from a loaded page. The other run keeps the
            // given anchor on every row.
            EXPECT_EQ(cellOf(*grid, "Store", row),
                      row == 3 && r.run == &GetMoreDataBestSellersRun
                          ? u8("<a href=\"https://www.aliexpress.com/store/123\">Best Store </a>")
                          : store);
            EXPECT_EQ(cellOf(*grid, "Stock", row), u8(c.stock));
            EXPECT_EQ(cellOf(*grid, "Reviews", row), row == 1   ? u8("7")
                                                     : row == 2 ? notFoundText
                                                                : u8("123"));
        }
        // The row whose page failed keeps its payload unchanged, without even a pAllImages pair.
        EXPECT_EQ(grid->cell(0, 1), payload);
        EXPECT_EQ(run.autosaves, 3);
        // The final status counts the rows whose page came back empty.
        EXPECT_EQ(run.statuses.last(),
                  u8("done: 1 of 3 product pages gave no product (an empty answer or none)"));
    }
}
