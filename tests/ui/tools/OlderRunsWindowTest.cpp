// The older detail runs on an offscreen main window with filled grids, against a fixture server
// for the older item pages and the wish-list count service. Nothing in the program starts them;
// the tests call them as the program would.
#include "base/settings/Globals.h"
#include "base/settings/Settings.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "support/BrowserDriving.h"
#include "support/DialogRecorder.h"
#include "support/FixtureServer.h"
#include "support/QStringPrinter.h"
#include "support/TestText.h"
#include "ui/browser/BrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/MainFrm.h"
#include "ui/tools/AliDownloadFrm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <atomic>

#include <gtest/gtest.h>

namespace {

// Looks the column up by its header text in row 0 and returns that column's cell at the given row.
// Column 0 is skipped because it holds the row payload, not a titled field. When no header
// matches, the marker "<no column>" comes back, so an expectation on a missing column fails with a
// readable value rather than reading a wrong column.
QString cellOf(const GridModel& grid, const char* title, int row)
{
    for (int c = 1; c < grid.columnCount(); ++c)
        if (grid.cell(c, 0) == QString::fromLatin1(title))
            return grid.cell(c, row);
    return QStringLiteral("<no column>");
}

// Each test gets a shown main form and a fixture server. Every item page is answered with the same
// saved page, and the wish-list count path is answered with a fixed body. The Desktop and Login
// hosts point at that server, so the runs under test only reach the fixture.
class OlderRunsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::resetWarnings();
        // FormCreate and FormShow are asserted in that order before show(); if either fails, the
        // test stops here, before any route is added or any host is changed.
        ASSERT_TRUE(main.FormCreate());
        ASSERT_TRUE(main.FormShow());
        main.show();
        ASSERT_TRUE(server.start());
        // The path pattern is a regular expression matching any path under /item/, so every
        // product link in the grids gets the same fixture page. That is why each row ends with
        // identical Title and Stock values.
        server.route(QStringLiteral("GET"), QStringLiteral("/item/.*"), [](const FixtureRequest&) {
            return FixtureResponse::text(
                FixtureServer::readFixture(QStringLiteral("scrapers/older-item.html")));
        });
        server.route(QStringLiteral("GET"), QStringLiteral("/wishlist/wishlist_item_count\\.htm"),
                     [](const FixtureRequest&) {
                         return FixtureResponse::text("{\"count\":12, 3}", "application/json");
                     });
        // TearDown calls Hosts::resetDefaults, so the redirection lasts only for this test.
        for (Hosts::Key key : {Hosts::Desktop, Hosts::Login})
            Hosts::set(key, server.baseUrl());
    }
    void TearDown() override
    {
        // isRunning and myabort are globals that the runs share. Clearing them here keeps an
        // aborted or failed test from leaving the next one looking busy or already aborted.
        isRunning = false;
        myabort = 0;
        main.FormDestroy();
        Hosts::resetDefaults();
    }

    // Fills a grid with rows whose title columns read "not-extracted".
    void fill(ResultGrid* grid, int rows)
    {
        // Row 0 holds the headers, so the grid needs rows + 1 rows: fill(grid, 3) gives 4 rows
        // with data in rows 1 to 3. Column 0 gets a pLink payload built from the row number (row 2
        // links to ...1005002.html), and every later column gets notExtractedText.
        GridModel& g = *grid->grid();
        g.setRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r) {
            g.setCell(0, r,
                      u("pLink:https://www.aliexpress.com/item/100500") + QString::number(r) +
                          u(".html|</Z>"));
            for (int c = 1; c < g.columnCount(); ++c)
                g.setCell(c, r, notExtractedText);
        }
    }

    // The server is declared before main, so it is destroyed after it, because members are
    // destroyed in reverse order.
    FixtureServer server;
    TMainForm main;
};

} // namespace

