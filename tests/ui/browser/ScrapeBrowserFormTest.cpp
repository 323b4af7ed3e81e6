/*
 * Drives the data-extraction browser window against a local fixture marketplace: search pages,
 * item pages, captcha and punish pages, late and failing loads, and a whole search run over
 * several pages. SetUp starts the fixture, points the desktop host at it and arms a watchdog that
 * closes every window if a test hangs. Page loads are made through LoadSearchPage and
 * LoadItemPage. The page wait is changed through SetPageWaitMs and set back to DefaultPageWaitMs
 * afterwards, so later tests get the usual wait. Abort is tested by clicking AbortBtn from a timer
 * while a load is waiting.
 */
#include "ui/browser/ScrapeBrowserFrm.h"

#include "platform/core/Hosts.h"
#include "platform/core/WaitUnit.h"
#include "platform/gui/WebBrowser.h"
#include "search/CaptchaTest.h"
#include "search/ProductPageParser.h"
#include "search/SearchPageData.h"
#include "search/SearchPagesRun.h"
#include "support/BrowserDriving.h"
#include "support/DialogRecorder.h"
#include "support/FixtureMarketplace.h"
#include "support/SearchFixtures.h"
#include "support/TestRunControl.h"
#include "support/TestText.h"
#include "ui/browser/BrowserPageLoads.h"
#include "ui/browser/ScrapeBrowserPageSource.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

// Run in the page, it turns the page's embedded data object into JSON text, which itemsOf then
// reads.
const QString kPageDataScript = QStringLiteral("JSON.stringify(window._dida_config_._init_data_)");

// The items of a search page's data object, as the search engines read them.
QJsonArray itemsOf(const QString& dataText)
{
    const QJsonObject root = QJsonDocument::fromJson(dataText.toUtf8())
                                 .object()[QLatin1String("data")]
                                 .toObject()[QLatin1String("data")]
                                 .toObject()[QLatin1String("root")]
                                 .toObject()[QLatin1String("fields")]
                                 .toObject();
    return root[QLatin1String("mods")]
        .toObject()[QLatin1String("itemList")]
        .toObject()[QLatin1String("content")]
        .toArray();
}

class ScrapeBrowserFormTest : public ::testing::Test {
protected:
    // The fixture must be running before its address becomes the desktop host.
    void SetUp() override
    {
        myabort = 0;
        ASSERT_TRUE(market.start());
        Hosts::set(Hosts::Desktop, market.baseUrl());
        // If a test hangs, every window is closed after kHungTestMs.
        watchdog.arm(kHungTestMs, HungTestWatchdog::Close::AllWindows);
    }

    void TearDown() override
    {
        myabort = 0;
        Hosts::resetDefaults();
    }

    // Page 2, for example, gives the fixture's address followed by
    // "/w/wholesale-.html?g=y&SearchText=phone+case&page=2".
    QString searchUrl(int page) const
    {
        return market.baseUrl() +
               QStringLiteral("/w/wholesale-.html?g=y&SearchText=phone+case&page=%1").arg(page);
    }
    // An id of "1" gives the fixture's address followed by "/item/1.html".
    QString itemUrl(const QString& id) const
    {
        return market.baseUrl() + QStringLiteral("/item/%1.html").arg(id);
    }

    FixtureMarketplace market;
    HungTestWatchdog watchdog;
};

