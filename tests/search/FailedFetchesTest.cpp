// Every windowless run that fetches, against every way a fetch fails: each ends with one status
// line (or one warning) naming how many of what failed and why, and stores nothing of the failed
// answers. Fetches over HTTP go to a fixture server; the browser-driven pages come from fakes
// that show what the browser shows for each failure.
#include "search/CategoryDownload.h"
#include "search/KeywordGeneratorRun.h"
#include "search/KeywordGridRows.h"
#include "search/ManualLinksRun.h"
#include "search/MoreDataRun.h"
#include "search/OlderSearchRun.h"
#include "search/ProductPageParser.h"
#include "search/ResultCountRequest.h"
#include "search/ResultCountRun.h"
#include "search/SearchPagesRun.h"
#include "search/WebSearchRun.h"

#include "base/settings/Globals.h"
#include "base/web/LinkHelpers.h"
#include "base/web/PageFetchers.h"
#include "grids/GridHelpers.h"
#include "scrapers/BrowserTimerRun.h"
#include "scrapers/OlderMoreData.h"
#include "support/FakePageSource.h"
#include "support/FetchFailures.h"
#include "support/FixtureServer.h"
#include "support/LinkRunFakes.h"
#include "support/QStringPrinter.h"
#include "tools/OlderDownloads.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Failure = FetchFailure;

// The reason text that HTTP-fetching runs are expected to report for the HttpError rows, where
// SetUp has the fixture server answer every request through failingAnswer(f, 503); web search,
// result counts, keyword suggestions, the older page reasons and the picture download all expect
// it.
const QString kHttp503 = QStringLiteral("HttpError::Status: HTTP/1.1 503 Service Unavailable");
// The reason expected on the TimeOut rows of the runs that fetch over HTTP, under a short name to
// match kHttp503.
const QString kReadTimeout = kFetchReadTimeout;

// What one run showed at its end and what it stored.
struct Ended {
    QString said;       // the end status, or the one warning of a run that ends with one
    QStringList stored; // the values the run wrote where the failed answers' data would go
    // The test expects zero here, so a run that returns with its running flag still set fails on
    // every row.
    int busyLeft = 0;   // the run flag afterwards
};

// Each row pairs a run name from kRuns with one fetch failure; the name picks the RunCase and the
// failure decides both the fake pages or server answers and the expected end text.
class FailedFetches : public ::testing::TestWithParam<std::tuple<const char*, Failure>> {
public:
    // Default tables, host defaults and the run control's stop and running state are reset before
    // each row, so a row never sees what the previous row left behind.
    void SetUp() override
    {
        FillDefaultTables();
        Hosts::resetDefaults();
        testRunControl().clearStop();
        testRunControl().setRunning(false);
        // ASSERT_TRUE in SetUp ends the row before the run if the fixture server cannot start, so
        // no run is driven against a dead server.
        ASSERT_TRUE(server.start());
        const Failure f = failure();
        // Only the time-out rows hold a ShortFetchTimeouts; it is an optional member, so it lives
        // exactly as long as the fixture and is gone again when the row ends.
        if (f == Failure::TimeOut)
            shortTimeouts.emplace();
        // The pattern ".*" sends every request to the same failing answer; f is captured by value
        // so the handler does not depend on GetParam later.
        server.route(QString(), QStringLiteral(".*"),
                     [f](const FixtureRequest&) { return failingAnswer(f, 503); });
        // Every host the runs address is pointed at the fixture server, so an HTTP fetch made by
        // any run in this file lands on the failing route.
        Hosts::set(Hosts::Mobile, server.baseUrl());
        Hosts::set(Hosts::SearchEngine, server.baseUrl());
        Hosts::set(Hosts::Login, server.baseUrl());
        Hosts::set(Hosts::Freight, server.baseUrl());
        Hosts::set(Hosts::Feedback, server.baseUrl());
    }
    // The server stops before the shared state is reset, so no late answer reaches a run after the
    // running flag and hosts are cleared.
    void TearDown() override
    {
        server.stop();
        testRunControl().clearStop();
        testRunControl().setRunning(false);
        Hosts::resetDefaults();
        FreeDefaultTables();
    }
    // The failure is the second element of the row's tuple; the first is the run name that runCase
    // looks up.
    Failure failure() const { return std::get<1>(GetParam()); }

    FixtureServer server;
    std::optional<ShortFetchTimeouts> shortTimeouts; // for the time-out rows
};

// ---- The runs ----------------------------------------------------------------------------------

// The browser's search page for each failure: an error, refusal, verification or empty page loads,
// and the page data script finds no data in it; a time-out is the wait's.
// What the browser shows for a page answered with each failure but the time-out.
QString browserPage(Failure f)
{
    // TimeOut and EmptyBody both fall to the empty page, so a page not loaded in time shows the
    // browser nothing, just as an empty answer does.
    return f == Failure::HttpError    ? QStringLiteral("<h1>503 Service Unavailable</h1>")
           : f == Failure::Refusal    ? QString::fromUtf8(kRefusalAnswer)
           : f == Failure::VerifyPage ? QString::fromUtf8(kVerifyPageAnswer)
                                      : QString();
}