// GetMoreDataBestSellers is run on KSGrid only, with "ALL". Both KSGrid rows must be filled from
// the fixture page, DataGrid must keep its marker, the autosave must write KeywordSearchFile, and
// the controls must be released again.
TEST_F(OlderRunsWindow, BestSellerDetailsFillTheGridGivenAndItsAutosave)
{
    fill(main.DataGrid, 3);
    fill(main.KSGrid, 2);
    // Ticking the autosave box on the keyword-search tab is what makes the run write
    // KeywordSearchFile, which is checked for content below.
    main.TabItem4->KS_AutoSaveCB->setChecked(true);
    main.GetMoreDataBestSellers(main.KSGrid, u("ALL"));
    const GridModel& ks = *main.KSGrid->grid();
    for (int r = 1; r <= 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cellOf(ks, "Title", r), u("Red & \"Fast\" Shoes"));
        EXPECT_EQ(cellOf(ks, "Stock", r), u("99"));
        EXPECT_TRUE(ks.cell(0, r).contains(u("pAllImages:")));
    }
    // DataGrid is not touched by a run on another grid
    EXPECT_EQ(cellOf(*main.DataGrid->grid(), "Title", 1), notExtractedText);
    EXPECT_EQ(main.StatusLabel2->text(), u("done"));
    EXPECT_FALSE(isRunning);
    EXPECT_TRUE(main.TabItem4->KSMoreBtn->isEnabled());
    EXPECT_TRUE(main.FlushAutosaves().isEmpty());
    EXPECT_TRUE(readFile(KeywordSearchFile).size() > 0);
    // Two filled rows give two wish-list count requests: one per row worked on.
    EXPECT_EQ(server.requestsTo(u("/wishlist/wishlist_item_count.htm")).size(), 2);
}

TEST_F(OlderRunsWindow, AbortDuringTheBestSellerRunKeepsTheRowsDone)
{
    fill(main.DataGrid, 4);
    // The route handler may run off the test thread, so the count of item-page requests is atomic.
    std::atomic<int> fetched = 0;
    // The second row's page comes only after Abort was pressed.
    const auto secondHeld = std::make_shared<FixtureGate>();
    server.route(
        QStringLiteral("GET"), QStringLiteral("/item/.*"), [&fetched, secondHeld](const FixtureRequest&) {
            const FixtureResponse r =
                FixtureResponse::text(FixtureServer::readFixture(QStringLiteral("scrapers/older-item.html")));
            // Only the second item request is held; the first is answered at once, so row 1
            // completes before the abort.
            return ++fetched == 2 ? r.heldBy(secondHeld) : r;
        });
    QTimer poll;
    // The timer runs on the event loop that the run keeps turning. Once the second fetch has
    // arrived, it clicks Abort, stops itself, and only then opens the gate, so the held page
    // arrives after the abort.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (fetched == 2) {
            main.AbortBtn->click();
            poll.stop();
            secondHeld->open();
        }
    });
    poll.start(5);
    // Row 1 keeps its data, while row 2, whose page came after the abort, and row 3 still read
    // not-extracted. Exactly two fetches show that row 3 was never asked for.
    main.GetMoreDataBestSellers(main.DataGrid, u("ALL"));
    const GridModel& data = *main.DataGrid->grid();
    EXPECT_EQ(cellOf(data, "Stock", 1), u("99"));
    EXPECT_EQ(cellOf(data, "Stock", 2), notExtractedText);
    EXPECT_EQ(cellOf(data, "Stock", 3), notExtractedText);
    EXPECT_EQ(fetched, 2);
    EXPECT_EQ(main.StatusLabel2->text(), u("done"));
}

TEST_F(OlderRunsWindow, MoreDataThroughTheLoginBrowser)
{
    // The watchdog bounds the test in case the browser run never returns.
    HungTestWatchdog watchdog;
    watchdog.arm(kHungTestMs);
    TBrowserForm browser;
    BrowserForm = &browser;
    fill(main.DataGrid, 2);
    GridModel& data = *main.DataGrid->grid();
    // The row links are moved to the fixture server, so the login browser loads the fixture page
    // instead of the address fill() wrote.
    data.setCell(0, 2, u("pLink:") + server.baseUrl() + u("/item/1005002.html|</Z>"));
    data.setCell(0, 1, u("pLink:") + server.baseUrl() + u("/item/1005001.html|</Z>"));
    main.TabItem2->BS_AutoSaveCB->setChecked(true);

    // nothing selected: the selection warning, then the closing steps
    data.clearSelection();
    // One OK answer is queued for the warning that an empty selection raises; the run must still
    // end with the status "done".
    DialogRecorder::current().ok();
    main.GetMoreData(main.DataGrid, u("SELECTED"));
    EXPECT_EQ(
        DialogRecorder::current().lastText(),
        u("No items are selected. You must left-click and select items you want to extract more data for."));
    EXPECT_EQ(main.StatusLabel2->text(), u("done"));

    main.GetMoreData(main.DataGrid, u("ALL"));
    BrowserForm = nullptr;
    for (int r = 1; r <= 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cellOf(data, "Title", r), u("Red & \"Fast\" Shoes"));
        EXPECT_EQ(cellOf(data, "Stock", r), u("99"));
        EXPECT_EQ(cellOf(data, "Reviews", r), u("123"));
        // The run appends a pAllImages field to the payload, listing the page's picture links
        // comma-separated with a trailing comma, just before the closing </Z>.
        EXPECT_TRUE(data.cell(0, r).endsWith(
            u("|pAllImages:https://ae01.alicdn.com/kf/a.jpg,https://ae01.alicdn.com/kf/b.jpg,|</Z>")));
    }
    EXPECT_EQ(main.StatusLabel2->text(), u("done"));
    EXPECT_FALSE(isRunning);
    EXPECT_TRUE(main.FlushAutosaves().isEmpty());
    EXPECT_TRUE(readFile(BestSellersFile).size() > 0);
    EXPECT_EQ(server.requestsTo(u("/wishlist/wishlist_item_count.htm")).size(), 2);
}

