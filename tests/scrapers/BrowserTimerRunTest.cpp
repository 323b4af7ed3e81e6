/*
 * Tests the browser-timer scraper's helpers and its grid run: freight options read from JSON,
 * per-row costs from price, ePacket rate and mark-up, country names, and GetMoreDataBrowserRun
 * filling a GridModel. Row 0 of each grid holds the column titles from column 1 on, and column 0
 * holds each row's Z-tagged payload. BrowserRunSeams replaces the page load, the freight fetch and
 * the mark-up text with lambdas. The runs therefore read fixtures instead of the network, and the
 * tests record which links and freight addresses were asked for.
 */
#include "scrapers/BrowserTimerRun.h"
#include "scrapers/FreightScrapers.h"

#include "base/desktop/RunReporter.h"
#include "base/settings/Globals.h"
#include "platform/core/GridModel.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"

#include <gtest/gtest.h>

TEST(BrowserTimerRunTest, FreightOptions)
{
    const FreightOptions f = ReadFreightOptions(scraperFixture("freight-options.json"));
    EXPECT_EQ(f.freeProvider, u8("Cainiao"));
    EXPECT_EQ(f.freeDelivery, u8("30"));
    EXPECT_EQ(f.epacket, u8("YES"));
    EXPECT_EQ(f.epacketRate, u8("2.50"));
    EXPECT_EQ(f.epacketDelivery, u8("15"));

    // two free options: the second wins; no ePacket option: placeholders
    const FreightOptions two = ReadFreightOptions(
        u8(R"({"freight":[{"commitDay":"1","price":"0","companyDisplayName":"A","time":"10-20"},)"
           R"({"commitDay":"2","price":"0.00","companyDisplayName":"B","time":"20-31"}]})"));
    // The expected 26 fits the midpoint of B's "20-31" window, 25.5, rounded up.
    EXPECT_EQ(two.freeProvider, u8("B"));
    EXPECT_EQ(two.freeDelivery, u8("26"));
    EXPECT_EQ(two.epacket, u8("NO"));
    EXPECT_EQ(two.epacketRate, nothingText);
    EXPECT_EQ(two.epacketDelivery, nothingText);

    // Empty input yields the placeholder for the provider and NO for ePacket, not empty strings.
    const FreightOptions none = ReadFreightOptions(u8(""));
    EXPECT_EQ(none.freeProvider, nothingText);
    EXPECT_EQ(none.epacket, u8("NO"));
}

// Both freight readers give the one options type, so a change to it reaches both; a unit that
// sees both readers compiles only while there is one definition.
TEST(BrowserTimerRunTest, BothFreightReadersShareTheirOptions)
{
    static_assert(
        std::is_same_v<decltype(ReadFreightOptions(QString())), decltype(readFreightOptions(QString()))>);
    const FreightOptions fromTimer = ReadFreightOptions(scraperFixture("freight-options.json"));
    const FreightOptions fromScraper = readFreightOptions(scraperFixture("freight.json"));
    for (const FreightOptions* o : {&fromTimer, &fromScraper}) {
        EXPECT_FALSE(o->freeProvider.isEmpty());
        EXPECT_TRUE(o->epacket == u8("YES") || o->epacket == u8("NO"));
    }
    // The scraper-side rate must give the same price with shipping through RowCostsFor as through
    // priceWithShipping.
    EXPECT_EQ(RowCostsFor(u8("US $1.00"), fromScraper.epacketRate, u8("100")).priceAndEpacket,
              priceWithShipping(u8("US $1.00"), fromScraper.epacketRate));
}