// Checks the window's defaults, a search page load and its data object, the handling of typed
// addresses, and abort while a page never finishes.
TEST_F(ScrapeBrowserFormTest, LoadsASearchPageAndReadsItsDataObject)
{
    TScrapeBrowserForm form;
    EXPECT_EQ(form.windowTitle(), u("Data Extraction Browser"));
    EXPECT_TRUE(form.AutoCloseBC->isChecked());
    EXPECT_FALSE(form.CaptchaTimer->isActive());
    EXPECT_EQ(form.WebBrowser->userAgent(), TScrapeBrowserForm::DesktopUserAgent);

    ASSERT_EQ(LoadSearchPage(form, searchUrl(1)), PageLoad::Loaded);
    EXPECT_TRUE(form.searchPageLoaded);
    EXPECT_EQ(form.UrlEdit->text(), searchUrl(1));
    // The last search request the fixture saw must carry the desktop user agent the window set.
    EXPECT_EQ(market.searchRequests().last().header(u("User-Agent")), TScrapeBrowserForm::DesktopUserAgent);

    const WebBrowser::ScriptResult data = form.WebBrowser->executeJavaScriptSync(kPageDataScript);
    ASSERT_TRUE(data.ok) << data.error.toStdString();
    const QJsonArray items = itemsOf(data.text);
    // The fixture's first search page holds 10 items.
    ASSERT_EQ(items.size(), 10) << data.text.left(200).toStdString();
    EXPECT_EQ(items.first().toObject()[QLatin1String("productId")].toString(), u("1005006123456789"));
    EXPECT_TRUE(form.GetBrowserSource().contains(u("country-flag-y2023 US")));

    // Addresses that are no web pages are never loaded.
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,x", ""}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(LoadSearchPage(form, u(address)), PageLoad::Refused);
        // A refused address also clears searchPageLoaded, so an earlier loaded page does not count
        // for it.
        EXPECT_FALSE(form.searchPageLoaded);
    }

    // A bare host typed into the address box gets "http://".
    const QString typed = market.baseUrl().mid(int(qstrlen("http://"))) + u("/w/wholesale-.html?page=2");
    form.UrlEdit->setText(u("  ") + typed);
    QTest::keyClick(form.UrlEdit, Qt::Key_Return);
    EXPECT_TRUE(waitForBrowser([&] { return form.WebBrowser->url().toString() == u("http://") + typed; }));

    // Blanks and quotes typed into the address are encoded as an address bar does.
    const QString host = market.baseUrl().mid(int(qstrlen("http://")));
    form.UrlEdit->setText(host + u("/typed \"page\""));
    QTest::keyClick(form.UrlEdit, Qt::Key_Return);
    EXPECT_TRUE(waitForBrowser([&] {
        return form.WebBrowser->url().toString(QUrl::FullyEncoded) ==
               u("http://") + host + u("/typed%20%22page%22");
    }));
    // Text that is still no web address says so, and the page stays.
    const QUrl shown = form.WebBrowser->url();
    // Each text is refused with one dialog naming it, and the browser keeps the page it showed. An
    // OK answer is queued first for the dialog.
    for (const char* text : {"javascript:alert(1)", "exa mple.test/x"}) {
        SCOPED_TRACE(text);
        DialogRecorder::current().clear();
        DialogRecorder::current().ok();
        form.UrlEdit->setText(u(text));
        QTest::keyClick(form.UrlEdit, Qt::Key_Return);
        ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
        EXPECT_EQ(DialogRecorder::current().lastText(),
                  u("This address was not opened because it is not a web address:\n\n") + u(text));
        EXPECT_EQ(form.WebBrowser->url(), shown);
    }
    DialogRecorder::current().clear();
    // Blank text is ignored without a dialog.
    form.UrlEdit->setText(u("  "));
    QTest::keyClick(form.UrlEdit, Qt::Key_Return);
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());

    // Abort ends a wait for a page that never finishes loading.
    market.setSearchPages({u("search/never-loads.html")});
    // A click on Abort 200 ms into the wait ends it as Aborted and leaves myabort at 1 for the
    // caller.
    QTimer::singleShot(200, form.AbortBtn, &QPushButton::click);
    EXPECT_EQ(LoadSearchPage(form, searchUrl(1)), PageLoad::Aborted);
    EXPECT_EQ(myabort, 1);
}

