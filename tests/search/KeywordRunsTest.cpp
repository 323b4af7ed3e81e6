/*
 * Tests the keyword generator and result-count runs against a grid laid out as KGGrid, replacing
 * each network fetch with a lambda that records the request, advances a fake clock and returns a
 * canned answer. FakeReporter stands in for the interface, turning every callback into a line of
 * text in its log, so tests can check both the order of steps and the grid afterwards. SetUp fills
 * the default tables, lays out the grid, points the mobile host at a local address and clears any
 * pending stop. Tests that loop over cases call SetUp again and reset the fake, so each case
 * starts from a fresh grid and an empty log.
 */
#include "search/KeywordGeneratorRun.h"
#include "search/KeywordGridRows.h"
#include "search/KeywordSuggestions.h"
#include "search/ResultCountRequest.h"
#include "search/ResultCountRun.h"

#include "base/settings/DefaultTables.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "support/KeywordFixtures.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"
#include "support/TestText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Records what a run shows, in order, and plays the clock: every request takes requestMs.
struct FakeReporter {
    // Every reporter call lands here as text, in call order; tail() and the kEndSteps checks read
    // the end of the run from it.
    QStringList log;
    QStringList statuses;
    QStringList estimates;
    int progress = -1;
    int maximum = -1;
    int autosaves = 0;
    QString autosaveError;
    int failAutosaveAt = -1; // the autosave of this count (from 1) fails
    // nowMs returns this value, and each fetch lambda adds requestMs to it, so the run sees a
    // steady pace such as 2000 ms per request.
    qint64 now = 0;
    qint64 requestMs = 0;

    // The callbacks capture this, so the FakeReporter must outlive any run that holds them;
    // processEvents is left unset here.
    KeywordRunReporter reporter()
    {
        KeywordRunReporter r;
        r.busy = [this](bool on) { log << (on ? u("busy on") : u("busy off")); };
        r.status = [this](const QString& t) {
            statuses << t;
            log << u("status ") + t;
        };
        r.hint = [this](const QString& t) {
            estimates << t;
            log << u("estimate ") + t;
        };
        r.progressStart = [this](int m) {
            maximum = m;
            progress = 0;
            log << u("progress shown");
        };
        r.progress = [this](int v) { progress = v; };
        r.progressEnd = [this] { log << u("progress hidden"); };
        r.warning = [this](const QString& t) { log << u("warning ") + t; };
        r.autosave = [this] {
            ++autosaves;
            // An empty string means the save worked; with failAutosaveAt = 2 the second call
            // returns "disk full" and every other call succeeds.
            return autosaves == failAutosaveAt ? u("disk full") : QString();
        };
        r.nowMs = [this] { return now; };
        return r;
    }
    // The end steps, as the last four entries of the log.
    QStringList tail(int n = 4) const { return log.mid(log.size() - n); }
};

// A run's ordinary ending: status Done, the estimate cleared to an empty hint, progress hidden,
// busy off. Result-count tests swap the first entry via mid(1) when the end status differs.
const QStringList kEndSteps = {u("status Done"), u("estimate "), u("progress hidden"), u("busy off")};

class KeywordRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultTables();
        grid.setName(u("KGGrid"));
        DoSetGrid(grid, GridLayoutItems(u("KGGrid")));
        // Every address a run builds starts with this host, as the checked auto-suggest addresses
        // show.
        Hosts::set(Hosts::Mobile, u("http://127.0.0.1:7"));
        // Clearing the stop here keeps an abort requested by an earlier test from ending this one
        // early.
        testRunControl().clearStop();
    }
    void TearDown() override
    {
        Hosts::resetDefaults();
        testRunControl().clearStop();
    }

    QString cell(const char* title, int row) const { return grid.cell(GetColIndex(grid, u(title)), row); }
    QStringList column(const char* title) const
    {
        QStringList values;
        // Data rows start at 1. A fresh grid already holds one blank data row, so an empty grid
        // still reports rowCount 2.
        for (int row = 1; row < grid.rowCount(); ++row)
            values << cell(title, row);
        return values;
    }
    void addRow(const QString& keyword, const QString& results = u("not-extracted"))
    {
        // The blank row of a fresh grid is filled first; only later rows are added.
        const int row = isGridEmpty(grid) ? 1 : grid.addRow();
        grid.addCheckBox(row);
        InsertToGrid(grid, u("1"), u("Rank"), row);
        InsertToGrid(grid, results, u("Results"), row);
        InsertToGrid(grid, keyword, u("Keyword"), row);
    }

    // Runs the generator over queries; answers[query] is the answer, others get "".
    KeywordRunOutcome generate(const QStringList& queries, const QMap<QString, QString>& answers,
                               const std::function<void(int request)>& during = {})
    {
        KeywordGridRows rows(grid);
        KeywordGeneratorRun run(
            testRunControl(), rows,
            [&](const QString& address) {
                addresses << address;
                // The clock moves before during runs and before the answer returns, so any
                // estimate the run makes after this request includes its time.
                fake.now += fake.requestMs;
                if (during)
                    during(int(addresses.size()));
                // The nth address is paired with the nth query, which holds only while the run
                // fetches the queries in order, one request each. A query missing from answers
                // gets "" and counts as a failed lookup.
                const QString query = queries.at(addresses.size() - 1);
                return answers.value(query);
            },
            fake.reporter());
        // The category id becomes the catId parameter of every address.
        return run.run(queries, u("Phone Cases"), u("380230"));
    }

    GridModel grid;
    FakeReporter fake;
    QStringList addresses;
};

TEST_F(KeywordRuns, NewKeywordsBecomeRowsRankedPerQuery)
{
    // This single seed expands to 37 queries, the first "phone " and the second "phone a".
    const QStringList queries = BuildKeywordQueries({u("Phone")}, SearchExt, false);
    const KeywordRunOutcome out =
        generate(queries, {{u("phone "), keywordFixture("suggest-five-with-nbsp-and-repeat.json")},
                           {u("phone a"), u(R"({"keyword":"phone case"},{"keyword":"phone armband"})")}});
    EXPECT_EQ(out.done, 37);
    EXPECT_EQ(out.rowsWritten, 5);
    EXPECT_FALSE(out.aborted);
    // The first keyword fills the fresh grid's blank row; the repeat within the answer is skipped,
    // the one differing in case is not; the second query's known keyword takes no rank.
    EXPECT_EQ(column("Keyword"), (QStringList{u("phone case"), u("phone holder"), u("phone ring"),
                                              u("Phone Case"), u("phone armband")}));
    // Ranks restart at 1 for each query: "phone case" from "phone a" is already known, so "phone
    // armband" gets rank 1.
    EXPECT_EQ(column("Rank"), (QStringList{u("1"), u("2"), u("3"), u("4"), u("1")}));
    EXPECT_EQ(column("Seed"),
              (QStringList{u("phone "), u("phone "), u("phone "), u("phone "), u("phone a")}));
    EXPECT_EQ(column("Results"), QStringList(5, u("not-extracted")));
    EXPECT_EQ(column("Category"), QStringList(5, u("Phone Cases")));
    for (int row = 1; row <= 5; ++row) {
        EXPECT_TRUE(grid.hasCheckBox(row));
        EXPECT_FALSE(grid.checkBoxState(row));
    }
    ASSERT_EQ(addresses.size(), 37);
    // The trailing space of "phone " is dropped from the address, while the inner space of "phone
    // a" is sent as %20.
    EXPECT_EQ(addresses.first(), u("http://127.0.0.1:7/api/search/auto-suggests/phone?catId=380230"));
    EXPECT_EQ(addresses.at(1), u("http://127.0.0.1:7/api/search/auto-suggests/phone%20a?catId=380230"));
    EXPECT_EQ(fake.statuses.first(), u("Seed: \"phone \" ( 1 of 37 )"));
    EXPECT_EQ(fake.maximum, 37);
    EXPECT_EQ(fake.progress, 37);
    // One autosave per query, answered or not.
    EXPECT_EQ(fake.autosaves, 37);
    EXPECT_EQ(fake.log.first(), u("busy on"));
    EXPECT_EQ(fake.tail(), kEndSteps);
}