TEST(BrowserTimerRunTest, CostsAndShipFrom)
{
    // First case: 10.00 + 2.50 = 12.50; a mark-up of 50 gives a retail price of 12.50 × 1.5 =
    // 18.75 and a profit of 6.25. In the range case, 1.20 is taken from "1.20 - 3.40", so 1.20 +
    // 1.00 = 2.20, and a mark-up of 100 doubles it to 4.40.
    const struct {
        const char* price;
        const char* rate;
        const char* markup;
        const char* sum;
        const char* retail;
        const char* profit;
    } cases[] = {
        {"US $10.00", "2.50", "50", "12.50", "18.75", "6.25"},
        {"US $10.00", "2.50", "abc", "12.50", "25.00", "12.50"}, // a mark-up that is no number counts 100
        {"", "not-given", "100", "0.00", "0.00", "0.00"},
        {"US $1.20 - 3.40", "1.00", "100", "2.20", "4.40", "2.20"}, // a price range from its low end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        const RowCosts costs = RowCostsFor(u8(c.price), u8(c.rate), u8(c.markup));
        EXPECT_EQ(costs.priceAndEpacket, u8(c.sum));
        EXPECT_EQ(costs.retailPrice, u8(c.retail));
        EXPECT_EQ(costs.profit, u8(c.profit));
    }
    // Only the lower-case code maps to a name; the upper-case "CN" comes back unchanged.
    EXPECT_EQ(ShipFromCountryText(u8("cn")), u8("China"));
    EXPECT_EQ(ShipFromCountryText(u8("CN")), u8("CN"));
    EXPECT_EQ(ShipFromCountryText(u8("us")), u8("United States"));
}

TEST(BrowserTimerRunTest, RowsFromTheRecordKeepTheirIds)
{
    GridModel grid(1, 0);
    grid.setName(u8("KSGrid"));
    const QStringList titles = {
        u8("Title"),      u8("Price"),   u8("Ship From Country"), u8("Store Postive Ratings"),
        u8("Product ID"), u8("ePacket"), u8("ePacket Rate"),      u8("Retail Price")};
    // One more column than titles, since column 0 holds the payload and the titles start at column
    // 1.
    grid.setColumnCount(int(titles.size()) + 1);
    grid.setRowCount(3);
    for (int c = 0; c < titles.size(); ++c)
        grid.setCell(c + 1, 0, titles.at(c));
    // Row 1 carries a pId and a video link, with "cn" under Ship From Country and the
    // not-extracted marker under Price.
    grid.setCell(0, 1, u8("<Z>pLink:https://x/item/1.html|pId:1005001|pVideoLink:https://v/1.mp4|</Z>"));
    grid.setCell(3, 1, u8("cn"));
    grid.setCell(2, 1, notExtractedText);
    // Row 2 has no pId in its payload and no not-extracted cell, and its Title must stay "done
    // before".
    grid.setCell(0, 2, u8("<Z>pLink:https://x/item/2.html|</Z>"));
    grid.setCell(1, 2, u8("done before"));
    QStringList loaded;
    QStringList freight;
    BrowserRunSeams seams;
    seams.loadPage = [&](const QString& link) {
        loaded.append(link);
        return scraperFixture("desktop-runparams.html");
    };
    seams.fetch = [&](const QString& url) {
        freight.append(url);
        return scraperFixture("freight-options.json");
    };
    // "abc" is no number, so the mark-up counts as 100, as in CostsAndShipFrom.
    seams.markupText = [] { return u8("abc"); };
    RunReporter reporter;
    GetMoreDataBrowserRun(grid, u8("US"), u8("NOT-EXTRACTED"), testRunControl(), reporter, seams);
    // Only row 1's link is loaded, and exactly one freight request goes out, built from its pId
    // and the "US" country argument.
    EXPECT_EQ(loaded, QStringList{u8("https://x/item/1.html")});
    ASSERT_EQ(freight.size(), 1);
    EXPECT_TRUE(
        freight.first().endsWith(u8("productid=1005001&count=1&currencyCode=USD&sendGoodsCountry=&country=US"
                                    "&province=&city=&abVersion=1")));
    EXPECT_EQ(grid.cell(1, 1), u8("Nice \"Red\" Shoes"));
    // The lower-case "cn" written into row 1 is replaced by its country name.
    EXPECT_EQ(grid.cell(3, 1), u8("China"));
    EXPECT_EQ(grid.cell(4, 1), u8("1,234"));
    EXPECT_EQ(grid.cell(5, 1), u8("<a href=\"https://www.aliexpress.com/item/1005001.html\">1005001</a>"));
    EXPECT_EQ(grid.cell(6, 1), u8("YES"));
    EXPECT_EQ(grid.cell(7, 1), u8("2.50"));
    EXPECT_TRUE(grid.hasCheckBox(1));
    // The rewritten payload puts the page's image first and replaces the link with the item
    // address built from the pId. It keeps pId and pVideoLink at the end.
    const QString payload = grid.cell(0, 1);
    EXPECT_TRUE(payload.startsWith(u8(
        "<Z>pImage:https://ae01.alicdn.com/kf/a.jpg|pLink:https://www.aliexpress.com/item/1005001.html|")));
    EXPECT_TRUE(payload.endsWith(u8("|pId:1005001|pVideoLink:https://v/1.mp4|</Z>")));
    EXPECT_EQ(grid.cell(1, 2), u8("done before"));
}