TEST_F(OlderRunsWindow, BrowserTimerTicksFillTheTaggedGrid)
{
    HungTestWatchdog watchdog;
    watchdog.arm(kHungTestMs);
    // The runparams pages and the freight service are routed to fixtures, and the Freight host
    // points at the server, so the timer run fetches both locally.
    server.route(QStringLiteral("GET"), QStringLiteral("/runparams/.*"), [](const FixtureRequest&) {
        return FixtureResponse::text(
            FixtureServer::readFixture(QStringLiteral("scrapers/desktop-runparams.html")));
    });
    server.route(QStringLiteral("GET"), QStringLiteral("/ajaxFreightCalculateService\\.htm"),
                 [](const FixtureRequest&) {
                     return FixtureResponse::text(
                         FixtureServer::readFixture(QStringLiteral("scrapers/freight-options.json")),
                         "application/json");
                 });
    Hosts::set(Hosts::Freight, server.baseUrl());
    TBrowserForm browser;
    BrowserForm = &browser;
    fill(main.KSGrid, 2);
    GridModel& ks = *main.KSGrid->grid();
    // Each payload here begins with <Z> and carries pId:77, which the run must keep at the end of
    // the payload.
    for (int r = 1; r <= 2; ++r)
        ks.setCell(0, r,
                   u("<Z>pLink:") + server.baseUrl() + u("/runparams/") + QString::number(r) +
                       u(".html|pId:77|</Z>"));
    // The timer is never started; the test calls its handler directly, and only the interval of
    // 1500 ms is checked.
    EXPECT_FALSE(main.BrowserScrapeTimer->isActive());
    EXPECT_EQ(main.BrowserScrapeTimer->interval(), 1500);

    // a tag naming no result grid does nothing
    main.BrowserScrapeTimer->setProperty("TagString", u("NoSuchGrid|US|"));
    main.BrowserScrapeTimerTimer();
    EXPECT_TRUE(server.requestsTo(u("/runparams/1.html")).isEmpty());

    // With sub-tab 0 active, the tick works in NOT-EXTRACTED mode, so only rows still carrying the
    // marker are loaded.
    main.TabItem4->KeywordSearchTab->setCurrentIndex(0);
    main.BrowserScrapeTimer->setProperty("TagString", u("KSGrid|US|"));
    main.BrowserScrapeTimerTimer();
    EXPECT_EQ(main.ExtractionType, u("NOT-EXTRACTED"));
    for (int r = 1; r <= 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cellOf(ks, "Title", r), u("Nice \"Red\" Shoes"));
        EXPECT_TRUE(ks.cell(0, r).endsWith(u("|pId:77|</Z>")));
    }
    const auto freight = server.requestsTo(u("/ajaxFreightCalculateService.htm"));
    // One freight request per row, each carrying the country from the tag, US here.
    ASSERT_EQ(freight.size(), 2);
    EXPECT_EQ(freight.first().param(u("country")), u("US"));
    EXPECT_EQ(main.StatusLabel2->text(), u("Done"));
    EXPECT_FALSE(isRunning);
    EXPECT_TRUE(main.TabItem4->KSTopLayout->isEnabled());

    // a second tick: no row is left "not-extracted", so no page is loaded
    main.BrowserScrapeTimerTimer();
    EXPECT_EQ(server.requestsTo(u("/runparams/1.html")).size(), 1);
    // with the Manual Input sub-tab active every row is worked on again
    // (the rows now link to the record's own address: back to the fixture pages)
    for (int r = 1; r <= 2; ++r)
        ks.setCell(0, r,
                   u("<Z>pLink:") + server.baseUrl() + u("/runparams/") + QString::number(r) +
                       u(".html|</Z>"));
    // Row 1's title is overwritten so the ALL run below can be seen replacing a value that no
    // longer reads not-extracted.
    for (int c = 1; c < ks.columnCount(); ++c)
        if (ks.cell(c, 0) == u("Title"))
            ks.setCell(c, 1, u("changed"));
    main.TabItem4->KeywordSearchTab->setCurrentIndex(2);
    main.BrowserScrapeTimerTimer();
    EXPECT_EQ(main.ExtractionType, u("ALL"));
    EXPECT_EQ(cellOf(ks, "Title", 1), u("Nice \"Red\" Shoes"));
    BrowserForm = nullptr;
}