// Search pages p1 and p2 failing.
void failSearchPages(FakeSource& source, Failure f)
{
    // On a time-out both search addresses are listed as timed out; every other failure instead
    // fills otherPage, whose second field is the browser page for that failure.
    if (f == Failure::TimeOut)
        source.timedOut = {QStringLiteral("p1"), QStringLiteral("p2")};
    else
        source.otherPage = {QString(), browserPage(f)};
}

// KeywordSearch and BestSellers share this body and differ only in the kind; both must end with
// the same searchPagesSaid text.
Ended searchPages(FailedFetches&, Failure f, SearchPagesRun::Kind kind)
{
    FakeSource source;
    failSearchPages(source, f);
    QStringList rows;
    SearchRowWriter writer;
    // Each row the run writes adds its product ID here, so any written row makes stored non-empty
    // and fails the row.
    writer.writeRow = [&rows](const SearchRowValues& row) { rows << row.productId; };
    RecordingReporter recorder;
    SearchPagesRun::Setup setup;
    setup.kind = kind;
    SearchPagesRun::Category category;
    category.name = QStringLiteral("Phone Cases");
    category.addresses = {QStringLiteral("p1"), QStringLiteral("p2")};
    setup.categories = {category};
    setup.countries = Countries;
    SearchPagesRun(testRunControl(), source, writer, recorder.reporter()).run(setup);
    // QList::value gives an empty string when there is no status (index -1), and the infos are
    // appended with no separator before them, so the expected text also requires that the run
    // reported no info at all.
    return {recorder.statuses.value(recorder.statuses.size() - 1) + recorder.infos.join(QLatin1Char('|')),
            rows, testRunControl().running()};
}

// The older search over search pages p1 and p2; with itemPages, p1 lists two products whose
// pages fail: an error answer ends the wait at once, a refusal, verification or empty page never
// shows a title, so the wait runs out.
Ended olderSearch(Failure f, bool itemPages)
{
    // Without itemPages both search pages fail, giving the searchPagesSaid text; with itemPages
    // only p1 is searched and it loads, so the failures come from its two product pages and the
    // itemPagesSaid text applies.
    FakeSource source;
    OlderSearchRun::Setup setup;
    setup.addresses = {QStringLiteral("p1")};
    const QStringList ids = {QStringLiteral("1005000000000001"), QStringLiteral("1005000000000002")};
    if (itemPages) {
        source.setPage(QStringLiteral("p1"), FakeSource::Page{searchPageJson(ids), QString()});
        QStringList links;
        for (const QString& id : ids)
            links << DesktopItemLink(id);
        // An HttpError marks both product links failed and a TimeOut marks them timed out;
        // refusal, verification and empty pages are in neither list and are served through
        // otherPage instead.
        if (f == Failure::HttpError)
            source.failed = links;
        else if (f == Failure::TimeOut)
            source.timedOut = links;
        source.otherPage = {QString(), browserPage(f)};
        source.pollsBeforeTimeOut = 3;
    } else {
        // Adding p2 makes the count two of two search pages, matching the searchPagesSaid text
        // shared with the newer search runs.
        setup.addresses << QStringLiteral("p2");
        failSearchPages(source, f);
    }
    QStringList rows;
    OlderSearchRun::Writer writer;
    // The field list is ignored; only the product ID of each written item is collected, and the
    // expected list is empty.
    writer.writeRow = [&rows](const SearchPageItem& item, const ProductFieldList&) {
        rows << item.productId;
    };
    RecordingReporter recorder;
    const RunReporter reporter = recorder.reporter();
    OlderSearchRun(
        testRunControl(), source,
        [](const QString& page, const QString& orders) {
            return ParseProductPage(page, QString(), QStringLiteral("100"), orders);
        },
        writer, reporter)
        .run(setup);
    return {recorder.statuses.value(recorder.statuses.size() - 1) + recorder.infos.join(QLatin1Char('|')),
            rows, testRunControl().running()};
}

// HttpError and Refusal share one reason because the browser page for each holds no search data;
// TimeOut breaks out of the switch to the last return, which is also reached for any value outside
// the enum.
QString searchPagesSaid(Failure f)
{
    switch (f) {
    case Failure::HttpError:
    case Failure::Refusal:
        return QStringLiteral("2 of 2 search pages could not be read (no search data in the page)");
    case Failure::VerifyPage:
        return QStringLiteral(
            "2 of 2 search pages could not be read (the marketplace asked for a verification)");
    case Failure::EmptyBody:
        return QStringLiteral("2 of 2 search pages could not be read (an empty page)");
    case Failure::TimeOut:
        break;
    }
    return QStringLiteral("2 of 2 search pages did not answer within the time-out");
}

