/*
 * Drives SearchPagesRun against a FakeSource that serves fixture pages by address, with a Recorder
 * standing in for the grid writer and the progress reporter. A run goes through each category's
 * pages in order. It loads and parses each page, skips products already present or already
 * written, and writes rows inside one begin/end update per page. It can autosave after each item
 * and reports status, detail hints and progress. The tests pin each way a run ends (all read, no
 * products, error, aborted) and what each end leaves behind: the rows kept, the shared stop flag
 * and the last status text.
 */
#include "search/SearchPagesRun.h"

#include "base/settings/DefaultTables.h"
#include "search/SearchPageData.h"
#include "support/FakePageSource.h"
#include "support/QStringPrinter.h"
#include "support/SearchFixtures.h"
#include "support/TestRunControl.h"

#include <QFile>
#include <QHash>
#include <QMap>

#include <functional>

#include <gtest/gtest.h>

namespace {
// Records what the run writes and reports.
struct Recorder {
    QList<SearchRowValues> rows;
    // Counts open updates; writeRow expects exactly one, so a row written outside a page's update
    // or inside a nested one fails.
    int depth = 0;
    // Counts beginUpdate calls, which is one per page in the runs tested.
    int updates = 0;
    // The row count at each save, so a test can tell which rows each save covered.
    QList<int> autosavedRowCounts;
    // Returned by every save; a non-empty text makes the run end with that text as its error.
    QString autosaveError;
    // Optional hook run after each recorded row; tests use it to request a stop at a chosen row.
    std::function<void()> afterRow;

    QStringList status;
    QStringList detail;
    QList<int> progress;
    // Stays -1 until progressStart is called.
    int progressMaximum = -1;
    QStringList infos;

    // The callbacks capture this, so the Recorder must outlive any run using them; the fixture
    // holds both as members.
    SearchRowWriter writer()
    {
        SearchRowWriter w;
        w.beginUpdate = [this] {
            ++depth;
            ++updates;
        };
        w.endUpdate = [this] { --depth; };
        w.writeRow = [this](const SearchRowValues& row) {
            EXPECT_EQ(depth, 1) << "a row written outside the page's update";
            rows << row;
            if (afterRow)
                afterRow();
        };
        w.autosave = [this] {
            // Taken at the moment of the save; the first save after the first row reports 1.
            autosavedRowCounts << int(rows.size());
            return autosaveError;
        };
        return w;
    }

    RunReporter reporter()
    {
        RunReporter r;
        r.status = [this](const QString& t) { status << t; };
        // Hints go into detail: a keyword run sends one empty hint, and best sellers send one per
        // page and a closing empty one.
        r.hint = [this](const QString& t) { detail << t; };
        r.progressStart = [this](int max) { progressMaximum = max; };
        r.progress = [this](int v) { progress << v; };
        r.info = [this](const QString& t) { infos << t; };
        return r;
    }

    QStringList ids() const
    {
        QStringList out;
        for (const SearchRowValues& r : rows)
            out << r.productId;
        return out;
    }
};

// The product ids of fixture pages in page order, each once, without those given.
QStringList newIds(const QStringList& fixtures, QStringList known = {})
{
    QStringList out;
    // known is taken by value, so the caller's list is untouched while ids from earlier fixtures
    // join it, as the run skips both grid ids and ids from earlier pages.
    for (const QString& f : fixtures)
        for (const SearchPageItem& item : ParseSearchPageData(searchFixtureData(f)).items)
            if (!known.contains(item.productId)) {
                known << item.productId;
                out << item.productId;
            }
    return out;
}

int itemCount(const QStringList& fixtures)
{
    // Counts items with repeats, unlike newIds; the autosave test compares against it because a
    // save follows each item read, whether written or skipped.
    int n = 0;
    for (const QString& f : fixtures)
        n += int(ParseSearchPageData(searchFixtureData(f)).items.size());
    return n;
}

const QString kP1 = QStringLiteral("phone-case-p1.html");
const QString kP2 = QStringLiteral("phone-case-p2.html");
const QString kP3 = QStringLiteral("phone-case-p3.html");
// A page with no products; on a first page it ends the whole run, on a later page only that
// category.
const QString kNone = QStringLiteral("no-results.html");

class SearchPagesRunTest : public ::testing::Test {
protected:
    SearchPagesRunTest()
    {
        FillDefaultTables();
        // The stop flag starts set, so a run that ends in AllRead shows that it clears the flag on
        // start.
        testRunControl().requestStop(); // a run resets it
        testRunControl().setRunning(false);
        // p1 to p3 serve the three result pages and p4 the empty one, so a run that reaches p4
        // stops there.
        for (int p = 1; p <= 4; ++p)
            source.setPage(QStringLiteral("p%1").arg(p),
                           p == 4 ? kNone : QStringLiteral("phone-case-p%1.html").arg(p));
    }
    ~SearchPagesRunTest() override
    {
        // Leaves the process-wide control cleared so the next test starts from a known state.
        testRunControl().clearStop();
        testRunControl().setRunning(false);
    }

