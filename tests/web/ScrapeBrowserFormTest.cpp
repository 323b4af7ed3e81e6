/*
 * Tests of TScrapeBrowserForm against a local fixture marketplace server. SetUp starts the
 * fixture, points the desktop host at it and arms a watchdog; TearDown stops the watchdog and
 * restores the hosts. Each test loads pages through LoadSearchPage or LoadItemPage and reads the
 * page's embedded data object with synchronous JavaScript. The tests cover refused addresses,
 * aborted loads, captcha and punish-page hand-overs, and a late completion from an earlier
 * navigation. The myabort flag is shared between the form, the watchdog and the tests, and it is
 * cleared around every test.
 */
#include "web/ScrapeBrowserFrm.h"

#include "app/Globals.h"
#include "engines/CaptchaTest.h"
#include "platform/Hosts.h"
#include "platform/WaitUnit.h"
#include "platform/WebBrowser.h"
#include "support/BrowserDriving.h"
#include "support/FixtureMarketplace.h"
#include "web/BrowserPageLoads.h"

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
#include <thread>

namespace {

QString str(const char* text)
{
    return QString::fromUtf8(text);
}

// Serialises the page's embedded init-data object to JSON text so it can come back through the
// synchronous script call as a string for itemsOf to parse.
const QString kPageDataScript = QStringLiteral("JSON.stringify(window._dida_config_._init_data_)");

// The items of a search page's data object, as the search engines read them.
QJsonArray itemsOf(const QString& dataText)
{
    // Each missing level turns into an empty object through toObject(), and text that is not JSON
    // gives an empty document. So a page without this path yields an empty array rather than an
    // error, and the size checks then fail with the page text attached.
    const QJsonObject root = QJsonDocument::fromJson(dataText.toUtf8())
                                 .object()["data"]
                                 .toObject()["data"]
                                 .toObject()["root"]
                                 .toObject()["fields"]
                                 .toObject();
    return root["mods"].toObject()["itemList"].toObject()["content"].toArray();
}

class ScrapeBrowserFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared first so that the Aborted check in a test sees only that test's abort.
        myabort = 0;
        ASSERT_TRUE(market.start());
        // Sends the form's desktop traffic to the fixture; TearDown puts the default hosts back.
        Hosts::set(Hosts::Desktop, market.baseUrl());
        // A hand-over that nobody ends would hold the test for ever.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "watchdog: the test hung";
            // Sets the same abort flag the Abort button sets and closes every top-level window, so
            // that a pending wait or modal hand-over can return.
            myabort = 1;
            for (QWidget* w : QApplication::topLevelWidgets())
                w->close();
        });
        // A 90 000 ms (90 s) limit for the whole test body.
        watchdog.start(90000);
    }

    void TearDown() override
    {
        // Stopped here so the timeout cannot fire while a later test is running.
        watchdog.stop();
        myabort = 0;
        Hosts::resetDefaults();
    }

    QString searchUrl(int page) const
    {
        // The page number fills %1; for example, page 2 ends the URL with "&page=2".
        return market.baseUrl() +
               QStringLiteral("/w/wholesale-.html?g=y&SearchText=phone+case&page=%1").arg(page);
    }
    QString itemUrl(const QString& id) const
    {
        return market.baseUrl() + QStringLiteral("/item/%1.html").arg(id);
    }

    FixtureMarketplace market;
    QTimer watchdog;
};