// The search fetch goes over HTTP through BingSearch with its error text captured, while product
// pages come from FakePages, so only the result pages meet the failing server.
Ended webSearch(FailedFetches&, Failure)
{
    auto grid = makeProductGrid(QStringLiteral("KSGrid"));
    FakePages pages;
    RecordingReporter recorder;
    WebSearchRun run(
        testRunControl(), *grid, [](const QString& url, QString& error) { return BingSearch(url, &error); },
        pages.loader(), recorder.reporter());
    // The expected text counts two result pages, the same number passed as the last argument here.
    run.run(QStringLiteral("phone case"), QStringLiteral("100"), 2);
    // Both the IDs the page loader was asked for and the Product ID cells of rows 1 and up count
    // as stored; blank cells are dropped, so only real IDs fail the row.
    QStringList stored = pages.ids();
    for (int row = 1; row < grid->rowCount(); ++row)
        stored << cellOf(*grid, row, QStringLiteral("Product ID"));
    stored.removeAll(QString());
    // Warnings, not infos, are appended here, so the run must end with the status alone and raise
    // no warning.
    return {recorder.statuses.value(recorder.statuses.size() - 1) + recorder.warnings.join(QLatin1Char('|')),
            stored, testRunControl().running()};
}

QString webSearchSaid(Failure f)
{
    // TimeOut reaches the last branch, kReadTimeout; for example, Refusal gives "2 of 2 result
    // pages could not be read (no results in the page)".
    const QString reason = f == Failure::HttpError ? kHttp503
                           : f == Failure::Refusal ? QStringLiteral("no results in the page")
                           : f == Failure::VerifyPage
                               ? QStringLiteral("the search engine asked for a verification")
                           : f == Failure::EmptyBody ? QStringLiteral("an empty answer")
                                                     : kReadTimeout;
    return QStringLiteral("2 of 2 result pages could not be read (") + reason + QLatin1Char(')');
}

// The browser's product page for each failure: an error answer ends the wait at once as failed;
// a refusal, verification or empty page never shows a product title, so the wait runs out.
ItemPageLoad failingItemPages(Failure f, QStringList& asked)
{
    // asked is captured by reference, so the caller's list must outlive every use of the returned
    // loader; every failure except HttpError reports TimedOut, because those pages never show a
    // title.
    return [f, &asked](const QString& url, const QString&, ProductFieldList&) {
        asked << url;
        return f == Failure::HttpError ? ItemPageOutcome::Failed : ItemPageOutcome::TimedOut;
    };
}

QString itemPagesSaid(Failure f, const QString& what)
{
    // Only HttpError has its own wording, mirroring the loader's two outcomes; with what "links"
    // and a refusal the text is "2 of 2 links did not answer within the time-out".
    return f == Failure::HttpError ? QStringLiteral("2 of 2 %1 could not be read (an error answer)").arg(what)
                                   : QStringLiteral("2 of 2 %1 did not answer within the time-out").arg(what);
}

// Two search rows with product IDs give the run exactly two pages to ask for, which the EXPECT_EQ
// on asked checks.
Ended moreData(FailedFetches&, Failure f)
{
    auto grid = makeProductGrid(QStringLiteral("KSGrid"));
    addSearchRow(*grid, QStringLiteral("1005000000000001"));
    addSearchRow(*grid, QStringLiteral("1005000000000002"));
    QStringList asked;
    RecordingReporter recorder;
    MoreDataRun(testRunControl(), *grid, failingItemPages(f, asked), recorder.reporter())
        .run(QStringLiteral("ALL"));
    EXPECT_EQ(asked.size(), 2);
    // The rows keep their placeholders: nothing of a failed page is a value.
    QStringList stored;
    for (int row = 1; row < grid->rowCount(); ++row)
        stored << cellOf(*grid, row, QStringLiteral("Rating"))
               << cellOf(*grid, row, QStringLiteral("Reviews"));
    // Removing the placeholder leaves only Rating or Reviews cells the run overwrote; an untouched
    // grid gives an empty list.
    stored.removeAll(notExtractedText);
    return {recorder.statuses.value(recorder.statuses.size() - 1), stored, testRunControl().running()};
}

// The two IDs go in as manual links; the Product ID column must stay free of non-blank values, so
// no row may be written for a failed link.
Ended manualLinks(FailedFetches&, Failure f)
{
    auto grid = makeProductGrid(QStringLiteral("KSGrid"));
    QStringList asked;
    RecordingReporter recorder;
    ManualLinksRun(testRunControl(), *grid, failingItemPages(f, asked), recorder.reporter())
        .run({QStringLiteral("1005000000000001"), QStringLiteral("1005000000000002")});
    EXPECT_EQ(asked.size(), 2);
    QStringList stored;
    for (int row = 1; row < grid->rowCount(); ++row)
        stored << cellOf(*grid, row, QStringLiteral("Product ID"));
    stored.removeAll(QString());
    return {recorder.statuses.value(recorder.statuses.size() - 1), stored, testRunControl().running()};
}

