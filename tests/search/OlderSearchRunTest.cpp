/*
 * Tests OlderSearchRun: it reads search-result pages in JSON one after another, loads the item
 * page of each listed product from a FakeSource, and parses it through a callback. It hands found
 * products to a Writer, whose autosave the run calls as it goes. The fixture's constructor
 * registers the item fixture pages, wires the writer and reporter callbacks into plain lists and
 * requests a stop on the shared run control. run() registers the search pages as "search-p1",
 * "search-p2" and so on. The runs that end AllRead show that a stop requested before the run does
 * not end it. A last test checks WriteOlderSearchRow, which turns one search item and its parsed
 * fields into a grid row.
 */
#include "search/OlderSearchRun.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "base/web/LinkHelpers.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "search/OlderSearchRow.h"
#include "search/ProductPageParser.h"
#include "search/SearchRowWriter.h"
#include "support/FakePageSource.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"

#include <gtest/gtest.h>

namespace {
// kRemoved gets a not-found page and kUnknown gets no page of its own. kNotReady's pages are set
// by the tests that use it.
const QString kMain = QStringLiteral("1005006123456789");
const QString kNoReviews = QStringLiteral("1005006123456790");
const QString kRemoved = QStringLiteral("1005006123456798");
const QString kNotReady = QStringLiteral("1005006123456794");
const QString kUnknown = QStringLiteral("1005006000000001");

// Wraps searchPageJson with a default total of "1234". Callers pass "0" to describe a page with no
// results.
QString searchJson(const QStringList& ids, const QString& total = QStringLiteral("1234"))
{
    return searchPageJson(ids, total);
}

class OlderSearchRunTest : public ::testing::Test {
protected:
    OlderSearchRunTest()
    {
        FillDefaultTables();
        Hosts::set(Hosts::Desktop, QStringLiteral("http://127.0.0.1:9"));
        // The stop is requested before any run, so a run must not stop on a flag that was set
        // before it started.
        testRunControl().requestStop();
        source.otherPage.html = marketplaceFixture(QStringLiteral("item/not-found-sorry.html"));
        item(kMain, QStringLiteral("item/full-variations-video.html"));
        item(kNoReviews, QStringLiteral("item/no-reviews-free-shipping.html"));
        item(kRemoved, QStringLiteral("item/not-found-desc.html"));
        // Each written row adds its SearchPageItem and title. Each autosave adds the number of
        // rows written so far and returns an empty string.
        writer.writeRow = [this](const SearchPageItem& item, const ProductFieldList& fields) {
            rows << item;
            titles << fields.value(QStringLiteral("title"));
        };
        writer.autosave = [this] {
            saves << int(rows.size());
            return QString();
        };
        reporter.status = [this](const QString& t) { status << t; };
        reporter.info = [this](const QString& t) { infos << t; };
    }
    ~OlderSearchRunTest() override
    {
        // Restores the global hosts and clears the stop flag, so later tests do not inherit this
        // test's state.
        Hosts::resetDefaults();
        testRunControl().clearStop();
    }

    void item(const QString& id, const QString& fixture)
    {
        // Item pages use the second member of FakeSource::Page, while search pages in run() use
        // the first member.
        source.setPage(DesktopItemLink(id), FakeSource::Page{QString(), marketplaceFixture(fixture)});
    }