TEST_F(KeywordRuns, EarlierRowsStayAndAreCompared)
{
    addRow(u("phone holder"), QString()); // a row of an older file, its Results cell empty
    addRow(u("phone stand"));
    // "phone holder" matches the older row and is skipped, while "Phone Holder" differs only in
    // case and is added with rank 1.
    generate({u("phone ")}, {{u("phone "), u(R"({"keyword":"phone holder"},{"keyword":"Phone Holder"})")}});
    EXPECT_EQ(column("Keyword"), (QStringList{u("phone holder"), u("phone stand"), u("Phone Holder")}));
    EXPECT_EQ(column("Rank"), (QStringList{u("1"), u("1"), u("1")}));
}

TEST_F(KeywordRuns, SeesKeywordsTheUserChangedDuringTheRun)
{
    // Rows deleted or added between queries (events run after each) count at the next query.
    generate({u("a"), u("b"), u("c")},
             {{u("a"), u(R"({"keyword":"x"})")},
              {u("b"), u(R"({"keyword":"y"})")},
              {u("c"), u(R"({"keyword":"x"},{"keyword":"y"})")}},
             [this](int request) {
                 // This runs before the third answer is returned. Deleting row 1 removes "x", so
                 // "x" from query c counts as new again, while "y" is still known from query b.
                 if (request == 3)
                     grid.deleteRows(1); // "x" goes before the third answer is read
             });
    EXPECT_EQ(column("Keyword"), (QStringList{u("y"), u("x")}));
}

TEST_F(KeywordRuns, FailedAndEmptyAnswersAddNothing)
{
    // "a" gets no answer and "b" gets an answer with no suggestions, so the grid keeps only its
    // blank row.
    const KeywordRunOutcome out =
        generate({u("a"), u("b")}, {{u("b"), keywordFixture("suggest-no-suggestions.json")}});
    EXPECT_EQ(out.done, 2);
    EXPECT_EQ(out.rowsWritten, 0);
    EXPECT_TRUE(isGridEmpty(grid));
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(fake.tail(), kEndSteps);
}

TEST_F(KeywordRuns, FailedLookupsAreCountedAndSaidOnce)
{
    // "a" and "c" get empty answers; the single warning gives the count, the total and a default
    // reason, since this fetch sets no error.
    const KeywordRunOutcome out = generate({u("a"), u("b"), u("c")}, {{u("b"), u(R"({"keyword":"kb"})")}});
    EXPECT_EQ(out.failed, 2);
    EXPECT_EQ(out.rowsWritten, 1);
    EXPECT_EQ(fake.log.filter(u("warning ")),
              QStringList{u("warning ") + KeywordGeneratorRun::failedLookupsMessage(
                                              2, 3, u("no answer from the suggestion service"))});
    EXPECT_EQ(fake.tail(), kEndSteps);

    // With the reason the request gave; every lookup failing is no silent empty result.
    fake = {};
    // FetchWithError lets the fetch report a reason, and the warning quotes that reason in place
    // of the default.
    KeywordGridRows rows(grid);
    KeywordGeneratorRun run(testRunControl(), rows,
                            KeywordGeneratorRun::FetchWithError([](const QString&, QString& error) {
                                error = u("HttpError::Status: 404 Not Found");
                                return QString();
                            }),
                            fake.reporter());
    EXPECT_EQ(run.run({u("x"), u("y")}, u("All"), QString()).failed, 2);
    EXPECT_EQ(fake.log.filter(u("warning ")),
              QStringList{u("warning 2 of 2 keyword lookups failed (HttpError::Status: 404 Not Found). Their "
                            "keywords are missing from the results.")});
}