// A page that names no product, because it did not load or the product is gone, leaves its row
// as it was and is said in the end status; a page that names one is written.
TEST(BrowserTimerRunTest, PageThatNamesNoProductLeavesItsRow)
{
    const struct {
        const char* what;
        QString page;
        bool written;
    } cases[] = {
        {"page fails", QString(), false},
        {"page gone",
         QString::fromUtf8(
             FixtureServer::readFixture(QStringLiteral("marketplace/item/not-found-sorry.html"))),
         false},
        {"page OK", scraperFixture("desktop-runparams.html"), true},
    };
    GridModel grid(1, 0);
    grid.setName(u8("KSGrid"));
    const QStringList titles = {u8("Title"), u8("Price"), u8("Product ID"), u8("Store")};
    grid.setColumnCount(int(titles.size()) + 1);
    // One title row plus one row per case, so row r is served cases[r - 1].
    grid.setRowCount(int(std::size(cases)) + 1);
    for (int c = 0; c < titles.size(); ++c)
        grid.setCell(c + 1, 0, titles.at(c));
    for (int r = 1; r < grid.rowCount(); ++r) {
        // Every row looks fully filled, so the outcome of each row depends only on the page its
        // link returns.
        grid.setCell(0, r, u8("<Z>pImage:https://p/%1.jpg|pLink:https://x/item/%1.html|pId:%1|</Z>").arg(r));
        grid.setCell(1, r, u8("Mug %1").arg(r));
        grid.setCell(2, r, u8("US $1.20 - 3.40"));
        grid.setCell(3, r, u8("<a href=\"https://x/item/%1.html\">%1</a>").arg(r));
        grid.setCell(4, r, u8("<a href=\"https://x/store/912\">Mug World</a>"));
    }
    // Snapshot of every cell, title row included, to compare the two failing rows against after
    // the run.
    QList<QStringList> before;
    for (int r = 0; r < grid.rowCount(); ++r) {
        before.append(QStringList());
        for (int col = 0; col < grid.columnCount(); ++col)
            before.last().append(grid.cell(col, r));
    }
    QStringList freight;
    BrowserRunSeams seams;
    seams.loadPage = [&](const QString& link) {
        const int r = link.section(u'/', -1).section(u'.', 0, 0).toInt();
        return cases[r - 1].page;
    };
    seams.fetch = [&](const QString& url) {
        freight.append(url);
        return scraperFixture("freight-options.json");
    };
    QStringList statuses;
    RunReporter reporter;
    reporter.status = [&](const QString& t) { statuses.append(t); };
    GetMoreDataBrowserRun(grid, u8("US"), u8("ALL"), testRunControl(), reporter, seams);

    for (int r = 1; r < grid.rowCount(); ++r) {
        const auto& c = cases[r - 1];
        SCOPED_TRACE(c.what);
        if (c.written) {
            EXPECT_EQ(grid.cell(1, r), u8("Nice \"Red\" Shoes"));
            continue;
        }
        for (int col = 0; col < grid.columnCount(); ++col)
            EXPECT_EQ(grid.cell(col, r), before.at(r).at(col)) << col;
        // A row whose page names no product must not gain a check box.
        EXPECT_FALSE(grid.hasCheckBox(r));
    }
    // Only the page that loads and names a product leads to a freight fetch.
    EXPECT_EQ(freight.size(), 1);
    // The two rows that gave no product are counted out of the three loaded pages in the final
    // status.
    EXPECT_EQ(statuses.last(), u8("Done: 2 of 3 product pages gave no product (an empty answer or none)"));
}
