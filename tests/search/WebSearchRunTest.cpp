/*
 * Checks WebSearchRun. It builds search-result page addresses for a phrase, fetches those pages
 * through an injected fetch function, and takes item links from them. It then loads each product
 * not already handled through a page loader and writes rows into a product grid. Status, progress,
 * warnings and the end of the run go to a reporter. The fixture swaps in each collaborator:
 * FakeSearchEngine answers fetches, FakePages loads products, RecordingReporter records output,
 * and testRunControl holds the running and stop state. These members are reused, so reset() runs
 * before each test and before each case.
 */
#include "search/WebSearchRun.h"

#include "base/settings/Globals.h"
#include "base/web/LinkHelpers.h"
#include "grids/RowPayload.h"
#include "support/DialogRecorder.h"
#include "support/LinkRunFakes.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {
// Any page the fake engine has no entry for gets this answer; the cases show the run treats it as
// a page without results.
const QString kNoResults =
    QStringLiteral("<li class=\"b_no\"><h1>There are no results for <strong>xyz</strong></h1></li>");

QString resultPage(const QStringList& ids)
{
    // Each ID becomes one result entry whose link has a query after ".html", which productLinks
    // must drop to get the canonical link. An empty list gives a results list with no entries.
    QString page = QStringLiteral("<ol id=\"b_results\">");
    for (const QString& id : ids)
        page += QStringLiteral("<li class=\"b_algo\"><h2><a href=\"https://www.aliexpress.com/item/") + id +
                QStringLiteral(".html?spm=a2g0o.x\">Phone <strong>Case</strong></a></h2></li>");
    return page + QStringLiteral("</ol>");
}

QString desktopLink(const QString& id)
{
    // The canonical item link, whose host comes from Hosts::Desktop.
    return DesktopItemLink(id);
}

// A web search engine that answers from a queue, then from pages by their "first" value.
struct FakeSearchEngine {
    // Queued answers are handed out first, in order, whatever the URL.
    QList<QString> queued;
    QHash<int, QString> byFirst; // missing: the no-results page
    // Every requested URL, in order, so tests can count requests and read their query values.
    QStringList urls;

    WebSearchFetch fetcher()
    {
        // The lambda captures this, so it works only while this engine object lives. reset()
        // assigns into the same member, which keeps that address valid.
        return [this](const QString& url, QString&) {
            urls.append(url);
            if (!queued.isEmpty())
                return queued.takeFirst();
            // A URL without "first" parses as 0, so it gets the page-1 answer.
            const int first = QUrlQuery(QUrl(url)).queryItemValue(QStringLiteral("first")).toInt();
            return byFirst.value(first, kNoResults);
        };
    }
};

class WebSearchRunTest : public LinkRunTest {
protected:
    void SetUp() override
    {
        LinkRunTest::SetUp();
        // reset runs here so each test starts with a fresh grid, fakes and reporter, no stop
        // request and no recorded dialogs.
        reset();
    }

    void reset()
    {
        grid = makeProductGrid(QStringLiteral("KSGrid"));
        engine = FakeSearchEngine();
        pages = FakePages();
        recorder = RecordingReporter();
        // Clearing the stop flag and the running state keeps an earlier case's run from affecting
        // the next one.
        testRunControl().clearStop();
        testRunControl().setRunning(false);
        DialogRecorder::current().clear();
    }

    LinkRunResult run(const QString& phrase = QStringLiteral("phone case"),
                      const QString& markup = QStringLiteral("100"), int maxPages = 3)
    {
        // Each call builds a new run over the current members, so anything set on engine or pages
        // before the call takes effect.
        WebSearchRun search(testRunControl(), *grid, engine.fetcher(), pages.loader(), recorder.reporter());
        return search.run(phrase, markup, maxPages);
    }

    QStringList gridIds() const
    {
        QStringList result;
        // Products start at row 1. An empty grid still has a blank row 1, which gives one empty
        // ID.
        for (int r = 1; r < grid->rowCount(); ++r)
            result.append(AnchorText(cellOf(*grid, r, QStringLiteral("Product ID"))));
        return result;
    }