// The captcha shows the window modally. Solving it, or closing the window by hand when auto-close
// is off, lets the load go on to the clean page.
TEST_F(ScrapeBrowserFormTest, CaptchaIsHandedOverSolvedAndThePageReadAgain)
{
    struct Case {
        const char* name;
        FixtureMarketplace::Captcha kind;
        bool autoClose;
    } const cases[] = {
        {"frame, closes by itself", FixtureMarketplace::Captcha::Frame, true},
        {"dialog, closes by itself", FixtureMarketplace::Captcha::Dialog, true},
        {"frame, the user closes it", FixtureMarketplace::Captcha::Frame, false},
    };
    TScrapeBrowserForm form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The captcha stays on every load until it is solved, so only a real solve lets the page
        // through.
        market.setCaptchaOnNextLoads(FixtureMarketplace::kUntilSolved, c.kind);
        form.AutoCloseBC->setChecked(c.autoClose);
        const int solvedBefore = market.solveCount();
        ShowCounter shows(form);
        bool stillOpenAfterSolving = false;
        whenShown(form, [&] {
            EXPECT_TRUE(form.isModal());
            EXPECT_TRUE(CheckCaptcha(form.GetBrowserSource()));
            clickElement(*form.WebBrowser, u("solve"));
            if (!c.autoClose) {
                // Waits for the solve to reach the fixture, then for 10 seconds. The window must
                // still be open, since auto-close is off, until Close is clicked.
                waitForBrowser([&] { return market.solveCount() > solvedBefore; });
                WaitUnit::waitMs(10 * WaitUnit::secondMs());
                stillOpenAfterSolving = form.isVisible();
                form.CloseBtn->click();
            }
        });

        // In every case: one show, the window hidden again, the captcha timer stopped and one
        // solve more than before.
        ASSERT_EQ(LoadSearchPage(form, searchUrl(1)), PageLoad::Loaded);
        EXPECT_EQ(shows.count(), 1);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.CaptchaTimer->isActive());
        EXPECT_EQ(market.solveCount(), solvedBefore + 1);
        EXPECT_EQ(stillOpenAfterSolving, !c.autoClose);
        // The page read again is the clean one.
        EXPECT_FALSE(CheckCaptcha(form.GetBrowserSource()));
        EXPECT_EQ(itemsOf(form.WebBrowser->executeJavaScriptSync(kPageDataScript).text).size(), 10);
    }
}

// A punish page without an overlay must keep the window open over several timer ticks until
// solved, and close it on the one check that finds it solved.
TEST_F(ScrapeBrowserFormTest, PunishPageWithoutOverlayOpensAndClosesTheWindowOnOneTest)
{
    market.setPunishOnNextLoads(FixtureMarketplace::kUntilSolved, false);
    TScrapeBrowserForm form;
    ShowCounter shows(form);
    bool openWhileUnsolved = false;
    whenShown(form, [&] {
        // Several timer ticks on the unsolved page: the window stays.
        WaitUnit::waitMs(8 * WaitUnit::secondMs());
        // Read after 8 seconds: the window still visible and the timer still running show that the
        // ticks on the unsolved page did not close it.
        openWhileUnsolved = form.isVisible() && form.CaptchaTimer->isActive();
        clickElement(*form.WebBrowser, u("solve"));
    });
    int parses = 0;
    const ItemPageResult result = LoadItemPage(form, itemUrl(FixtureMarketplace::kMainProductId),
                                               [&](const QString& page) {
                                                   ++parses;
                                                   return page.contains(u("data-pl=\"product-title\""));
                                               },
                                               {CaptchaKind::PunishLink});
    EXPECT_EQ(result.status, ItemPageStatus::Found);
    EXPECT_TRUE(openWhileUnsolved);
    EXPECT_EQ(shows.count(), 1);
    EXPECT_EQ(market.solveCount(), 1);
    EXPECT_GE(parses, 1);
    EXPECT_TRUE(result.page.contains(u("Phone Case for iPhone 15")));
    EXPECT_FALSE(form.CaptchaTimer->isActive());

    // A product the marketplace does not have ends the wait too.
    const ItemPageResult missing =
        LoadItemPage(form, itemUrl(FixtureMarketplace::kRemovedId), [](const QString&) { return false; });
    EXPECT_EQ(missing.status, ItemPageStatus::NotFound);
}