TEST_F(KeywordRuns, AbortStopsBeforeTheNextQueryKeepingRows)
{
    // abortDuring is the request during which stop is asked for, requests the number of requests
    // expected, aborted the expected outcome flag.
    struct Case {
        int abortDuring;
        int requests;
        bool aborted;
    };
    // An abort during the last query ends the run the ordinary way.
    for (const Case& c : {Case{2, 2, true}, Case{4, 4, false}, Case{1, 1, true}}) {
        SCOPED_TRACE(c.abortDuring);
        // SetUp relays the grid and clears the stop; fake and addresses are reset by hand.
        SetUp();
        fake = {};
        addresses.clear();
        const KeywordRunOutcome out = generate({u("a"), u("b"), u("c"), u("d")},
                                               {{u("a"), u(R"({"keyword":"ka"})")},
                                                {u("b"), u(R"({"keyword":"kb"})")},
                                                {u("c"), u(R"({"keyword":"kc"})")},
                                                {u("d"), u(R"({"keyword":"kd"})")}},
                                               [&](int request) {
                                                   if (request == c.abortDuring)
                                                       testRunControl().requestStop();
                                               });
        EXPECT_EQ(addresses.size(), c.requests);
        // Each answer adds exactly one keyword, and the first one fills the blank row, so data
        // rows equal requests.
        EXPECT_EQ(grid.rowCount() - 1, c.requests); // the aborted query's row is written
        EXPECT_EQ(out.aborted, c.aborted);
        EXPECT_EQ(fake.tail(), kEndSteps);
    }
}

TEST_F(KeywordRuns, RunClearsAnOldAbort)
{
    // The stop is pending before the run starts, yet one request still goes out, so the run must
    // clear it on start.
    testRunControl().requestStop();
    generate({u("a")}, {});
    EXPECT_EQ(addresses.size(), 1);
}

TEST_F(KeywordRuns, EstimateFollowsTheRequests)
{
    // With 2000 ms per request and 10 queries, the first estimate leaves 9 × 2 = 18 secs and the
    // tenth leaves 0. With 100 queries it is 99 × 2 = 198 s, shown as 3.3 mins.
    fake.requestMs = 2000;
    generate(QStringList(10, u("q")), {});
    ASSERT_EQ(fake.estimates.size(), 11); // one per query, then emptied
    EXPECT_EQ(fake.estimates.at(0), u("Estimated time: 18 secs"));
    EXPECT_EQ(fake.estimates.at(8), u("Estimated time: 2 secs"));
    EXPECT_EQ(fake.estimates.at(9), u("Estimated time: 0 secs"));
    EXPECT_EQ(fake.estimates.at(10), QString());

    fake = {};
    fake.requestMs = 2000;
    addresses.clear();
    generate(QStringList(100, u("q")), {});
    EXPECT_EQ(fake.estimates.at(0), u("Estimated time: 3.3 mins"));
}

TEST_F(KeywordRuns, FailedAutosaveEndsTheRun)
{
    // Autosave runs once per query, so the failure after query "b" ends the run with two requests
    // sent and "kb" already written.
    fake.failAutosaveAt = 2;
    const KeywordRunOutcome out = generate({u("a"), u("b"), u("c")}, {{u("b"), u(R"({"keyword":"kb"})")}});
    EXPECT_EQ(out.autosaveError, u("disk full"));
    EXPECT_EQ(addresses.size(), 2);
    EXPECT_EQ(column("Keyword"), QStringList{u("kb")});
    EXPECT_EQ(fake.tail(), kEndSteps);
}

// ---- Result counts --------------------------------------------------------------------------

class ResultCounts : public KeywordRuns {
protected:
    // The answer callback gets the request and its number counted from 1.
    KeywordRunOutcome count(const std::function<QString(const ResultCountRequest&, int request)>& answer)
    {
        KeywordGridRows rows(grid);
        ResultCountRun run(
            testRunControl(), rows,
            [&](const ResultCountRequest& r, QString&) {
                requests << r;
                fake.now += fake.requestMs;
                return answer(r, int(requests.size()));
            },
            fake.reporter());
        return run.run();
    }
    QList<ResultCountRequest> requests;
};

// The body holds data.params as a JSON string that itself holds q, the keyword. A missing level
// yields an empty string.
QString qOf(const ResultCountRequest& r)
{
    const QJsonObject outer = QJsonDocument::fromJson(r.body.toUtf8()).object();
    return QJsonDocument::fromJson(outer.value(u("data")).toObject().value(u("params")).toString().toUtf8())
        .object()
        .value(u("q"))
        .toString();
}