// The keyword grid of the keyword runs, with its reporter's status and warnings.
struct KeywordGrid {
    // The grid is laid out from the "KGGrid" layout, so the Rank, Results and Keyword columns used
    // below are found by title.
    GridModel grid;
    QStringList statuses;
    QStringList warnings;
    KeywordGrid()
    {
        grid.setName(QStringLiteral("KGGrid"));
        DoSetGrid(grid, GridLayoutItems(QStringLiteral("KGGrid")));
    }
    KeywordRunReporter reporter()
    {
        KeywordRunReporter r;
        // The reporter's callbacks capture this, so a KeywordGrid must stay in place, neither
        // copied nor moved, while a reporter made from it is in use.
        r.status = [this](const QString& t) { statuses << t; };
        r.warning = [this](const QString& t) { warnings << t; };
        return r;
    }
    // Rows start at 1, past the header row, and the column index is looked up by title for each
    // row.
    QStringList column(const QString& title) const
    {
        QStringList values;
        for (int row = 1; row < grid.rowCount(); ++row)
            values << grid.cell(GetColIndex(grid, title), row);
        return values;
    }
};

Ended resultCounts(FailedFetches&, Failure)
{
    KeywordGrid k;
    for (const char* keyword : {"phone case", "usb cable"}) {
        // The first keyword reuses row 1 of the empty grid and the second adds a row, giving one
        // row per keyword, rows 1 and 2.
        const int row = isGridEmpty(k.grid) ? 1 : k.grid.addRow();
        InsertToGrid(k.grid, QStringLiteral("1"), QStringLiteral("Rank"), row);
        InsertToGrid(k.grid, QStringLiteral("not-extracted"), QStringLiteral("Results"), row);
        InsertToGrid(k.grid, QString::fromLatin1(keyword), QStringLiteral("Keyword"), row);
    }
    KeywordGridRows rows(k.grid);
    // Each count request is posted over HTTP through MobileSearchPostQuiet with the request's own
    // address, host, referer and body, so all of them reach the failing server.
    ResultCountRun(
        testRunControl(), rows,
        [](const ResultCountRequest& r, QString& error) {
            return MobileSearchPostQuiet(r.address, r.host, r.referer, r.body, &error);
        },
        k.reporter())
        .run();
    // Results cells still at the not-extracted placeholder are removed, so only a count the run
    // actually wrote would remain.
    QStringList stored = k.column(QStringLiteral("Results"));
    stored.removeAll(notExtractedText);
    return {k.statuses.value(k.statuses.size() - 1) + k.warnings.join(QLatin1Char('|')), stored,
            testRunControl().running()};
}

QString resultCountsSaid(Failure f)
{
    // Refusal and VerifyPage both answer with text but no count, and so share the last reason;
    // EmptyBody counts as no answer at all.
    const QString reason = f == Failure::HttpError ? kHttp503
                           : f == Failure::TimeOut ? kReadTimeout
                           : f == Failure::EmptyBody
                               ? QStringLiteral("no answer from the mobile search service")
                               : QStringLiteral("the answer held no result count");
    // The message comes from the run's own formatter with two failed of two, matching the two
    // keywords seeded above.
    return ResultCountRun::failedCountsMessage(2, 2, reason);
}

// The grid starts with no rows; any non-blank Keyword cell afterwards means a suggestion was
// stored from a failed lookup.
Ended keywordSuggestions(FailedFetches&, Failure)
{
    KeywordGrid k;
    KeywordGridRows rows(k.grid);
    KeywordGeneratorRun(testRunControl(), rows,
                        KeywordGeneratorRun::FetchWithError([](const QString& address, QString& error) {
                            return MyGetContentsSecure(address, &error);
                        }),
                        k.reporter())
        .run({QStringLiteral("phone a"), QStringLiteral("phone b")}, QStringLiteral("All"), QString());
    QStringList stored = k.column(QStringLiteral("Keyword"));
    stored.removeAll(QString());
    // Only warnings make up the said text here, so this run must end with its warning and not with
    // a separate status.
    return {k.warnings.join(QLatin1Char('|')), stored, testRunControl().running()};
}

QString keywordSuggestionsSaid(Failure f)
{
    // As with result counts, Refusal and VerifyPage share the last reason, since both answer
    // without a suggestion list.
    const QString reason = f == Failure::HttpError   ? kHttp503
                           : f == Failure::TimeOut   ? kReadTimeout
                           : f == Failure::EmptyBody ? QStringLiteral("no answer from the suggestion service")
                                                     : QStringLiteral("the answer held no suggestion list");
    // Two of two matches the two seed keywords passed to the run.
    return KeywordGeneratorRun::failedLookupsMessage(2, 2, reason);
}

// ---- The older scrapers' runs -----------------------------------------------------------------