    // Registers one address for each search page, passes the set of present ids and the autosave
    // flag, and parses each item page with ParseProductPage. Any product in reviewsUnread gets an
    // empty review answer, the form of a failed request.
    OlderSearchRun::Result run(const QStringList& pages, const QSet<QString>& present = {},
                               bool autosave = true)
    {
        OlderSearchRun::Setup setup;
        for (int i = 0; i < pages.size(); ++i) {
            const QString address = QStringLiteral("search-p%1").arg(i + 1);
            setup.addresses << address;
            source.setPage(address, FakeSource::Page{pages.at(i), QString()});
        }
        setup.searchPhrase = QStringLiteral("phone case");
        setup.category = QStringLiteral("All");
        setup.shipFrom = QStringLiteral("China");
        setup.presentIds = present;
        setup.autosave = autosave;
        OlderSearchRun r(
            testRunControl(), source,
            [this](const QString& page, const QString& orders) {
                // Records the orders text the run passes for each product, so a test can check it
                // arrives unformatted.
                orderArgs << orders;
                const QString answer =
                    reviewsUnread.contains(ParseProductId(page)) ? QString() : kReviewAnswer;
                return ParseProductPage(page, answer, QStringLiteral("100"), orders);
            },
            writer, reporter);
        const OlderSearchRun::Result result = r.run(setup);
        // Checked after every run that goes through this helper: the running flag is clear again.
        EXPECT_FALSE(testRunControl().running());
        return result;
    }

    QStringList rowIds() const
    {
        QStringList ids;
        for (const SearchPageItem& i : rows)
            ids << i.productId;
        return ids;
    }

    FakeSource source;
    OlderSearchRun::Writer writer;
    RunReporter reporter;
    QList<SearchPageItem> rows;
    QStringList titles;
    QList<int> saves;
    QStringList status;
    QStringList infos;
    QStringList orderArgs;
    // Products whose review request fails; the others get kReviewAnswer.
    QStringList reviewsUnread;
    inline static const QString kReviewAnswer =
        QStringLiteral(R"({"data":{"productEvaluationStatistic":{"evarageStar":4.8,"totalNum":12}}})");
};

// kNotReady's first read has no title and its second is a full page, so the run reads it again
// until it is ready.
TEST_F(OlderSearchRunTest, LoadsEveryItemPageAndWritesTheFoundNewOnes)
{
    // The not-ready page has no title at the first read, its full page at the second.
    source.setPages(DesktopItemLink(kNotReady),
                    {FakeSource::Page{QString(), marketplaceFixture(QStringLiteral("item/no-markers.html"))},
                     FakeSource::Page{QString(), marketplaceFixture(
                                                     QStringLiteral("item/no-reviews-free-shipping.html"))}});
    // Six listings: kMain twice, then kRemoved, kUnknown, kNoReviews and kNotReady. The second
    // search page is empty and has a total of 0.
    const OlderSearchRun::Result result =
        run({searchJson({kMain, kRemoved, kUnknown, kMain, kNoReviews, kNotReady}),
             searchJson({}, QStringLiteral("0"))});
    EXPECT_EQ(result.end, OlderSearchRun::End::AllRead);
    // Removed and unknown products give no row; the second listing of a product is read, then dropped.
    EXPECT_EQ(rowIds(), (QStringList{kMain, kNoReviews, kNotReady}));
    // Six reads: every listing is read, including the duplicate and both products that give no
    // row.
    EXPECT_EQ(result.itemPagesRead, 6);
    // One save after each of the six listings. The value is the number of rows written at that
    // point: kMain makes 1, the next three add nothing, then kNoReviews makes 2 and kNotReady
    // makes 3.
    EXPECT_EQ(saves, (QList<int>{1, 1, 1, 1, 2, 3})); // after every product, found or not
    EXPECT_EQ(titles.first(), QStringLiteral("Phone Case for iPhone 15"));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().searchPhrase, QStringLiteral("phone case"));
    EXPECT_EQ(rows.first().shipFromCountry, QStringLiteral("China"));
    // Unlike MoreDataRun, the orders text arrives as the plain "12345".
    EXPECT_EQ(orderArgs.first(), QStringLiteral("12345"));
    // Only two statuses for a run without problems: "Extracting data" at the start and "done" at
    // the end.
    EXPECT_EQ(status, (QStringList{QStringLiteral("Extracting data"), QStringLiteral("done")}));
    EXPECT_TRUE(infos.isEmpty());
}