// Gates fix the order: the earlier page is held until the search page has been asked for, and the
// search page until the earlier load has ended. The earlier load's end must not mark the new
// search page as loaded.
TEST_F(ScrapeBrowserFormTest, ALateEndOfAnEarlierLoadDoesNotReportTheNewPage)
{
    // The earlier page's answer comes only once the new page was asked for, and the new page's
    // only once the earlier load ended: the order is the test's, not the machine's.
    const auto earlierGate = std::make_shared<FixtureGate>();
    const auto searchGate = std::make_shared<FixtureGate>();
    market.server().route(u("GET"), u("/slow-earlier"), [earlierGate](const FixtureRequest&) {
        return FixtureResponse::text("<html><body>earlier page</body></html>").heldBy(earlierGate);
    });
    market.setSearchPageResponse(1, market.fileResponse(u("search/phone-case-p1.html")).heldBy(searchGate));

    TScrapeBrowserForm form;
    const quint64 earlier = form.WebBrowser->navigate(QUrl(market.baseUrl() + u("/slow-earlier")));
    // The earlier request must have reached the fixture before the new navigation starts, so its
    // load is still open when the new one begins.
    ASSERT_TRUE(waitForBrowser([&] { return !market.server().requestsTo(u("/slow-earlier")).isEmpty(); }));
    bool flagWhenEarlierEnded = true;
    bool earlierEnded = false;
    QObject::connect(form.WebBrowser, &WebBrowser::navigateComplete, &form,
                     [&](const QUrl&, bool, quint64 serial) {
                         if (serial == earlier) {
                             earlierEnded = true;
                             flagWhenEarlierEnded = form.searchPageLoaded;
                             searchGate->open();
                         }
                     });

    // NavigateTo hands back a serial above the earlier one, and the serial is how the two loads
    // are told apart.
    ASSERT_GT(form.NavigateTo(searchUrl(1)), earlier);
    // Either the search request has arrived or the earlier load has ended; only then is the
    // earlier page released.
    ASSERT_TRUE(waitForBrowser([&] { return !market.searchRequests().isEmpty() || earlierEnded; }));
    earlierGate->open();
    // Waits up to 30000 ms for the search page to be reported loaded.
    ASSERT_TRUE(WaitUnit::waitUntil([&] { return form.searchPageLoaded; }, 30000, {}, 5));
    EXPECT_TRUE(earlierEnded);
    // At the moment the earlier load ended, the search page had not been reported loaded.
    EXPECT_FALSE(flagWhenEarlierEnded);
    EXPECT_FALSE(itemsOf(form.WebBrowser->executeJavaScriptSync(kPageDataScript).text).isEmpty());
}