// A result grid of the older runs: two rows linking to item pages on the fixture server, their
// detail cells "not-extracted".
std::unique_ptr<GridModel> olderGrid(const FailedFetches& t, const QStringList& titles)
{
    // Three rows give header row 0 and data rows 1 and 2, with one column per title plus column 0
    // for the link; row 1 links to the server's "/item/1005001.html", and row 2 to
    // ".../1005002.html".
    auto grid = std::make_unique<GridModel>(1, 0);
    grid->setName(QStringLiteral("DataGrid"));
    grid->setColumnCount(int(titles.size()) + 1);
    grid->setRowCount(3);
    for (int c = 0; c < titles.size(); ++c)
        grid->setCell(c + 1, 0, titles.at(c));
    for (int r = 1; r <= 2; ++r) {
        grid->setCell(0, r,
                      QStringLiteral("pLink:%1/item/100500%2.html|</Z>").arg(t.server.baseUrl()).arg(r));
        for (int c = 1; c <= titles.size(); ++c)
            grid->setCell(c, r, notExtractedText);
    }
    return grid;
}

// The cells of these titles that hold anything but "not-extracted".
QStringList storedCells(const GridModel& grid, const QStringList& titles)
{
    // Each surviving cell is reported as "title=value", so a failure message shows which column
    // was written and with what.
    QStringList stored;
    for (int r = 1; r < grid.rowCount(); ++r) {
        for (const QString& title : titles) {
            const QString cell = grid.cell(GetColIndex(grid, title), r);
            if (cell != notExtractedText)
                stored << title + QLatin1Char('=') + cell;
        }
    }
    return stored;
}

// These four detail columns are the ones checked when the item pages themselves fail.
const QStringList kOlderDetails = {QStringLiteral("Store Age (years)"), QStringLiteral("Stock"),
                                   QStringLiteral("Wishes"), QStringLiteral("Reviews")};

QString olderItemPage()
{
    // The fixture is read afresh on each call, so each run gets its own copy to edit.
    return QString::fromUtf8(FixtureServer::readFixture(QStringLiteral("scrapers/older-item.html")));
}

// The older More Data and best-seller details: with failingPages their item pages come from the
// failing server, else the pages load and the wish-count service fails.
Ended olderDetails(FailedFetches& t, bool bestSellers, bool failingPages)
{
    // With failingPages the page load goes over HTTP to the failing server with its error text
    // captured; otherwise the fixture page loads, and only the lookups made through seams.fetch
    // meet the server.
    auto grid = olderGrid(t, kOlderDetails);
    RecordingReporter recorder;
    OlderRunSeams seams;
    seams.loadPage = [failingPages](const QString& link, QString& error) {
        return failingPages ? MyGetContentsSecure(link, &error) : olderItemPage();
    };
    seams.fetch = [](const QString& url) { return MyGetContentsSecure(url); };
    const RunReporter reporter = recorder.reporter();
    if (bestSellers)
        GetMoreDataBestSellersRun(*grid, QStringLiteral("ALL"), testRunControl(), reporter, seams);
    else
        GetMoreDataRun(*grid, QStringLiteral("ALL"), testRunControl(), reporter, seams);
    // When only the lookups fail, just Wishes is checked, since the other details may be filled
    // from the fixture page that did load.
    QStringList stored =
        storedCells(*grid, failingPages ? kOlderDetails : QStringList{QStringLiteral("Wishes")});
    return {recorder.statuses.value(recorder.statuses.size() - 1) + recorder.warnings.join(QLatin1Char('|')),
            stored, testRunControl().running()};
}

// Why a product page fetched over HTTP gave no product.
QString olderPageReason(Failure f)
{
    // EmptyBody gets the last branch; the HTTP rows name the error text itself, not a browser
    // page.
    return f == Failure::HttpError    ? kHttp503
           : f == Failure::TimeOut    ? kReadTimeout
           : f == Failure::Refusal    ? QStringLiteral("no product in the page")
           : f == Failure::VerifyPage ? QStringLiteral("the marketplace asked for a verification")
                                      : QStringLiteral("an empty answer or none");
}

QString olderPagesSaid(Failure f)
{
    // The lowercase "done:" is part of the expected text; the browser-timer runs expect "Done:"
    // instead.
    return QStringLiteral("done: 2 of 2 product pages gave no product (%1)").arg(olderPageReason(f));
}

// The lookups of the older runs: no answer (an error, an empty body, a time-out) or an answer
// without the data.
QString olderLookupsSaid(const QString& done, Failure f, const QString& what, const QString& service)
{
    // Refusal and VerifyPage answer with text, so the reason names the missing data; HttpError,
    // EmptyBody and TimeOut count as no answer. For example, "Done", Refusal and "freight lookups"
    // give "Done: 2 of 2 freight lookups could not be read (the answer held no freight options)".
    const bool answered = f == Failure::Refusal || f == Failure::VerifyPage;
    // The multi-argument arg fills %1, %2 and %3 in one pass, so a percent sign inside a filled-in
    // text is not substituted again.
    return QStringLiteral("%1: 2 of 2 %2 could not be read (%3)")
        .arg(done, what,
             answered ? QStringLiteral("the answer held no %1")
                            .arg(what == QLatin1String("wish counts") ? QStringLiteral("count")
                                                                      : QStringLiteral("freight options"))
                      : QStringLiteral("no answer from the %1").arg(service));
}