TEST_F(OlderSearchRunTest, PagesGivenUpOnAndReviewsNotReadAreSaidOnceInTheEndStatus)
{
    // Search page 2 of 3 and one product page never load in time; one product's reviews fail.
    source.timedOut = {QStringLiteral("search-p2"), DesktopItemLink(kNoReviews)};
    reviewsUnread = {kMain};
    source.setPage(DesktopItemLink(kNotReady),
                   FakeSource::Page{
                       QString(), marketplaceFixture(QStringLiteral("item/no-reviews-free-shipping.html"))});
    const OlderSearchRun::Result result =
        run({searchJson({kMain, kNoReviews}), searchJson({kUnknown}), searchJson({kNotReady})}, {}, false);
    EXPECT_EQ(result.end, OlderSearchRun::End::AllRead);
    EXPECT_EQ(result.searchPagesTimedOut, 1);
    EXPECT_EQ(result.itemPagesTimedOut, 1);
    EXPECT_EQ(rowIds(), (QStringList{kMain, kNotReady}));
    EXPECT_EQ(status.last(), QStringLiteral("1 of 3 search pages did not answer within the time-out; 1 of 3 "
                                            "product pages did not answer within the time-out; Reviews could "
                                            "not be read for 1 of 2 products"))
        << status.last().toStdString();
    EXPECT_TRUE(infos.isEmpty());
}

TEST_F(OlderSearchRunTest, NoResultsOnTheFirstPage)
{
    // A first page with no ids and a total of 0 ends the run as NoProducts. The reason goes to
    // info, the stop stays requested and nothing is written.
    const OlderSearchRun::Result result = run({searchJson({}, QStringLiteral("0"))});
    EXPECT_EQ(result.end, OlderSearchRun::End::NoProducts);
    EXPECT_EQ(infos, QStringList{QStringLiteral(
                         "No products were returned from AliExpress, try a different search")});
    EXPECT_TRUE(testRunControl().stopRequested());
    EXPECT_TRUE(rows.isEmpty());
}

// kNotReady's page never gets a title. The parse callback counts the not-ready parses of the page
// now loading. On the fifth it requests a stop and records source.polls at that moment.
TEST_F(OlderSearchRunTest, AnItemPageThatNeverGetsReadyPollsUntilAbort)
{
    source.setPage(DesktopItemLink(kNotReady),
                   FakeSource::Page{QString(), marketplaceFixture(QStringLiteral("item/no-markers.html"))});
    int notReadyPolls = 0;
    // Every load resets the count, so the five parses all belong to one page.
    source.onLoad = [&](const QString&) { notReadyPolls = 0; };
    int pollsAtAbort = 0;
    OlderSearchRun::Setup setup;
    setup.addresses = {QStringLiteral("search-p1")};
    source.setPage(setup.addresses.first(),
                   FakeSource::Page{searchJson({kMain, kNotReady, kNoReviews}), QString()});
    OlderSearchRun r(
        testRunControl(), source,
        [&](const QString& page, const QString& orders) {
            ProductFieldList fields = ParseProductPage(page, QString(), QStringLiteral("100"), orders);
            if (fields.value(QStringLiteral("title")) == notGivenText && ++notReadyPolls == 5) {
                testRunControl().requestStop(); // the user gives up on the page
                pollsAtAbort = source.polls;
            }
            return fields;
        },
        writer, reporter);
    const OlderSearchRun::Result result = r.run(setup);
    // The run ends Aborted with only kMain written, because kNoReviews comes after the page that
    // never got ready. It still reports "done" and clears the running flag.
    EXPECT_EQ(result.end, OlderSearchRun::End::Aborted);
    EXPECT_EQ(rowIds(), QStringList{kMain});
    // Equal counts mean the run polled no more after the stop was requested.
    EXPECT_EQ(source.polls, pollsAtAbort); // no poll after the abort
    EXPECT_EQ(status.last(), QStringLiteral("done"));
    EXPECT_FALSE(testRunControl().running());
}