// Each case loads one page, then a next page delayed by 25 seconds. Every page given to the parser
// during the wait must carry the next product's id, never the one still on screen.
TEST_F(ScrapeBrowserFormTest, ItemPageIsReadFromItsOwnLoadNeverFromThePageBefore)
{
    // The next product's page arrives slowly: until it does, the browser still shows the page
    // before it, whose title (or "not found" text) must not count for the next product.
    struct Case {
        const char* name;
        QString previousId;
        QString nextPath; // below the server's address
        QString nextId;
        const char* nextFile;
    } const cases[] = {
        {"after a product page", FixtureMarketplace::kMainProductId,
         u("/item/") + FixtureMarketplace::kNoReviewsId + u(".html"), FixtureMarketplace::kNoReviewsId,
         "item/no-reviews-free-shipping.html"},
        {"after a not-found page", FixtureMarketplace::kRemovedId,
         u("/item/") + FixtureMarketplace::kPriceRangeId + u(".html"), FixtureMarketplace::kPriceRangeId,
         "item/price-range-10000-sold.html"},
        {"through a redirect", FixtureMarketplace::kPriceRangeId,
         u("/i/") + FixtureMarketplace::kMainProductId + u(".html"), FixtureMarketplace::kMainProductId,
         "item/full-variations-video.html"},
    };
    const auto hasTitle = [](const QString& page) { return page.contains(u("data-pl=\"product-title\"")); };
    TScrapeBrowserForm form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the fixture so the responses set for one case do not reach the next.
        market.reset();
        const ItemPageResult previous = LoadItemPage(form, itemUrl(c.previousId), hasTitle);
        ASSERT_NE(previous.status, ItemPageStatus::Aborted);
        ASSERT_TRUE(previous.page.contains(c.previousId));

        FixtureResponse slow = market.fileResponse(u(c.nextFile));
        slow.delayMs = 25 * WaitUnit::secondMs(); // many polls before it arrives
        market.setProductResponse(c.nextId, slow);
        QStringList parsedIds;
        const ItemPageResult next =
            LoadItemPage(form, market.baseUrl() + c.nextPath, [&](const QString& page) {
                parsedIds << ParseProductId(page);
                return hasTitle(page);
            });
        EXPECT_EQ(next.status, ItemPageStatus::Found);
        EXPECT_EQ(ParseProductId(next.page).toStdString(), c.nextId.toStdString());
        // Every page handed to the parser was this product's.
        EXPECT_FALSE(parsedIds.isEmpty());
        // Counting the next id among all parsed ids: any other id, such as the earlier page's,
        // makes the counts differ.
        EXPECT_EQ(parsedIds.count(c.nextId), parsedIds.size()) << parsedIds.join(u(", ")).toStdString();
    }

    // A page whose picture never arrives never ends loading; its document is read all the same.
    market.reset();
    FixtureResponse hanging = market.fileResponse(u("item/no-reviews-free-shipping.html"));
    // An image the fixture never answers keeps the page loading forever, yet the document counts
    // as found while isLoading() is still true.
    hanging.body.replace("</body>", "<img src=\"/hang/picture.png\"></body>");
    market.setProductResponse(FixtureMarketplace::kNoReviewsId, hanging);
    const ItemPageResult unfinished = LoadItemPage(form, itemUrl(FixtureMarketplace::kNoReviewsId), hasTitle);
    EXPECT_EQ(unfinished.status, ItemPageStatus::Found);
    EXPECT_TRUE(form.WebBrowser->isLoading());
    EXPECT_EQ(ParseProductId(unfinished.page).toStdString(), FixtureMarketplace::kNoReviewsId.toStdString());

    // A page whose title its script adds after the load is found on a later poll.
    market.reset();
    // The title comes once a poll of this page has missed it, however slow the machine.
    market.setNotReadyTitleDelay(600000);
    int polls = 0;
    const ItemPageResult late =
        LoadItemPage(form, itemUrl(FixtureMarketplace::kNotReadyId), [&](const QString& page) {
            ++polls;
            const bool found = hasTitle(page);
            // Only the right product's page without a title gets the title added, so a poll of any
            // other page cannot make it found.
            if (!found && ParseProductId(page) == FixtureMarketplace::kNotReadyId)
                form.WebBrowser->executeJavaScript(
                    u("var h=document.createElement('h1');h.setAttribute('data-pl','product-title');"
                      "h.textContent=window.runParams.data.titleModule.subject;"
                      "document.getElementById('title-slot').appendChild(h);"));
            return found;
        });
    EXPECT_EQ(late.status, ItemPageStatus::Found);
    EXPECT_EQ(ParseProductId(late.page).toStdString(), FixtureMarketplace::kNotReadyId.toStdString());
    EXPECT_GE(polls, 2);

    // Abort ends the wait for a page that is not there yet.
    market.setProductResponse(
        FixtureMarketplace::kNoReviewsId,
        market.fileResponse(u("item/no-reviews-free-shipping.html")).heldBy(std::make_shared<FixtureGate>()));
    QTimer::singleShot(10 * WaitUnit::secondMs(), form.AbortBtn, &QPushButton::click);
    EXPECT_EQ(LoadItemPage(form, itemUrl(FixtureMarketplace::kNoReviewsId), hasTitle).status,
              ItemPageStatus::Aborted);
}

} // namespace