// What fails in the browser-timer More Data: the item pages (the browser shows each failure,
// nothing for a page not loaded in time), the freight service, or the orders service of pages
// without a trade count.
enum class TimerFails { Pages, Freight, Orders };

// Only one seam fails per case: Pages shows the browser's failure page, Freight sends every lookup
// to the failing server, and Orders strips the trade count from the otherwise good page.
Ended browserTimerRun(Failure f, TimerFails fails)
{
    const QStringList titles = {QStringLiteral("Title"),           QStringLiteral("Price"),
                                QStringLiteral("ePacket Rate"),    QStringLiteral("Retail Price"),
                                QStringLiteral("Profit"),          QStringLiteral("Orders"),
                                QStringLiteral("Est. Sales Month")};
    GridModel grid(1, 0);
    grid.setName(QStringLiteral("KSGrid"));
    grid.setColumnCount(int(titles.size()) + 1);
    grid.setRowCount(3);
    for (int c = 0; c < titles.size(); ++c)
        grid.setCell(c + 1, 0, titles.at(c));
    for (int r = 1; r <= 2; ++r) {
        // The links point at a host that is never fetched, since pages come from loadPage and
        // lookups from fetch.
        grid.setCell(0, r, QStringLiteral("<Z>pLink:https://x/item/%1.html|</Z>").arg(r));
        for (int c = 1; c <= titles.size(); ++c)
            grid.setCell(c, r, notExtractedText);
    }
    BrowserRunSeams seams;
    seams.loadPage = [f, fails](const QString&) {
        QString page =
            QString::fromUtf8(FixtureServer::readFixture(QStringLiteral("scrapers/desktop-runparams.html")));
        if (fails == TimerFails::Orders)
            page.remove(QStringLiteral(",\"tradeCount\":856"));
        return fails == TimerFails::Pages ? browserPage(f) : page;
    };
    seams.fetch = [fails](const QString& url) {
        return fails == TimerFails::Freight ? MyGetContentsSecure(url)
                                            : QString::fromUtf8(FixtureServer::readFixture(
                                                  QStringLiteral("scrapers/freight-options.json")));
    };
    seams.markupText = [] { return QStringLiteral("100"); };
    RecordingReporter recorder;
    GetMoreDataBrowserRun(grid, QStringLiteral("US"), QStringLiteral("ALL"), testRunControl(),
                          recorder.reporter(), seams);
    // Each case checks only the columns its failing seam feeds: all columns for Pages, the
    // freight-derived three for Freight, and the order-derived two for Orders.
    const QStringList stored =
        storedCells(grid, fails == TimerFails::Pages ? titles
                          : fails == TimerFails::Freight
                              ? QStringList{QStringLiteral("ePacket Rate"), QStringLiteral("Retail Price"),
                                            QStringLiteral("Profit")}
                              : QStringList{QStringLiteral("Orders"), QStringLiteral("Est. Sales Month")});
    return {recorder.statuses.value(recorder.statuses.size() - 1), stored, testRunControl().running()};
}

// Why a page the browser showed for the failure held no data: a verification, no data in the
// page (an error page, a refusal), or empty.
QString browserPageReason(Failure f, const QString& noData, const QString& empty)
{
    // TimeOut and EmptyBody share the empty reason because browserPage gives an empty page for
    // both.
    return f == Failure::VerifyPage ? QStringLiteral("the marketplace asked for a verification")
           : f == Failure::HttpError || f == Failure::Refusal ? noData
                                                              : empty;
}

QString browserPagesSaid(Failure f)
{
    return QStringLiteral("Done: 2 of 2 product pages gave no product (%1)")
        .arg(browserPageReason(f, QStringLiteral("no product in the page"),
                               QStringLiteral("an empty answer or none")));
}

// The category download over the page the login browser shows for each failure (nothing for a page
// not loaded in time).
Ended categoryDownload(FailedFetches&, Failure f)
{
    // No fetch happens here; the parser gets the browser page directly, and any line it produced
    // counts as stored.
    const CategoryDownloadResult result = DownloadCategories(browserPage(f), false);
    return {CategoryDownloadStatus(result), result.lines, testRunControl().running()};
}

QString categoryDownloadSaid(Failure f)
{
    return QStringLiteral("The category page could not be read (%1)")
        .arg(browserPageReason(f, QStringLiteral("no category list in the page"),
                               QStringLiteral("an empty page")));
}