TEST_F(ScrapeBrowserFormTest, LoadsASearchPageAndReadsItsDataObject)
{
    TScrapeBrowserForm form;
    EXPECT_EQ(form.windowTitle(), str("Data Extraction Browser"));
    EXPECT_TRUE(form.AutoCloseBC->isChecked());
    EXPECT_FALSE(form.CaptchaTimer->isActive());
    EXPECT_EQ(form.WebBrowser->userAgent(), TScrapeBrowserForm::DesktopUserAgent);

    ASSERT_EQ(LoadSearchPage(form, searchUrl(1)), PageLoad::Loaded);
    EXPECT_TRUE(form.searchPageLoaded);
    EXPECT_EQ(form.UrlEdit->text(), searchUrl(1));
    // Confirms that the request actually reached the server with the desktop user agent, not only
    // that the browser reports it.
    EXPECT_EQ(market.searchRequests().last().header(str("User-Agent")), TScrapeBrowserForm::DesktopUserAgent);

    const WebBrowser::ScriptResult data = form.WebBrowser->executeJavaScriptSync(kPageDataScript);
    ASSERT_TRUE(data.ok) << data.error.toStdString();
    const QJsonArray items = itemsOf(data.text);
    // The fixture search page holds 10 items; on failure the first 200 characters of the data text
    // are shown.
    ASSERT_EQ(items.size(), 10) << data.text.left(200).toStdString();
    EXPECT_EQ(items.first().toObject()["productId"].toString(), str("1005006123456789"));
    EXPECT_TRUE(form.GetBrowserSource().contains(str("country-flag-y2023 US")));

    // Addresses that are no web pages are never loaded.
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,x", ""}) {
        SCOPED_TRACE(address);
        // Each refusal must also leave searchPageLoaded false, including for the empty address.
        EXPECT_EQ(LoadSearchPage(form, str(address)), PageLoad::Refused);
        EXPECT_FALSE(form.searchPageLoaded);
    }

    // A bare host typed into the address box gets "http://".
    const QString typed = market.baseUrl().mid(int(qstrlen("http://"))) + str("/w/wholesale-.html?page=2");
    // The leading spaces check that the typed address is trimmed before the scheme is added.
    form.UrlEdit->setText(str("  ") + typed);
    QTest::keyClick(form.UrlEdit, Qt::Key_Return);
    EXPECT_TRUE(waitForBrowser([&] { return form.WebBrowser->url().toString() == str("http://") + typed; }));

    // Abort ends a wait for a page that never finishes loading.
    market.setSearchPages({str("search/never-loads.html")});
    // The click is queued on the event loop and fires after 200 ms, while LoadSearchPage is still
    // waiting on the page that never loads.
    QTimer::singleShot(200, form.AbortBtn, &QPushButton::click);
    EXPECT_EQ(LoadSearchPage(form, searchUrl(1)), PageLoad::Aborted);
    EXPECT_EQ(myabort, 1);
}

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
        // kUntilSolved keeps serving the captcha until the fixture records a solve.
        market.setCaptchaOnNextLoads(FixtureMarketplace::kUntilSolved, c.kind);
        form.AutoCloseBC->setChecked(c.autoClose);
        const int solvedBefore = market.solveCount();
        // Counts how many times the form is shown; a single hand-over per load is expected.
        ShowCounter shows(form);
        bool stillOpenAfterSolving = false;
        // Runs while the form is shown modally for the captcha; the load under test only returns
        // after this callback has ended the hand-over.
        whenShown(form, [&] {
            EXPECT_TRUE(form.isModal());
            EXPECT_TRUE(CheckCaptcha(form.GetBrowserSource()));
            clickElement(*form.WebBrowser, str("solve"));
            if (!c.autoClose) {
                waitForBrowser([&] { return market.solveCount() > solvedBefore; });
                // With auto-close off, the window must still be open 10 s after the solve, until
                // CloseBtn is clicked.
                WaitUnit::waitMs(10 * WaitUnit::secondMs());
                stillOpenAfterSolving = form.isVisible();
                form.CloseBtn->click();
            }
        });

        ASSERT_EQ(LoadSearchPage(form, searchUrl(1)), PageLoad::Loaded);
        EXPECT_EQ(shows.count(), 1);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.CaptchaTimer->isActive());
        EXPECT_EQ(market.solveCount(), solvedBefore + 1);
        EXPECT_EQ(stillOpenAfterSolving, !c.autoClose);
        // The page read again is the clean one.
        EXPECT_FALSE(CheckCaptcha(form.GetBrowserSource()));
        // 10 items again means that the reloaded page, and not the captcha page, was read.
        EXPECT_EQ(itemsOf(form.WebBrowser->executeJavaScriptSync(kPageDataScript).text).size(), 10);
    }
}