    // These end steps are expected after every run, including warnings, aborts and thrown errors:
    // not running, not busy, idle at least once, a final status, and finished reported.
    void expectEndSteps(const QString& status = QStringLiteral("Done")) const
    {
        EXPECT_FALSE(testRunControl().running());
        EXPECT_FALSE(recorder.busyNow);
        EXPECT_GE(recorder.idleCount, 1);
        ASSERT_FALSE(recorder.statuses.isEmpty());
        EXPECT_EQ(recorder.statuses.last(), status);
        EXPECT_GE(recorder.finished, 1);
    }

    std::unique_ptr<GridModel> grid;
    FakeSearchEngine engine;
    FakePages pages;
    RecordingReporter recorder;
};
} // namespace

TEST_F(WebSearchRunTest, ResultPageAddresses)
{
    // Pointing the search host at a fixed local address makes the whole expected URL predictable.
    Hosts::set(Hosts::SearchEngine, QStringLiteral("http://127.0.0.1:5000"));
    const QString rdrig = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    struct Case {
        const char* phrase;
        int page;
        const char* query;
    };
    // "first" is 0 for page 1 and 25 × (page − 1) + 1 after that: page 2 gives 26, 3 gives 51, 10
    // gives 226. The phrase is trimmed and put after a site filter, with +, #, =, ?, /, % and &
    // percent-encoded, and "-", "_", ".", "~" left as they are.
    const Case cases[] = {
        {"phone case", 1, "q=site%3Aaliexpress.com%2Fitem%2F%20phone%20case&count=25&first=0"},
        {"phone case", 2, "q=site%3Aaliexpress.com%2Fitem%2F%20phone%20case&count=25&first=26"},
        {"phone case", 3, "q=site%3Aaliexpress.com%2Fitem%2F%20phone%20case&count=25&first=51"},
        {"  case  ", 10, "q=site%3Aaliexpress.com%2Fitem%2F%20case&count=25&first=226"},
        // Nothing typed can add or change a query key.
        {"cases & covers", 1, "q=site%3Aaliexpress.com%2Fitem%2F%20cases%20%26%20covers&count=25&first=0"},
        {"a+b#c=d?e/f", 1, "q=site%3Aaliexpress.com%2Fitem%2F%20a%2Bb%23c%3Dd%3Fe%2Ff&count=25&first=0"},
        {"hülle 100%", 1, "q=site%3Aaliexpress.com%2Fitem%2F%20h%C3%BClle%20100%25&count=25&first=0"},
        {"usb-c_cable.~", 1, "q=site%3Aaliexpress.com%2Fitem%2F%20usb-c_cable.~&count=25&first=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        // rdrig is passed in here, so the random value in the URL is fixed.
        EXPECT_EQ(WebSearchRun::resultPageUrl(QString::fromUtf8(c.phrase), c.page, rdrig),
                  QStringLiteral("http://127.0.0.1:5000/search?") + QString::fromUtf8(c.query) +
                      QStringLiteral("&rdr=1&rdrig=") + rdrig);
    }
}

TEST_F(WebSearchRunTest, EveryRequestCarriesANewRandomValue)
{
    // The first fetch gets the no-results page, so page 1 is asked for twice and then page 2,
    // which makes three URLs.
    engine.queued = {kNoResults};
    engine.byFirst = {{0, resultPage({})}, {26, resultPage({})}};
    run(QStringLiteral("phone case"), QStringLiteral("100"), 2);
    ASSERT_EQ(engine.urls.size(), 3);
    // Each URL must end with a 32-character value of capitals and digits; after duplicates are
    // removed, three distinct values must remain.
    const QRegularExpression random(QStringLiteral("&rdr=1&rdrig=([A-Z0-9]{32})$"));
    QStringList values;
    for (const QString& url : std::as_const(engine.urls)) {
        const QRegularExpressionMatch match = random.match(url);
        ASSERT_TRUE(match.hasMatch()) << url.toStdString();
        values.append(match.captured(1));
    }
    values.removeDuplicates();
    EXPECT_EQ(values.size(), 3);
}

TEST_F(WebSearchRunTest, ProductLinksOfTheFixtureResultPages)
{
    Hosts::set(Hosts::Desktop, QStringLiteral("http://127.0.0.1:4080"));
    const auto ids = [](const QString& file) {
        QStringList result;
        for (const QString& link :
             WebSearchRun::productLinks(fixtureText(QStringLiteral("marketplace/websearch/") + file))) {
            // Every link must be exactly the canonical desktop form for its ID.
            EXPECT_EQ(link, QStringLiteral("http://127.0.0.1:4080/item/") + ProductIdFromLink(link) +
                                QStringLiteral(".html"));
            result.append(ProductIdFromLink(link));
        }
        return result;
    };
    EXPECT_EQ(ids(QStringLiteral("results-p1.html")),
              (QStringList{QStringLiteral("1005006123456789"), QStringLiteral("1005006123456790"),
                           QStringLiteral("1005006123456791"), QStringLiteral("1005006147704043"),
                           QStringLiteral("1005007846551318"), QStringLiteral("1005007019882675"),
                           QStringLiteral("1005006250908831"), QStringLiteral("1005007939649594"),
                           QStringLiteral("1005006887477640"), QStringLiteral("1005006123456792")}));
    // One ID also appears on page 1, so productLinks does not remove duplicates across pages.
    EXPECT_EQ(ids(QStringLiteral("results-p2.html")),
              (QStringList{QStringLiteral("1005007925855891"), QStringLiteral("1005007345575068"),
                           QStringLiteral("1005006906928429"), QStringLiteral("1005007292326309"),
                           QStringLiteral("1005006258973371"), QStringLiteral("1005007846551318"),
                           QStringLiteral("1005006123456794"), QStringLiteral("1005006123456793")}));
    EXPECT_TRUE(ids(QStringLiteral("no-results.html")).isEmpty());
    EXPECT_TRUE(
        WebSearchRun::isNoResultsPage(fixtureText(QStringLiteral("marketplace/websearch/no-results.html"))));

    // Links under a product name are listed as canonical item links, once.
    const QStringList named = WebSearchRun::productLinks(QStringLiteral(
        "<a href=\"https://www.aliexpress.com/item/Case-Blue/1005000000000007.html\">x</a>"
        "<a href=\"https://www.aliexpress.com/item/1005000000000007.html\">x</a>"
        "<a href=\"https://es.aliexpress.com/store/product/Case/912_1005000000000008.html\">x</a>"));
    EXPECT_EQ(named, (QStringList{desktopLink(QStringLiteral("1005000000000007")),
                                  desktopLink(QStringLiteral("1005000000000008"))}));
}

TEST_F(WebSearchRunTest, NoResultsRule)
{
    const QString p1 = resultPage({QStringLiteral("1005000000000001")});
    const QString p2 = resultPage({QStringLiteral("1005000000000002")});
    struct Case {
        const char* name;
        QList<QString> queued;
        QHash<int, QString> byFirst;
        QStringList firsts; // the "first" value of each request, in order
        QStringList rows;
        QString warning;
        QString endStatus = QStringLiteral("Done");
    };
    // An empty page 1 is fetched again once; a second empty answer ends the run with a warning. An
    // empty page 2 ends it without a warning. An empty answer from the fetcher is counted as
    // unreadable, not taken as a no-results page, and the run goes on to pages 2 and 3; the number
    // 3 in its warning is the number of result pages requested. Page 3 (first=51) is missing in
    // the first and third cases and so ends them quietly.
    const Case cases[] = {
        {"page 1 empty once, then results",
         {kNoResults},
         {{0, p1}, {26, p2}},
         {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("26"), QStringLiteral("51")},
         {QStringLiteral("1005000000000001"), QStringLiteral("1005000000000002")},
         {}},
        {"page 1 empty twice",
         {kNoResults, kNoResults},
         {{0, p1}},
         {QStringLiteral("0"), QStringLiteral("0")},
         {},
         QStringLiteral("No results were found, try a different search phrase.")},
        {"page 2 empty ends quietly",
         {},
         {{0, p1}},
         {QStringLiteral("0"), QStringLiteral("26")},
         {QStringLiteral("1005000000000001")},
         {}},
        {"a failed fetch is counted and said, not taken for a page without results",
         {QString()},
         {{26, p2}, {51, p1}},
         {QStringLiteral("0"), QStringLiteral("26"), QStringLiteral("51")},
         {QStringLiteral("1005000000000002"), QStringLiteral("1005000000000001")},
         {},
         QStringLiteral("1 of 3 result pages could not be read (an empty answer)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        engine.queued = c.queued;
        engine.byFirst = c.byFirst;
        run();
        QStringList firsts;
        for (const QString& url : std::as_const(engine.urls))
            firsts.append(QUrlQuery(QUrl(url)).queryItemValue(QStringLiteral("first")));
        EXPECT_EQ(firsts, c.firsts);
        // A grid without products shows its one blank row.
        EXPECT_EQ(gridIds(), c.rows.isEmpty() ? QStringList{QString()} : c.rows);
        EXPECT_EQ(recorder.warnings, c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        // Messages reach the user through the reporter, never as dialogs.
        EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
        expectEndSteps(c.endStatus);
    }
}

TEST_F(WebSearchRunTest, AtMostTheChosenNumberOfPages)
{
    // The keys run 0, 26, 51 and on to 376 (16 pages), so only maxPages limits the run to 10
    // requests.
    for (int first = 0; first < 400; first = first ? first + 25 : 26)
        engine.byFirst.insert(first, resultPage({QStringLiteral("1005000000000001")}));
    run(QStringLiteral("phone case"), QStringLiteral("100"), 10);
    EXPECT_EQ(engine.urls.size(), 10);
    expectEndSteps();
}

TEST_F(WebSearchRunTest, KnownProductsAreNotLoadedAgain)
{
    const QString a = QStringLiteral("1005000000000001");
    const QString b = QStringLiteral("1005000000000002");
    const QString c = QStringLiteral("1005000000000003");
    const QString d = QStringLiteral("1005000000000004");
    // a is already a row, its link written with http:// and capitals.
    WritePageRow(*grid, QStringLiteral("http://WWW.aliexpress.com/item/") + a + QStringLiteral(".html"),
                 fakeFields(a));
    // b appears on both pages; c is not found on page 1 and still counts as handled on page 2.
    engine.byFirst = {{0, resultPage({a, b, c})}, {26, resultPage({b, c, d, d})}};
    pages.notFound = {c};
    const LinkRunResult result = run(QStringLiteral("phone case"), QStringLiteral("100"), 2);
    // b and d are loaded once each even though they repeat. c is loaded once and gives no row, and
    // is not loaded again on page 2. a is never loaded.
    EXPECT_EQ(pages.ids(), (QStringList{b, c, d}));
    EXPECT_EQ(gridIds(), (QStringList{a, b, d}));
    // Only b and d give rows; the not-found product c writes nothing.
    EXPECT_EQ(result.rowsWritten, 2);
    // Loaded without an orders text; the row's link is the one loaded.
    EXPECT_EQ(pages.orders, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(PayloadValue(grid->cell(0, 2), kPayloadLink), desktopLink(b));
    // The product count in the status includes the already-known a, so page 1 shows 3 products.
    EXPECT_EQ(recorder.statuses.mid(0, 3), (QStringList{QStringLiteral("Page 1 of 2, Product 1 of 3"),
                                                        QStringLiteral("Page 1 of 2, Product 2 of 3"),
                                                        QStringLiteral("Page 1 of 2, Product 3 of 3")}));
    EXPECT_EQ(recorder.progressMaxima, (QList<int>{0, 2, 2}));
    expectEndSteps();
}

TEST_F(WebSearchRunTest, PagesGivenUpOnAndReviewsNotReadAreSaidOnceInTheEndStatus)
{
    const QString a = QStringLiteral("1005000000000001");
    const QString b = QStringLiteral("1005000000000002");
    const QString c = QStringLiteral("1005000000000003");
    const QString d = QStringLiteral("1005000000000004");
    struct Case {
        const char* name;
        QStringList timedOut;
        QStringList reviewsUnread;
        QStringList rows;
        QString endStatus;
    };
    // Products that time out give no row and are counted out of all 4 product pages. Reviews not
    // read still give a row and are counted out of the products that gave rows, which is 2 in the
    // last case. Both messages are joined with "; " in the final status, not sent as warnings.
    const QList<Case> cases = {
        {"every page read", {}, {}, {a, b, c, d}, QStringLiteral("Done")},
        {"a product page that never got ready",
         {c},
         {},
         {a, b, d},
         QStringLiteral("1 of 4 product pages did not answer within the time-out")},
        {"both",
         {a, d},
         {b},
         {b, c},
         QStringLiteral("2 of 4 product pages did not answer within the time-out; Reviews could not be read "
                        "for 1 of 2 products")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        engine.byFirst = {{0, resultPage({a, b})}, {26, resultPage({c, d})}};
        pages.timedOut = k.timedOut;
        pages.reviewsUnread = k.reviewsUnread;
        const LinkRunResult result = run(QStringLiteral("phone case"), QStringLiteral("100"), 2);
        EXPECT_EQ(result.pagesTimedOut, k.timedOut.size());
        EXPECT_EQ(gridIds(), k.rows);
        EXPECT_TRUE(recorder.warnings.isEmpty());
        ASSERT_FALSE(recorder.statuses.isEmpty());
        EXPECT_EQ(recorder.statuses.last(), k.endStatus);
    }
}

TEST_F(WebSearchRunTest, TheFirstProductFillsTheBlankRowOfAnEmptyGrid)
{
    // A new grid has a header row and one blank row. The first product fills the blank row, so two
    // products give 3 rows, not 4.
    engine.byFirst = {
        {0, resultPage({QStringLiteral("1005000000000001"), QStringLiteral("1005000000000002")})}};
    run(QStringLiteral("phone case"), QStringLiteral("100"), 1);
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(gridIds(),
              (QStringList{QStringLiteral("1005000000000001"), QStringLiteral("1005000000000002")}));
    for (const QString& title :
         {QStringLiteral("Search Phrase"), QStringLiteral("Category"), QStringLiteral("Ship From Country"),
          QStringLiteral("Top Selling"), QStringLiteral("Top Selling 7 Days")})
        EXPECT_EQ(cellOf(*grid, 1, title), notGivenText) << title.toStdString();
}

TEST_F(WebSearchRunTest, ChecksWarnThroughTheReporterAndFetchNothing)
{
    struct Case {
        const char* phrase;
        const char* markup;
        const char* warning;
    };
    // The markup must be an integer, so empty, letters and "1.5" are refused. A phrase of only
    // whitespace is refused, while " 100 " with spaces passes. When both are bad, only the markup
    // warning is given.
    const Case cases[] = {
        {"phone case", "", "The mark up percentage must be a valid number. Example: 100"},
        {"phone case", "abc", "The mark up percentage must be a valid number. Example: 100"},
        {"phone case", "1.5", "The mark up percentage must be a valid number. Example: 100"},
        {"", "100", "Enter a search phrase"},
        {" \t ", " 100 ", "Enter a search phrase"},
        // The mark-up is checked first.
        {"", "", "The mark up percentage must be a valid number. Example: 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phrase) + "|" + c.markup);
        reset();
        run(QString::fromUtf8(c.phrase), QString::fromUtf8(c.markup));
        EXPECT_EQ(recorder.warnings, QStringList{QString::fromUtf8(c.warning)});
        EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
        // A refused input ends the run before any fetch, yet the end steps still happen.
        EXPECT_TRUE(engine.urls.isEmpty());
        expectEndSteps();
    }
}

TEST_F(WebSearchRunTest, AbortAndErrorEndTheRunKeepingTheRowsBefore)
{
    const QString a = QStringLiteral("1005000000000001");
    const QString b = QStringLiteral("1005000000000002");
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "error" : "abort");
        reset();
        engine.byFirst = {{0, resultPage({a, b, QStringLiteral("1005000000000003")})}, {26, resultPage({})}};
        (throws ? pages.throwAt : pages.abortAt) = b;
        // The abort or error comes while b loads: a is already written, b gets no row, the third
        // product is never loaded and page 2 is never fetched. The error leaves run() as
        // std::runtime_error, and the end steps still happen.
        if (throws)
            EXPECT_THROW(run(), std::runtime_error);
        else
            EXPECT_TRUE(run().aborted);
        EXPECT_EQ(pages.ids(), (QStringList{a, b}));
        EXPECT_EQ(gridIds(), QStringList{a});
        EXPECT_EQ(engine.urls.size(), 1);
        expectEndSteps();
    }
}