// The earlier product-folder download over the product page the login browser shows.
Ended olderProductFolder(FailedFetches&, Failure f)
{
    // The temporary directory is removed when it goes out of scope; every entry inside it, plus
    // any folder path returned, counts as stored, so a failed page must create nothing.
    QTemporaryDir dir;
    OlderFolderSeams seams;
    seams.loadPage = [f](const QString&) { return browserPage(f); };
    seams.fetchDescription = [](const QString& url) { return MyGetContentsSecure(url); };
    RecordingReporter recorder;
    QString error;
    const QString folder = DownloadProductDetailsRun(QStringLiteral("https://l"), dir.path(),
                                                     testRunControl(), recorder.reporter(), seams, &error);
    QStringList stored = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    if (!folder.isEmpty())
        stored << folder;
    return {error, stored, testRunControl().running()};
}

// The earlier product-folder download: the product page and its description load, its two
// pictures fail.
Ended olderFolderPictures(FailedFetches& t, Failure)
{
    // The picture host in the fixture page is replaced by the server's base URL, so the page and
    // its fixed description load while both picture downloads hit the failing route.
    QTemporaryDir dir;
    OlderFolderSeams seams;
    seams.loadPage = [&t](const QString&) {
        return olderItemPage().replace(QStringLiteral("https://ae01.alicdn.com"), t.server.baseUrl());
    };
    seams.fetchDescription = [](const QString&) { return QStringLiteral("'<p>Nice</p>'"); };
    seams.savePicture = [](const QString& url, const QString& path) {
        return DownloadPicturesToFiles({url}, {path});
    };
    QStringList opened;
    seams.openFolder = [&opened](const QString& folder) { opened << folder; };
    RecordingReporter recorder;
    QString error;
    const QString folder = DownloadProductDetailsRun(QStringLiteral("https://l"), dir.path(),
                                                     testRunControl(), recorder.reporter(), seams, &error);
    // The folder must still be opened once, with the returned path, even though its pictures
    // failed.
    EXPECT_EQ(opened, QStringList{folder}); // the rest of the folder stands
    // Only .jpg files count as stored, since the page and description files are expected to stay.
    return {error, QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files),
            testRunControl().running()};
}

// The earlier review download: the product page loads, its two review pages fail.
Ended olderReviewDownload(FailedFetches&, Failure)
{
    // The product page loads from the fixture and every review page is fetched over HTTP from the
    // failing server; the run's returned text is the one compared.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("reviews.csv"));
    OlderReviewSeams seams;
    seams.loadPage = [](const QString&) { return olderItemPage(); };
    seams.fetch = [](const QString& url) { return MyGetContentsSecure(url); };
    QStringList opened;
    seams.openFolder = [&opened](const QString& folder) { opened << folder; };
    RecordingReporter recorder;
    const QString said = DownloadReviewsDataRun(QStringLiteral("https://l"), file,
                                                QStringLiteral("https://shop.example/products/red-mug"), 2, 7,
                                                false, testRunControl(), recorder.reporter(), seams);
    // Any folder the run opened, and the review file if it exists, count as stored, so a run with
    // no reviews must neither open a folder nor leave the file behind.
    QStringList stored = opened;
    if (QFile::exists(file))
        stored << file;
    return {said, stored, testRunControl().running()};
}

// One runnable case: its name as listed in the test rows, the run that produces an Ended, and the
// end text expected for a given failure.
struct RunCase {
    const char* name;
    std::function<Ended(FailedFetches&, Failure)> run;
    std::function<QString(Failure)> said;
};