TEST_F(ResultCounts, EveryRowGetsItsTotal)
{
    for (const char* kw : {"phone case", "phone", "usb cable"})
        addRow(u(kw), u("old"));
    QStringList seenInCell;
    const KeywordRunOutcome out = count([&](const ResultCountRequest& r, int request) {
        // While request n is out, row n already shows the extracting text for its keyword; only
        // the first is checked.
        seenInCell << cell("Results", request);
        if (qOf(r) == u("phone case"))
            return keywordFixture("msite-total-1234567.json");
        if (qOf(r) == u("phone"))
            return keywordFixture("msite-total-last-member.json");
        // The failed row loses its "old" count and shows not-extracted.
        return QString(); // a failed request
    });
    EXPECT_EQ(column("Results"), (QStringList{u("1,234,567"), u("802"), u("not-extracted")}));
    EXPECT_EQ(seenInCell.at(0), ExtractingResultsText(u("phone case")));
    // The keyword's space becomes '+' in the referer path.
    EXPECT_EQ(requests.at(0).referer.section(u("/wholesale/"), 1),
              u("phone+case.html?osf=direct&spm=a2g0n.home.header.0&mdida=y"));
    EXPECT_EQ(fake.statuses.mid(0, 3),
              (QStringList{u("Processing 1 of 3"), u("Processing 2 of 3"), u("Processing 3 of 3")}));
    EXPECT_EQ(fake.maximum, 3);
    EXPECT_EQ(fake.progress, 3);
    EXPECT_EQ(fake.autosaves, 3);
    EXPECT_EQ(out.rowsWritten, 3);
    EXPECT_EQ(fake.log.first(), u("busy on"));
    // With any failed count, the end status is failedCountsMessage instead of Done; the remaining
    // end steps are unchanged.
    EXPECT_EQ(fake.tail(),
              (QStringList{u("status ") + ResultCountRun::failedCountsMessage(
                                              1, 3, u("no answer from the mobile search service"))} +
               kEndSteps.mid(1)));
}