// Writes the same item twice, the first time with an affiliate prefix and the second without, into
// a real grid set up with the KSGrid layout. The test then checks the cells of row 1 and the
// differences in row 2.
TEST(OlderSearchRow, CellsFromTheSearchPageAndTheProductPage)
{
    FillDefaultTables();
    // The product link in the payload and in the Product ID anchor is built on this Desktop host.
    // The host is reset at the end of the test.
    Hosts::set(Hosts::Desktop, QStringLiteral("https://www.aliexpress.com"));
    GridModel grid;
    grid.setName(QStringLiteral("KSGrid"));
    DoSetGrid(grid, GridLayoutItems(QStringLiteral("KSGrid")));

    SearchPageItem item;
    item.productId = kMain;
    item.imageUrl = QStringLiteral("//img.example/a.jpg");
    item.images = {QStringLiteral("//img.example/a.jpg"), QStringLiteral("//img.example/b.jpg")};
    item.storeId = QStringLiteral("77");
    item.storeName = QStringLiteral("Listed Shop");
    item.orders = QStringLiteral("12345");
    item.topSelling7Days = true;
    item.searchPhrase = QStringLiteral(" phone case ");
    item.category = QStringLiteral("All");
    item.shipFromCountry = QStringLiteral("China");
    const ProductFieldList fields =
        ParseProductPage(marketplaceFixture(QStringLiteral("item/full-variations-video.html")), QString(),
                         QStringLiteral("100"), item.orders);

    WriteOlderSearchRow(grid, item, fields, QStringLiteral("https://aff.example/?u="));
    WriteOlderSearchRow(grid, item, fields, QString());
    ASSERT_EQ(grid.rowCount(), 3);
    auto cell = [&grid](const char* title, int row = 1) {
        return grid.cell(GetColIndex(grid, QLatin1String(title)), row);
    };
    const QString link = QStringLiteral("https://www.aliexpress.com/item/1005006123456789.html");
    // Cell 0 holds the payload. The image address, which starts with "//", gains "https:" there.
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("<Z>pImage:https://img.example/a.jpg|pLink:") + link +
                                   QStringLiteral("|pId:1005006123456789|</Z>"));
    EXPECT_TRUE(grid.hasCheckBox(1));
    EXPECT_FALSE(grid.checkBoxState(1));
    // The search phrase is trimmed. The orders text "12345" is grouped as "12,345", and only the
    // 7-day top-selling flag is set, so "Top Selling" reads NO.
    EXPECT_EQ(cell("Search Phrase"), QStringLiteral("phone case"));
    EXPECT_EQ(cell("Category"), QStringLiteral("All"));
    EXPECT_EQ(cell("Ship From Country"), QStringLiteral("China"));
    EXPECT_EQ(cell("Ship To Country"), QString());
    EXPECT_EQ(cell("Orders"), QStringLiteral("12,345"));
    EXPECT_EQ(cell("Top Selling"), QStringLiteral("NO"));
    EXPECT_EQ(cell("Top Selling 7 Days"), QStringLiteral("YES"));
    EXPECT_EQ(cell("Store"), StoreAnchor(QStringLiteral("77"), QStringLiteral("Listed Shop")));
    EXPECT_EQ(cell("Title"), QStringLiteral("Phone Case for iPhone 15"));
    EXPECT_EQ(cell("Price"), QStringLiteral("US $7.50"));
    // The price is 75 % of the retail price (7.50 of 10.00), so the cell shows the 25 % taken off.
    EXPECT_EQ(cell("Discount %"), QStringLiteral("25")); // off the retail price of US $10.00
    EXPECT_EQ(cell("Brand Name"), QStringLiteral("ACME"));
    EXPECT_EQ(cell("Video"), QStringLiteral("YES"));
    EXPECT_EQ(cell("Keywords"), QStringLiteral("phone case,case,a,men's case"));
    EXPECT_EQ(cell("Product ID"), ProductIdAnchor(link, kMain, QStringLiteral("https://aff.example/?u=")));
    // Without an affiliate prefix, the anchor is built from the link and the id alone.
    EXPECT_EQ(cell("Product ID", 2), ProductIdAnchor(link, kMain));
    EXPECT_EQ(PayloadValue(grid.cell(0, 2), kPayloadAllImages), QString());
    Hosts::resetDefaults();
}
} // namespace