TEST_F(ScrapeBrowserFormTest, PunishPageWithoutOverlayOpensAndClosesTheWindowOnOneTest)
{
    market.setPunishOnNextLoads(FixtureMarketplace::kUntilSolved, false);
    TScrapeBrowserForm form;
    ShowCounter shows(form);
    bool openWhileUnsolved = false;
    whenShown(form, [&] {
        // Several timer ticks on the unsolved page: the window stays.
        WaitUnit::waitMs(8 * WaitUnit::secondMs());
        openWhileUnsolved = form.isVisible() && form.CaptchaTimer->isActive();
        clickElement(*form.WebBrowser, str("solve"));
    });
    int parses = 0;
    // The predicate treats a page as the product page when it has the title element. PunishLink is
    // the only captcha kind passed for this load.
    const ItemPageResult result = LoadItemPage(form, itemUrl(FixtureMarketplace::kMainProductId),
                                               [&](const QString& page) {
                                                   ++parses;
                                                   return page.contains(str("data-pl=\"product-title\""));
                                               },
                                               {CaptchaKind::PunishLink});
    EXPECT_EQ(result.status, ItemPageStatus::Found);
    EXPECT_TRUE(openWhileUnsolved);
    EXPECT_EQ(shows.count(), 1);
    EXPECT_EQ(market.solveCount(), 1);
    EXPECT_GE(parses, 1);
    EXPECT_TRUE(result.page.contains(str("Phone Case for iPhone 15")));
    EXPECT_FALSE(form.CaptchaTimer->isActive());

    // A product the marketplace does not have ends the wait too.
    const ItemPageResult missing =
        LoadItemPage(form, itemUrl(FixtureMarketplace::kRemovedId), [](const QString&) { return false; });
    EXPECT_EQ(missing.status, ItemPageStatus::NotFound);
}

TEST_F(ScrapeBrowserFormTest, ALateEndOfAnEarlierLoadDoesNotReportTheNewPage)
{
    market.server().route(str("GET"), str("/slow-earlier"), [](const FixtureRequest&) {
        // The 300 ms sleep makes the earlier page finish after the search navigation has started.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return FixtureResponse::text("<html><body>earlier page</body></html>");
    });
    FixtureResponse slowSearch = market.fileResponse(str("search/phone-case-p1.html"));
    // The 400 ms delay lets the earlier load end first while the search page is still loading.
    slowSearch.delayMs = 400;
    market.setSearchPageResponse(1, slowSearch);

    TScrapeBrowserForm form;
    const quint64 earlier = form.WebBrowser->navigate(QUrl(market.baseUrl() + str("/slow-earlier")));
    ASSERT_TRUE(waitForBrowser([&] { return !market.server().requestsTo(str("/slow-earlier")).isEmpty(); }));
    bool flagWhenEarlierEnded = true;
    bool earlierEnded = false;
    // Records searchPageLoaded at the moment the earlier serial completes. It must still be false
    // then, because that completion belongs to an older navigation.
    QObject::connect(form.WebBrowser, &WebBrowser::navigateComplete, &form,
                     [&](const QUrl&, bool, quint64 serial) {
                         if (serial == earlier) {
                             earlierEnded = true;
                             flagWhenEarlierEnded = form.searchPageLoaded;
                         }
                     });

    // Serials increase, so the new navigation's serial must be larger than the earlier one.
    ASSERT_GT(form.NavigateTo(searchUrl(1)), earlier);
    // Waits up to 30 000 ms for the search page to be reported as loaded.
    ASSERT_TRUE(WaitUnit::waitUntil([&] { return form.searchPageLoaded; }, 30000, {}, 5));
    EXPECT_TRUE(earlierEnded);
    EXPECT_FALSE(flagWhenEarlierEnded);
    EXPECT_FALSE(itemsOf(form.WebBrowser->executeJavaScriptSync(kPageDataScript).text).isEmpty());
}

} // namespace