// Entries are found by name, so their order here does not matter; the names must match the
// instantiation list, since an unknown name falls back to the first entry.
const RunCase kRuns[] = {
    {"KeywordSearch",
     [](FailedFetches& t, Failure f) { return searchPages(t, f, SearchPagesRun::Kind::KeywordSearch); },
     searchPagesSaid},
    {"BestSellers",
     [](FailedFetches& t, Failure f) { return searchPages(t, f, SearchPagesRun::Kind::BestSellers); },
     searchPagesSaid},
    {"OlderSearch", [](FailedFetches&, Failure f) { return olderSearch(f, false); }, searchPagesSaid},
    {"OlderSearchItems", [](FailedFetches&, Failure f) { return olderSearch(f, true); },
     [](Failure f) { return itemPagesSaid(f, QStringLiteral("product pages")); }},
    {"WebSearch", webSearch, webSearchSaid},
    {"CategoryDownload", categoryDownload, categoryDownloadSaid},
    {"OlderProductFolder", olderProductFolder,
     [](Failure f) {
         // This expected text ends with a period, unlike the search and lookup texts.
         return QStringLiteral("The product page could not be read (%1).")
             .arg(browserPageReason(f, QStringLiteral("no product in the page"),
                                    QStringLiteral("an empty answer or none")));
     }},
    {"OlderFolderPictures", olderFolderPictures,
     [](Failure f) {
         // Refusal, VerifyPage and EmptyBody all give an answer that decodes to no picture, so
         // they share one reason.
         const QString why = f == Failure::HttpError ? kHttp503
                             : f == Failure::TimeOut ? kReadTimeout
                                                     : QStringLiteral("an answer that is not a picture");
         return QStringLiteral("2 of 2 pictures could not be downloaded and were skipped (%1).").arg(why);
     }},
    {"OlderReviewDownload", olderReviewDownload,
     [](Failure f) {
         // The review pages come over plain HTTP, whose failures give no text.
         const QString why = f == Failure::Refusal ? QStringLiteral("no reviews in the page")
                             : f == Failure::VerifyPage
                                 ? QStringLiteral("the marketplace asked for a verification")
                                 : QStringLiteral("an empty answer or none");
         // For example, a VerifyPage row expects "2 of 2 review pages could not be read (the
         // marketplace asked for a verification)."
         return QStringLiteral("2 of 2 review pages could not be read (%1).").arg(why);
     }},
    {"OlderMoreData", [](FailedFetches& t, Failure) { return olderDetails(t, false, true); }, olderPagesSaid},
    {"OlderBestSellerDetails", [](FailedFetches& t, Failure) { return olderDetails(t, true, true); },
     olderPagesSaid},
    {"OlderWishCounts", [](FailedFetches& t, Failure) { return olderDetails(t, false, false); },
     [](Failure f) {
         // The older More Data run with good pages and failing wish-count lookups reports with
         // lowercase "done".
         return olderLookupsSaid(QStringLiteral("done"), f, QStringLiteral("wish counts"),
                                 QStringLiteral("wish-list service"));
     }},
    {"BrowserTimerMoreData", [](FailedFetches&, Failure f) { return browserTimerRun(f, TimerFails::Pages); },
     browserPagesSaid},
    {"BrowserTimerOrders", [](FailedFetches&, Failure f) { return browserTimerRun(f, TimerFails::Orders); },
     [](Failure) {
         // The expected text ignores the failure, since the orders lookup is always answered with
         // the freight fixture.
         return QStringLiteral(
             "Done: 2 of 2 order counts could not be read (the orders service gave no count)");
     }},
    {"BrowserTimerFreight", [](FailedFetches&, Failure f) { return browserTimerRun(f, TimerFails::Freight); },
     [](Failure f) {
         // Uses "Done" with a capital, and for answered failures the reason names freight options.
         return olderLookupsSaid(QStringLiteral("Done"), f, QStringLiteral("freight lookups"),
                                 QStringLiteral("freight service"));
     }},
    {"MoreData", moreData, [](Failure f) { return itemPagesSaid(f, QStringLiteral("product pages")); }},
    {"ManualLinks", manualLinks, [](Failure f) { return itemPagesSaid(f, QStringLiteral("links")); }},
    {"ResultCounts", resultCounts, resultCountsSaid},
    {"KeywordSuggestions", keywordSuggestions, keywordSuggestionsSaid},
};

// A linear search with qstrcmp compares the names by content, not by pointer.
const RunCase& runCase(const char* name)
{
    for (const RunCase& c : kRuns) {
        if (qstrcmp(c.name, name) == 0)
            return c;
    }
    return kRuns[0];
}

TEST_P(FailedFetches, EndSaysHowManyFailedAndWhyAndStoresNothing)
{
    // The first tuple element picks the case and the second is passed to both its run and its
    // expected text.
    const RunCase& c = runCase(std::get<0>(GetParam()));
    const Ended ended = c.run(*this, failure());
    EXPECT_EQ(ended.said, c.said(failure()));
    // On a failure the stored values are joined with '|' into the message, so it shows what was
    // written.
    EXPECT_TRUE(ended.stored.isEmpty()) << ended.stored.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ended.busyLeft);
}

// Combine runs all 19 named runs against every failure in kEveryFetchFailure, one row per pair.
INSTANTIATE_TEST_SUITE_P(
    EveryRun, FailedFetches,
    ::testing::Combine(::testing::Values("KeywordSearch", "BestSellers", "OlderSearch", "OlderSearchItems",
                                         "WebSearch", "OlderMoreData", "OlderBestSellerDetails",
                                         "OlderWishCounts", "BrowserTimerMoreData", "BrowserTimerOrders",
                                         "BrowserTimerFreight", "CategoryDownload", "OlderProductFolder",
                                         "OlderFolderPictures", "OlderReviewDownload", "MoreData",
                                         "ManualLinks", "ResultCounts", "KeywordSuggestions"),
                       ::testing::ValuesIn(kEveryFetchFailure)),
    [](const ::testing::TestParamInfo<FailedFetches::ParamType>& param) {
        // Each row is named after its run and its failure joined by an underscore, such as
        // "WebSearch_" followed by the failure's name.
        return std::string(std::get<0>(param.param)) + "_" + fetchFailureName(std::get<1>(param.param));
    });

} // namespace