    // With pages 0 the category has no addresses, which a test then fills through a page range.
    SearchPagesRun::Setup keywordSetup(int pages = 3)
    {
        SearchPagesRun::Setup s;
        s.kind = SearchPagesRun::Kind::KeywordSearch;
        SearchPagesRun::Category c;
        c.name = QStringLiteral("All");
        for (int p = 1; p <= pages; ++p)
            c.addresses << QStringLiteral("p%1").arg(p);
        s.categories = {c};
        s.searchPhrase = QStringLiteral("phone case");
        s.shipFrom = QStringLiteral("China");
        s.countries = Countries;
        return s;
    }

    SearchPagesRun::Result run(const SearchPagesRun::Setup& setup)
    {
        // A fresh SearchPagesRun per call, wired to the shared control, the fake source and new
        // recorder callbacks.
        SearchPagesRun r(testRunControl(), source, rec.writer(), rec.reporter());
        bool runningInside = false;
        // Wraps any onLoad the test already set so its hook still runs. The wrapper records
        // whether the control reported running during the latest load; the old hook is captured by
        // value.
        source.onLoad = [&, old = source.onLoad](const QString& a) {
            runningInside = testRunControl().running();
            if (old)
                old(a);
        };
        const SearchPagesRun::Result result = r.run(setup);
        // Whatever the end, running was set during loads (unless nothing loaded), is false
        // afterwards, and every update was closed.
        EXPECT_TRUE(runningInside || source.loads.isEmpty());
        EXPECT_FALSE(testRunControl().running());
        EXPECT_EQ(rec.depth, 0) << "the grid update was left open";
        return result;
    }