namespace {
// Restores the page wait a test shortened or lengthened.
struct PageWaitScope {
    explicit PageWaitScope(int ms) { SetPageWaitMs(ms); }
    ~PageWaitScope() { SetPageWaitMs(DefaultPageWaitMs); }
};

// Error answers and refused connections end an item load at once as Failed. A page that never
// shows a title ends as TimedOut, and a later product still loads.
TEST_F(ScrapeBrowserFormTest, AnItemPageThatFailsIsNotFoundAndOneNeverReadyTimesOut)
{
    // The digits in the path choose the answer: a path containing "500" gets 500, any other gets
    // 404.
    market.server().route(u("GET"), u("/item/error-(\\d+)\\.html"), [](const FixtureRequest& r) {
        FixtureResponse answer =
            FixtureResponse::text("<html><body><h1>Something went wrong</h1></body></html>");
        answer.status = r.path.contains(u("500")) ? 500 : 404;
        return answer;
    });
    market.server().route(u("GET"), u("/item/no-title\\.html"), [](const FixtureRequest&) {
        return FixtureResponse::text("<html><body>a page that never shows a product</body></html>");
    });
    const auto hasTitle = [](const QString& page) { return page.contains(u("data-pl=\"product-title\"")); };
    TScrapeBrowserForm form;
    {
        // Error answers end the wait at once: a wait this long would outlast the watchdog.
        PageWaitScope longWait(200000);
        for (const char* path : {"/item/error-404.html", "/item/error-500.html", "/item/refused-port.html"}) {
            SCOPED_TRACE(path);
            // Port 9 on the local host: a refused connection, not an error answer.
            const QString url = std::string(path) == "/item/refused-port.html"
                                    ? u("http://127.0.0.1:9/item/1.html") // nothing listens there
                                    : market.baseUrl() + u(path);
            const ItemPageResult result = LoadItemPage(form, url, hasTitle);
            EXPECT_EQ(result.status, ItemPageStatus::Failed);
        }
    }
    {
        // A page that never gets ready ends at the time-out; a product after it still loads.
        PageWaitScope shortWait(400);
        int polls = 0;
        const ItemPageResult stuck =
            LoadItemPage(form, market.baseUrl() + u("/item/no-title.html"), [&](const QString& page) {
                ++polls;
                return hasTitle(page);
            });
        EXPECT_EQ(stuck.status, ItemPageStatus::TimedOut);
        // 400 / secondMs() rounds down, so with a second of 1000 ms at most one poll fits in the
        // 400 ms wait.
        EXPECT_LE(polls, 400 / WaitUnit::secondMs() + 1); // one poll a second at most
    }
    {
        // The time-out leaves the window able to load the next product normally.
        const ItemPageResult next = LoadItemPage(form, itemUrl(FixtureMarketplace::kMainProductId), hasTitle);
        EXPECT_EQ(next.status, ItemPageStatus::Found);
    }
}
} // namespace

namespace {
// A punish page answered with 403 must still go to the user as a captcha, and after the solve the
// product page is found.
TEST_F(ScrapeBrowserFormTest, APunishPageSentWithAnErrorStatusIsStillHandedToTheUser)
{
    // Served with 403: the error answer carries the captcha, so it is no "not found".
    market.server().route(u("GET"), u("/_____tmd_____/punish"), [this](const FixtureRequest&) {
        return market.fileResponse(u("captcha/punish-no-overlay.html"), 403);
    });
    market.setPunishOnNextLoads(FixtureMarketplace::kUntilSolved, false);
    TScrapeBrowserForm form;
    whenShown(form, [&] { clickElement(*form.WebBrowser, u("solve")); });
    // The long wait keeps a time-out from ending the load before the solve.
    PageWaitScope longWait(200000);
    const ItemPageResult result =
        LoadItemPage(form, itemUrl(FixtureMarketplace::kMainProductId),
                     [](const QString& page) { return page.contains(u("data-pl=\"product-title\"")); },
                     {CaptchaKind::PunishLink});
    EXPECT_EQ(result.status, ItemPageStatus::Found);
    EXPECT_EQ(market.solveCount(), 1);
}
} // namespace