TEST_F(ResultCounts, FailedLookupsLeaveNoFigureAndAreSaidOnceInTheEndStatus)
{
    struct Case {
        const char* name;
        QList<int> failing;  // requests that fail (from 1)
        QString error;       // why they failed, as the fetch says it
        QStringList results; // the Results column afterwards
        QString endStatus;
    };
    const QString notRead = u("not-extracted");
    const QString http500 = u("HttpError::Status: HTTP/1.1 500 Internal Server Error");
    const QList<Case> cases = {
        {"none", {}, QString(), {u("5,000"), u("5,000"), u("5,000"), u("5,000")}, u("Done")},
        {"one",
         {3},
         http500,
         {u("5,000"), u("5,000"), notRead, u("5,000")},
         ResultCountRun::failedCountsMessage(1, 4, http500)},
        {"every",
         {1, 2, 3, 4},
         http500,
         {notRead, notRead, notRead, notRead},
         ResultCountRun::failedCountsMessage(4, 4, http500)},
        {"without a reason",
         {2, 4},
         QString(),
         {u("5,000"), notRead, u("5,000"), notRead},
         ResultCountRun::failedCountsMessage(2, 4, u("no answer from the mobile search service"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        fake = {};
        for (const char* kw : {"a", "b", "c", "d"})
            addRow(u(kw), u("123")); // counts of an earlier run
        KeywordGridRows rows(grid);
        int request = 0;
        ResultCountRun run(
            testRunControl(), rows,
            [&](const ResultCountRequest&, QString& error) {
                // The counter is incremented before the check, so request numbers start at 1,
                // matching failing.
                if (!c.failing.contains(++request))
                    return u(R"({"totalResults":5000})");
                error = c.error;
                return QString();
            },
            fake.reporter());
        const KeywordRunOutcome out = run.run();
        EXPECT_EQ(out.failed, c.failing.size());
        EXPECT_EQ(column("Results"), c.results);
        // Failures are reported only in the end status, never as a warning.
        EXPECT_TRUE(fake.log.filter(u("warning ")).isEmpty());
        EXPECT_EQ(fake.tail(), (QStringList{u("status ") + c.endStatus} + kEndSteps.mid(1)));
    }
}

TEST_F(ResultCounts, AbortDuringTheSecondRequest)
{
    for (const char* kw : {"a", "b", "c"})
        addRow(u(kw));
    const KeywordRunOutcome out = count([&](const ResultCountRequest&, int request) {
        if (request == 2)
            testRunControl().requestStop();
        // The extra field does not keep the total from being read.
        return u(R"({"totalResults":5000,"x":1})");
    });
    EXPECT_TRUE(out.aborted);
    EXPECT_EQ(requests.size(), 2);
    // Row 2's request was already out when stop was asked, so it still gets its count; row 3 is
    // never requested.
    EXPECT_EQ(column("Results"), (QStringList{u("5,000"), u("5,000"), u("not-extracted")}));
    EXPECT_EQ(fake.tail(), kEndSteps);
}

// Abort pressed while a row's events run, before its request goes out: no request is sent and
// the row keeps the count it held.
TEST_F(ResultCounts, AbortWhileARowsEventsRunSendsNothingMore)
{
    for (const char* kw : {"a", "b", "c"})
        addRow(u(kw), u("123"));
    KeywordRunReporter reporter = fake.reporter();
    // Stop during the second row's events (the first row's request and its progress come first).
    int events = 0;
    // Per the test's comment, the third call falls inside the second row's events, before that
    // row's request is sent.
    reporter.processEvents = [&] {
        if (++events == 3)
            testRunControl().requestStop();
    };
    KeywordGridRows rows(grid);
    int sent = 0;
    ResultCountRun run(
        testRunControl(), rows,
        [&](const ResultCountRequest&, QString&) {
            ++sent;
            return u(R"({"totalResults":5000})");
        },
        reporter);
    const KeywordRunOutcome out = run.run();
    EXPECT_TRUE(out.aborted);
    EXPECT_EQ(sent, 1);
    // Rows 2 and 3 keep the counts of the earlier run.
    EXPECT_EQ(column("Results"), (QStringList{u("5,000"), u("123"), u("123")}));
}

TEST_F(ResultCounts, EmptyTableWarnsAndSendsNothing)
{
    count([](const ResultCountRequest&, int) { return QString(); });
    EXPECT_TRUE(requests.isEmpty());
    // With no rows, the warning is followed directly by the end steps; busy on is never logged.
    EXPECT_EQ(fake.log, (QStringList{u("warning The data table is empty")} + kEndSteps));
}

TEST_F(ResultCounts, RowsDeletedMidRunArePassedOverAndFiltersCleared)
{
    for (const char* kw : {"a", "b", "c", "d"})
        addRow(u(kw));
    // Hide "b" behind a filter: the run must count every row.
    TFilterData f;
    // The condition "!b" hides row "b", and rowCount drops to 4 because it counts only visible
    // rows.
    f.Column = GetColIndex(grid, u("Keyword"));
    f.Condition = u("!b");
    grid.addFilter(f);
    grid.applyFilter();
    ASSERT_EQ(grid.rowCount(), 4);
    count([&](const ResultCountRequest& r, int request) {
        // By now the run has cleared the filter, so row 4 is "d".
        if (request == 1) // the user deletes "d" while "a" is counted
            grid.deleteRows(4);
        // The total is the code of the keyword's first character: "a" gives 97.
        return u(R"({"totalResults":)") + QString::number(qOf(r).at(0).unicode()) + u("}");
    });
    EXPECT_FALSE(grid.filterActive());
    EXPECT_EQ(column("Keyword"), (QStringList{u("a"), u("b"), u("c")}));
    EXPECT_EQ(column("Results"), (QStringList{u("97"), u("98"), u("99")}));
    EXPECT_EQ(requests.size(), 3);
    // The maximum is fixed at the start with four rows, and progress still reaches 4, so the
    // deleted row advances progress without a request.
    EXPECT_EQ(fake.maximum, 4);
    EXPECT_EQ(fake.progress, 4);
}

TEST_F(ResultCounts, EstimateUsesTheRowsLeft)
{
    for (int i = 0; i < 10; ++i)
        addRow(u("k") + QString::number(i));
    fake.requestMs = 2000;
    count([](const ResultCountRequest&, int) { return QString(); });
    // Ten rows at 2 s each leave 9 × 2 = 18 secs after the first request, the same reckoning as
    // the generator.
    EXPECT_EQ(fake.estimates.first(), u("Estimated time: 18 secs"));
}

} // namespace