TEST_F(OlderRunsWindow, EarlierDownloadsWriteTheirFolderAndFile)
{
    HungTestWatchdog watchdog;
    watchdog.arm(kHungTestMs);
    const QString base = server.baseUrl();
    // The older page is rewritten so its picture links point at /pics/ on the fixture server. A
    // seller link with ownerMemberId=2 is added, which the review requests must carry later.
    server.route(QStringLiteral("GET"), QStringLiteral("/older/.*"), [base](const FixtureRequest&) {
        QByteArray page = FixtureServer::readFixture(QStringLiteral("scrapers/older-item.html"));
        page.replace("https://ae01.alicdn.com/kf/", (base + u("/pics/")).toUtf8());
        page.replace("<body>", "<body><a href=\"/s?ownerMemberId=2&x=1\">s</a>");
        return FixtureResponse::text(page);
    });
    // A real 4x4 PNG is built in memory so that a.jpg decodes as a picture. b.jpg answers with
    // plain text and is the one picture that gets skipped.
    QByteArray png;
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    server.route(QStringLiteral("GET"), QStringLiteral("/pics/a\\.jpg"),
                 [png](const FixtureRequest&) { return FixtureResponse::text(png, "image/png"); });
    server.route(QStringLiteral("GET"), QStringLiteral("/pics/b\\.jpg"),
                 [](const FixtureRequest&) { return FixtureResponse::text("not a picture", "image/jpeg"); });
    server.route(QStringLiteral("GET"), QStringLiteral("/getDescModuleAjax\\.htm"),
                 [](const FixtureRequest&) {
                     return FixtureResponse::text("window.productDescription='<p>Nice,soft</p>';");
                 });
    server.route(QStringLiteral("GET"), QStringLiteral("/display/productEvaluation\\.htm"),
                 [](const FixtureRequest& r) {
                     // Only page 1 returns reviews; any other page returns a no-feedback block,
                     // which ends the paging after exactly two requests.
                     return FixtureResponse::text(
                         r.param(u("page")) == u("1")
                             ? FixtureServer::readFixture(QStringLiteral("scrapers/older-reviews.html"))
                             : QByteArray("<div class=\"no-feedback\"></div>"));
                 });
    Hosts::set(Hosts::Feedback, base);
    TBrowserForm browser;
    BrowserForm = &browser;
    // The downloads are written under a temporary directory that is removed when the test ends.
    QTemporaryDir dir;

    DialogRecorder::current().ok(); // the skipped picture, said once
    main.DownloadProductDetails(base + u("/older/item.html"), dir.path());
    EXPECT_EQ(
        DialogRecorder::current().lastText(),
        u("1 of 2 pictures could not be downloaded and were skipped (an answer that is not a picture)."));
    // (the browser hands back the page as it serialises it: the quotes of the title unescaped)
    const QString folder = dir.path() + u("/Red amp Fast Shoes-1005001");
    // Exactly one folder is created, named from the title and the id.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{u("Red amp Fast Shoes-1005001")});
    EXPECT_TRUE(readFile(folder + u("/product-contents.txt")).contains("{Desciption}: Nice, soft\n"));
    EXPECT_EQ(readFile(folder + u("/product-descrption.html")), QByteArray("\xEF\xBB\xBF<p>Nice,soft</p>\n"));
    // Picture 1, the PNG, is saved and loads as an image; picture 2 has no file.
    EXPECT_FALSE(QImage(folder + u("/Red-amp-Fast-Shoes-1005001-1.jpg")).isNull());
    EXPECT_FALSE(QFile::exists(folder + u("/Red-amp-Fast-Shoes-1005001-2.jpg"))); // skipped
    ASSERT_FALSE(DialogRecorder::current().openedUrls().isEmpty());
    // The last URL the recorder saw opened is the product folder itself.
    EXPECT_EQ(DialogRecorder::current().openedUrls().last(), QUrl::fromLocalFile(folder));

    // DownloadReviewsData works through the global AliDownloadForm, so one is created here and
    // deleted at the end. Index 7 is chosen on its rating box, yet the first page request must
    // still carry an empty evaStarFilterValue.
    AliDownloadForm = new TAliDownloadForm(&main);
    AliDownloadForm->RatingCB->setCurrentIndex(7);
    const QString csv = dir.filePath(u("reviews.csv"));
    main.DownloadReviewsData(base + u("/older/item.html"), csv, u("https://shop.example/products/red-mug"),
                             3);
    const QByteArray bytes = readFile(csv);
    EXPECT_TRUE(
        bytes.startsWith("product_handle,state,rating,title,author,email,location,body,reply,created_at,"
                         "replied_at\nred-mug,published,5,"));
    // The file has three line breaks in all, the header's included.
    EXPECT_EQ(bytes.count('\n'), 3);
    const auto pages = server.requestsTo(u("/display/productEvaluation.htm"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.first().param(u("ownerMemberId")), u("2"));
    EXPECT_EQ(pages.first().param(u("evaStarFilterValue")), u(""));
    delete AliDownloadForm;
    AliDownloadForm = nullptr;
    BrowserForm = nullptr;
    EXPECT_FALSE(isRunning);
}

TEST_F(OlderRunsWindow, APlainFetchThatFailsWarnsInABoxAndGivesEmptyText)
{
    // A server is started and stopped again only to obtain an address on which nothing listens any
    // more, so the fetch is refused.
    FixtureServer gone;
    ASSERT_TRUE(gone.start());
    const QString url = gone.baseUrl() + u("/display/productEvaluation.htm");
    gone.stop();

    DialogRecorder::current().ok();
    QString s = u("old text");
    // SwitchScraper replaces the text it is given. After a failed fetch the text must be empty and
    // exactly one warning box must show the error text.
    main.SwitchScraper(url, s);
    EXPECT_EQ(s, QString());
    ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
    EXPECT_EQ(DialogRecorder::current().shown().at(0).kind, u("warning"));
    EXPECT_EQ(DialogRecorder::current().lastText(), u("Connection refused"));
}

TEST(AliDownloadFormTest, DownloadChecksItsChoices)
{
    TAliDownloadForm form;
    DialogRecorder& rec = DialogRecorder::current();
    // Each case gives a link, an option (0 none, 1 images, 2 reviews), a store link and the start
    // of the expected warning. An empty warning start means the click is accepted.
    struct Case {
        const char* what;
        const char* link;
        int option; // 0 none, 1 images, 2 reviews
        const char* shop;
        const char* warningStart; // "" = accepted
    } const cases[] = {
        {"no link", "", 1, "", "You must enter an aliexpress.com product url link."},
        {"no option", "https://a/item/1.html", 0, "",
         "You must select an option to download images and desciptions or reivews."},
        {"images", "https://a/item/1.html", 1, "", ""},
        {"no shop link", "https://a/item/1.html", 2, "",
         "You must enter the web url link of the product in your shopify store."},
        {"not a product", "https://a/item/1.html", 2, "https://s.example/collections/x",
         "Sorry, but it appears the shopify store product link you entered is incorrect."},
        {"admin", "https://a/item/1.html", 2, "https://s.example/admin/products/x",
         "Sorry, but it appears the shopify store product link you entered is incorrect. You must enter a "
         "valid "
         "shopify product url link.\n\nIt appears you are attempting"},
        {"reviews", "https://a/item/1.html", 2, "https://s.example/products/red-mug", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.show();
        // doDownload must read false at the start of every case, also after an accepted case.
        EXPECT_FALSE(doDownload);
        form.LinkEdit->setText(u(c.link));
        // Auto-exclusive radio buttons cannot both be unchecked through setChecked(false). Turning
        // exclusivity off lets the "no option" case clear both.
        form.ImagesRB->setAutoExclusive(false);
        form.ReviewsRB->setAutoExclusive(false);
        form.ImagesRB->setChecked(c.option == 1);
        form.ReviewsRB->setChecked(c.option == 2);
        form.ProductUrlEdit->setText(u(c.shop));
        form.numPagesCBX->setCurrentIndex(5);
        // A warning is expected when the first character is not the terminator. An OK answer is
        // queued only then, so an accepted case leaves no answer unused.
        const bool warns = *c.warningStart != 0;
        if (warns)
            rec.ok();
        form.DownloadBtnClick();
        // Index 5 of the page box must give numPages 50 after every click, the refused ones
        // included.
        EXPECT_EQ(numPages, 50);
        EXPECT_EQ(doDownload, !warns);
        if (warns) {
            EXPECT_TRUE(rec.lastText().startsWith(u(c.warningStart))) << rec.lastText().toStdString();
        }
        form.close();
    }
}