    FakeSource source;
    Recorder rec;
};

TEST_F(SearchPagesRunTest, ThreePagesFillTheGridPageByPage)
{
    const SearchPagesRun::Result result = run(keywordSetup());
    EXPECT_EQ(result.end, SearchPagesRun::End::AllRead);
    EXPECT_EQ(source.loads, (QStringList{QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")}));
    EXPECT_EQ(rec.ids(), newIds({kP1, kP2, kP3}));
    EXPECT_EQ(result.rowsWritten, rec.rows.size());
    EXPECT_EQ(result.pagesRead, 3);
    EXPECT_EQ(rec.updates, 3);
    EXPECT_EQ(rec.progressMaximum, 3);
    // One progress step per page read, against a maximum of 3 pages.
    EXPECT_EQ(rec.progress, (QList<int>{1, 2, 3}));
    EXPECT_EQ(rec.status,
              (QStringList{QStringLiteral("Extracting data"), QStringLiteral("Extracting page 1 of 3"),
                           QStringLiteral("Extracting page 2 of 3"), QStringLiteral("Extracting page 3 of 3"),
                           QStringLiteral("done")}));
    // A keyword run sends a single empty hint, unlike the per-page hints of best sellers.
    EXPECT_EQ(rec.detail, QStringList{QString()});
    EXPECT_TRUE(rec.infos.isEmpty());
    // Setup leaves autosave off unless a test sets it.
    EXPECT_TRUE(rec.autosavedRowCounts.isEmpty()); // autosave not ticked
    EXPECT_FALSE(testRunControl().stopRequested());

    ASSERT_FALSE(rec.rows.isEmpty());
    const SearchRowValues& c = rec.rows.first();
    EXPECT_EQ(c.searchPhrase, QStringLiteral("phone case"));
    EXPECT_EQ(c.category, QStringLiteral("All"));
    EXPECT_EQ(c.shipFromCountry, QStringLiteral("China"));
    // The fixture's flag code US is looked up in Countries to give the name.
    EXPECT_EQ(c.shipToCountry, QStringLiteral("United States"));
}

TEST_F(SearchPagesRunTest, ProductsAlreadyInTheGridOrOnAnEarlierPageAreSkipped)
{
    SearchPagesRun::Setup setup = keywordSetup();
    const QStringList firstPage = newIds({kP1});
    // presentIds stands for products already in the grid; ids 0 and 3 of page 1 must be skipped.
    setup.presentIds = {firstPage.at(0), firstPage.at(3)};
    run(setup);
    const QStringList expected = newIds({kP1, kP2, kP3}, {firstPage.at(0), firstPage.at(3)});
    EXPECT_EQ(rec.ids(), expected);
    const QStringList ids = rec.ids();
    // No id is written twice, even across pages.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
}

TEST_F(SearchPagesRunTest, NoResultsOnTheFirstPageShowsTheBoxAndLeavesTheAbortFlag)
{
    source.setPage(QStringLiteral("p1"), kNone);
    const SearchPagesRun::Result result = run(keywordSetup());
    EXPECT_EQ(result.end, SearchPagesRun::End::NoProducts);
    EXPECT_EQ(rec.infos, QStringList{SearchPagesRun::noProductsMessage()});
    EXPECT_EQ(rec.infos.first(),
              QStringLiteral("No products were returned from AliExpress, try a different search"));
    EXPECT_TRUE(rec.rows.isEmpty());
    // This end leaves the stop flag requested, unlike AllRead, and page 2 is never loaded.
    EXPECT_TRUE(testRunControl().stopRequested());
    EXPECT_EQ(source.loads, QStringList{QStringLiteral("p1")});
    EXPECT_EQ(rec.status.last(), QStringLiteral("done"));
}

TEST_F(SearchPagesRunTest, NoResultsOnALaterPageEndsQuietly)
{
    source.setPage(QStringLiteral("p2"), kNone);
    const SearchPagesRun::Result result = run(keywordSetup());
    // An empty later page ends the run as AllRead with no message; p3 is never loaded.
    EXPECT_EQ(result.end, SearchPagesRun::End::AllRead);
    EXPECT_TRUE(rec.infos.isEmpty());
    EXPECT_EQ(rec.ids(), newIds({kP1}));
    EXPECT_EQ(source.loads, (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
    EXPECT_FALSE(testRunControl().stopRequested());
    EXPECT_EQ(rec.status.last(), QStringLiteral("done"));
}

TEST_F(SearchPagesRunTest, APageWithoutDataGivesNoRowsAndTheRunGoesOn)
{
    source.setPage(QStringLiteral("p1"), QStringLiteral("no-dida-config.html"));
    const SearchPagesRun::Result result = run(keywordSetup());
    EXPECT_EQ(result.end, SearchPagesRun::End::AllRead);
    EXPECT_EQ(rec.ids(), newIds({kP2, kP3}));
    // A page without usable data still counts as a progress step.
    EXPECT_EQ(rec.progress, (QList<int>{1, 2, 3}));
}

TEST_F(SearchPagesRunTest, PagesThatDoNotLoadInTimeArePassedOverAndCounted)
{
    struct Case {
        const char* name;
        QStringList timedOut;
        QStringList read; // the fixture pages whose rows come
        QString endStatus;
    };
    // Timed-out pages still take a progress step and give no rows. Even when every page times out,
    // the end is AllRead, not NoProducts. The last status gives timed-out pages out of pages
    // tried.
    const QList<Case> cases = {
        {"page 2 of 3",
         {QStringLiteral("p2")},
         {kP1, kP3},
         QStringLiteral("1 of 3 search pages did not answer within the time-out")},
        {"the first page",
         {QStringLiteral("p1")},
         {kP2, kP3},
         QStringLiteral("1 of 3 search pages did not answer within the time-out")},
        {"every page",
         {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")},
         {},
         QStringLiteral("3 of 3 search pages did not answer within the time-out")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder and load list are reset between cases; the served pages stay.
        rec = Recorder();
        source.loads.clear();
        source.timedOut = c.timedOut;
        const SearchPagesRun::Result result = run(keywordSetup());
        EXPECT_EQ(result.end, SearchPagesRun::End::AllRead);
        EXPECT_EQ(result.pagesTimedOut, c.timedOut.size());
        EXPECT_EQ(rec.ids(), newIds(c.read));
        EXPECT_EQ(rec.progress, (QList<int>{1, 2, 3}));
        EXPECT_TRUE(rec.infos.isEmpty());
        EXPECT_EQ(rec.status.last(), c.endStatus);
    }
}

TEST_F(SearchPagesRunTest, BrokenPageDataEndsTheRunAndKeepsTheRows)
{
    source.setPage(QStringLiteral("p2"), QStringLiteral("no-root.html"));
    const SearchPagesRun::Result result = run(keywordSetup());
    EXPECT_EQ(result.end, SearchPagesRun::End::Error);
    // Rows from p1 are kept and p3 is never loaded.
    EXPECT_TRUE(result.error.contains(QStringLiteral("root"))) << result.error.toStdString();
    EXPECT_EQ(rec.ids(), newIds({kP1}));
    EXPECT_EQ(source.loads.size(), 2);
    EXPECT_EQ(rec.status.last(), QStringLiteral("done"));
}

TEST_F(SearchPagesRunTest, AFaultyItemEndsTheRunAfterTheItemsBeforeIt)
{
    // The page is served as data text with empty HTML; the third list entry is the number 0, not
    // an item object.
    source.setPage(
        QStringLiteral("p1"),
        FakeSource::Page{
            QStringLiteral(R"({"data":{"data":{"root":{"fields":{"pageInfo":{"totalResults":"3"},)"
                           R"("mods":{"itemList":{"content":[{"productId":"1"},{"productId":"2"},0]}}}}}}})"),
            QString()});
    const SearchPagesRun::Result result = run(keywordSetup());
    EXPECT_EQ(result.end, SearchPagesRun::End::Error);
    EXPECT_EQ(rec.ids(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(SearchPagesRunTest, AbortDuringAPageWaitKeepsTheRows)
{
    source.onLoad = [](const QString& address) {
        if (address == QLatin1String("p2"))
            testRunControl().requestStop(); // the user pressed Abort while page 2 loaded
    };
    const SearchPagesRun::Result result = run(keywordSetup());
    EXPECT_EQ(result.end, SearchPagesRun::End::Aborted);
    EXPECT_EQ(rec.ids(), newIds({kP1}));
    EXPECT_EQ(source.loads.size(), 2);
    EXPECT_EQ(rec.status.last(), QStringLiteral("done"));
    EXPECT_TRUE(testRunControl().stopRequested());
}

TEST_F(SearchPagesRunTest, AbortBetweenItemsStopsBeforeTheNextItem)
{
    rec.afterRow = [this] {
        if (rec.rows.size() == 3)
            testRunControl().requestStop();
    };
    SearchPagesRun::Setup setup = keywordSetup();
    setup.autosave = true;
    const SearchPagesRun::Result result = run(setup);
    EXPECT_EQ(result.end, SearchPagesRun::End::Aborted);
    EXPECT_EQ(rec.ids(), newIds({kP1}).mid(0, 3));
    // The third item was saved before the run noticed the abort.
    EXPECT_EQ(rec.autosavedRowCounts, (QList<int>{1, 2, 3}));
    EXPECT_EQ(source.loads.size(), 1);
}

TEST_F(SearchPagesRunTest, AutosaveAfterEveryItemDuplicatesIncluded)
{
    SearchPagesRun::Setup setup = keywordSetup();
    setup.autosave = true;
    run(setup);
    // One save per item read across the three pages, including items skipped as repeats.
    ASSERT_EQ(rec.autosavedRowCounts.size(), itemCount({kP1, kP2, kP3}));
    // Each save holds every row written up to that item.
    const QStringList p1 = newIds({kP1});
    // Page 1 has no repeats, so its saves count 1, 2, 3 and onward.
    for (int i = 0; i < p1.size(); ++i)
        EXPECT_EQ(rec.autosavedRowCounts.at(i), i + 1);
    EXPECT_EQ(rec.autosavedRowCounts.last(), rec.rows.size());
}

TEST_F(SearchPagesRunTest, AFailedAutosaveEndsTheRunWithItsError)
{
    rec.autosaveError = QStringLiteral("disk full");
    SearchPagesRun::Setup setup = keywordSetup();
    setup.autosave = true;
    const SearchPagesRun::Result result = run(setup);
    EXPECT_EQ(result.end, SearchPagesRun::End::Error);
    EXPECT_EQ(result.error, QStringLiteral("disk full"));
    // The first save fails, so the run stops after one row.
    EXPECT_EQ(rec.rows.size(), 1);
    EXPECT_EQ(rec.autosavedRowCounts.size(), 1);
}

TEST_F(SearchPagesRunTest, AnAddressTheBrowserRefusesEndsTheRunWithAnError)
{
    source.refused << QStringLiteral("p2");
    const SearchPagesRun::Result result = run(keywordSetup());
    EXPECT_EQ(result.end, SearchPagesRun::End::Error);
    // The error names the refused address; rows from p1 are kept.
    EXPECT_EQ(result.error, SearchPagesRun::refusedMessage(QStringLiteral("p2")));
    EXPECT_EQ(rec.ids(), newIds({kP1}));
}

TEST_F(SearchPagesRunTest, ShipToFollowsTheLatestPageThatNamesOne)
{
    FakeSource::Page p2{searchFixtureData(kP2), searchFixtureHtml(kP2)};
    // Page 2 now names UK and page 3 names no country, so page 3's rows keep UK from page 2.
    p2.html.replace(QStringLiteral("country-flag-y2023 US"), QStringLiteral("country-flag-y2023 UK"));
    source.setPage(QStringLiteral("p2"), p2);
    FakeSource::Page p3{searchFixtureData(kP3), QStringLiteral("<html>no flag</html>")};
    source.setPage(QStringLiteral("p3"), p3);
    run(keywordSetup());
    const QStringList p1 = newIds({kP1});
    ASSERT_EQ(rec.rows.size(), newIds({kP1, kP2, kP3}).size());
    EXPECT_EQ(rec.rows.at(0).shipToCountry, QStringLiteral("United States"));
    // Index p1.size() is the first row from page 2.
    EXPECT_EQ(rec.rows.at(p1.size()).shipToCountry, QStringLiteral("United Kingdom"));
    EXPECT_EQ(rec.rows.last().shipToCountry, QStringLiteral("United Kingdom"));
}

class BestSellersRunTest : public SearchPagesRunTest {
protected:
    // Each category has three addresses, and its third serves the empty page.
    BestSellersRunTest()
    {
        source.setPage(QStringLiteral("a1"), QStringLiteral("blouses-shirts-p1.html"));
        source.setPage(QStringLiteral("a2"), QStringLiteral("blouses-shirts-p2.html"));
        source.setPage(QStringLiteral("a3"), kNone);
        source.setPage(QStringLiteral("b1"), QStringLiteral("women-hoodies-p1.html"));
        source.setPage(QStringLiteral("b2"), QStringLiteral("men-hoodies-p1.html"));
        source.setPage(QStringLiteral("b3"), kNone);
    }

    SearchPagesRun::Setup setup()
    {
        SearchPagesRun::Setup s;
        s.kind = SearchPagesRun::Kind::BestSellers;
        s.categories = {{QStringLiteral("Blouses & Shirts"),
                         {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")}},
                        {QStringLiteral("Hoodies & Sweatshirts"),
                         {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3")}}};
        s.shipFrom = QStringLiteral("All");
        s.countries = Countries;
        return s;
    }
};

TEST_F(BestSellersRunTest, TwoCategoriesPageByPage)
{
    const SearchPagesRun::Result result = run(setup());
    EXPECT_EQ(result.end, SearchPagesRun::End::AllRead);
    // A later page without products ends that category only.
    EXPECT_EQ(source.loads, (QStringList{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"),
                                         QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3")}));
    EXPECT_EQ(rec.ids(),
              newIds({QStringLiteral("blouses-shirts-p1.html"), QStringLiteral("blouses-shirts-p2.html"),
                      QStringLiteral("women-hoodies-p1.html"), QStringLiteral("men-hoodies-p1.html")}));
    // Two categories of three addresses give a maximum of 6, but progress stops at 4: the two
    // empty closing pages end their category without a step.
    EXPECT_EQ(rec.progressMaximum, 6);
    EXPECT_EQ(rec.progress, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(rec.detail, (QStringList{QStringLiteral("Category 1 of 2, Page 1 of 3"),
                                       QStringLiteral("Category 1 of 2, Page 2 of 3"),
                                       QStringLiteral("Category 1 of 2, Page 3 of 3"),
                                       QStringLiteral("Category 2 of 2, Page 1 of 3"),
                                       QStringLiteral("Category 2 of 2, Page 2 of 3"),
                                       QStringLiteral("Category 2 of 2, Page 3 of 3"), QString()}));
    // Best sellers report only the start and a closing "Done" as status, capitalised, unlike the
    // keyword run.
    EXPECT_EQ(rec.status, (QStringList{QStringLiteral("Extracting data"), QStringLiteral("Done")}));
    ASSERT_FALSE(rec.rows.isEmpty());
    EXPECT_EQ(rec.rows.first().category, QStringLiteral("Blouses & Shirts"));
    EXPECT_EQ(rec.rows.last().category, QStringLiteral("Hoodies & Sweatshirts"));
    // Best-seller rows carry no search phrase.
    EXPECT_EQ(rec.rows.first().searchPhrase, QString());
}

TEST_F(BestSellersRunTest, APageThatDoesNotLoadInTimeIsSaidAtTheEnd)
{
    source.timedOut = {QStringLiteral("a2")};
    const SearchPagesRun::Result result = run(setup());
    EXPECT_EQ(result.end, SearchPagesRun::End::AllRead);
    EXPECT_EQ(rec.ids(),
              newIds({QStringLiteral("blouses-shirts-p1.html"), QStringLiteral("women-hoodies-p1.html"),
                      QStringLiteral("men-hoodies-p1.html")}));
    // The 4 counts a1, a2, b1 and b2; the empty closing pages a3 and b3 are not counted.
    EXPECT_EQ(rec.status.last(), QStringLiteral("1 of 4 search pages did not answer within the time-out"));
}

TEST_F(BestSellersRunTest, NoProductsOnACategorysFirstPageEndsTheWholeRun)
{
    source.setPage(QStringLiteral("b1"), kNone);
    SearchPagesRun::Setup s = setup();
    s.categories.append({QStringLiteral("Third"), {QStringLiteral("c1")}});
    const SearchPagesRun::Result result = run(s);
    EXPECT_EQ(result.end, SearchPagesRun::End::NoProducts);
    EXPECT_EQ(rec.infos.size(), 1);
    EXPECT_TRUE(testRunControl().stopRequested());
    // The empty first page of the second category stops the run before the third category is
    // reached.
    EXPECT_FALSE(source.loads.contains(QStringLiteral("c1")));
    EXPECT_EQ(rec.status.last(), QStringLiteral("Done"));
}
} // namespace

namespace {
TEST_F(SearchPagesRunTest, PageAddressesAreBuiltAsTheRunReachesThem)
{
    // A range up to the largest page number: only the pages read get an address; page 4 has no
    // products, so the run ends there.
    SearchPagesRun::Setup setup = keywordSetup(0);
    QList<int> built;
    // The range runs to the int maximum, and addressOf builds each address only when the run
    // reaches that page.
    setup.categories.first().pages.range = {1, 2147483647};
    setup.categories.first().pages.addressOf = [&built](int page) {
        built << page;
        return QStringLiteral("p%1").arg(page);
    };
    const SearchPagesRun::Result result = run(setup);
    EXPECT_EQ(result.end, SearchPagesRun::End::AllRead);
    EXPECT_EQ(built, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(result.pagesRead, 3);
    // The progress maximum is the range's page count, not the pages actually read.
    EXPECT_EQ(rec.progressMaximum, 2147483647);
}
} // namespace