namespace {
// The browser's page source, with a short page wait for one address only: the pages that must load
// keep the usual one.
class ShortWaitForOnePage : public SearchPageSource {
public:
    ShortWaitForOnePage(SearchPageSource& inner, QString slowAddress)
        : m_inner(inner), m_slow(std::move(slowAddress))
    {
    }
    Load load(const QString& address) override
    {
        // e.g. the slow address gets 400 ms and every other address the default.
        SetPageWaitMs(address == m_slow ? 400 : DefaultPageWaitMs);
        const Load loaded = m_inner.load(address);
        SetPageWaitMs(DefaultPageWaitMs);
        return loaded;
    }
    // Reading and item loads go straight to the wrapped source, with the wait as it stands.
    QString html() override { return m_inner.html(); }
    QString pageData() override { return m_inner.pageData(); }
    Item loadItem(const QString& address, const std::function<bool(const QString&)>& parse) override
    {
        return m_inner.loadItem(address, parse);
    }

private:
    SearchPageSource& m_inner;
    QString m_slow;
};

// Page 2 of three never answers. A direct load of it times out, and a full run records one
// time-out, writes the items of pages 1 and 3 only, and ends with a status naming the count.
TEST_F(ScrapeBrowserFormTest, ASearchPageThatNeverAnswersIsGivenUpOnAndSaidAtTheEnd)
{
    // Page 2 of 3 never answers: the browser still shows page 1, which must not be read again.
    market.setSearchPageResponse(2, FixtureResponse::never());
    TScrapeBrowserForm form;
    ASSERT_EQ(LoadSearchPage(form, searchUrl(1)), PageLoad::Loaded);
    SetPageWaitMs(400);
    // The browser still shows page 1, yet the load is reported TimedOut rather than Loaded from
    // that old page.
    EXPECT_EQ(LoadSearchPage(form, searchUrl(2)), PageLoad::TimedOut);
    SetPageWaitMs(DefaultPageWaitMs);

    ScrapeBrowserPageSource browserSource(form);
    ShortWaitForOnePage source(browserSource, searchUrl(2));
    SearchRowWriter writer;
    QStringList ids;
    // The writer and the reporter just collect product ids and status texts for the checks below.
    writer.writeRow = [&ids](const SearchRowValues& row) { ids << row.productId; };
    QStringList statuses;
    RunReporter reporter;
    reporter.status = [&statuses](const QString& text) { statuses << text; };
    SearchPagesRun::Setup setup;
    setup.categories = {{u("All"), {searchUrl(1), searchUrl(2), searchUrl(3)}}};
    setup.searchPhrase = u("phone case");
    // Runs with the program's run control, through the wrapper, so only page 2 gets the short
    // wait.
    SearchPagesRun run(testRunControl(), source, writer, reporter);
    const SearchPagesRun::Result result = run.run(setup);

    EXPECT_EQ(result.end, SearchPagesRun::End::AllRead);
    EXPECT_EQ(result.pagesTimedOut, 1);
    // The expected ids are pages 1 and 3 in order without repeats. Page 1 read again in place of
    // page 2 would add its ids a second time.
    QStringList expected;
    for (const char* file : {"phone-case-p1.html", "phone-case-p3.html"})
        for (const SearchPageItem& item : ParseSearchPageData(searchFixtureData(u(file))).items)
            if (!expected.contains(item.productId))
                expected << item.productId;
    EXPECT_EQ(ids, expected);
    ASSERT_FALSE(statuses.isEmpty());
    // The last status counts the pages that timed out against all the pages.
    EXPECT_EQ(statuses.last(), u("1 of 3 search pages did not answer within the time-out"));
}
} // namespace
