/*
 * Drives ManualLinksRun over lists of lines through a fake page loader and a recording reporter.
 * The run splits the memo into lines and turns each line into a desktop item link. It fetches each
 * product once, skipping products already in the grid, and writes a row for each page found. It
 * reports a status and a progress step for every line and ends with a summary status. Each case
 * resets the grid, the fakes and the shared run control, so cases within one test share nothing.
 */
#include "search/ManualLinksRun.h"

#include "base/web/LinkHelpers.h"
#include "grids/RowPayload.h"
#include "support/DialogRecorder.h"
#include "support/LinkRunFakes.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"

#include <gtest/gtest.h>

namespace {
const QString kA = QStringLiteral("1005000000000001");
const QString kB = QStringLiteral("1005000000000002");
const QString kC = QStringLiteral("1005000000000003");

class ManualLinksRunTest : public LinkRunTest {
protected:
    void SetUp() override
    {
        LinkRunTest::SetUp();
        reset();
    }

    // Called before each looped case too, so every case starts with an empty product grid, fresh
    // fakes and a run control that is neither stopped nor marked running.
    void reset()
    {
        grid = makeProductGrid(QStringLiteral("KSGrid"));
        pages = FakePages();
        recorder = RecordingReporter();
        testRunControl().clearStop();
        testRunControl().setRunning(false);
    }

    // Builds a new run for each call, sharing the test run control.
    LinkRunResult run(const QStringList& lines)
    {
        ManualLinksRun manual(testRunControl(), *grid, pages.loader(), recorder.reporter());
        return manual.run(lines);
    }

    QStringList gridIds() const
    {
        QStringList result;
        for (int r = 1; r < grid->rowCount(); ++r)
            result.append(AnchorText(cellOf(*grid, r, QStringLiteral("Product ID"))));
        return result;
    }

    // The state every run must end in, whether it finished, found nothing, was aborted or threw:
    // no longer running or busy, idle reported once, finished reported, no dialog shown and the
    // given last status.
    void expectEndSteps(const QString& lastStatus = QStringLiteral("Done")) const
    {
        EXPECT_FALSE(testRunControl().running());
        EXPECT_FALSE(recorder.busyNow);
        EXPECT_EQ(recorder.idleCount, 1);
        ASSERT_FALSE(recorder.statuses.isEmpty());
        EXPECT_EQ(recorder.statuses.last(), lastStatus);
        EXPECT_GE(recorder.finished, 1);
        EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
    }

    std::unique_ptr<GridModel> grid;
    FakePages pages;
    RecordingReporter recorder;
};
} // namespace

TEST_F(ManualLinksRunTest, MemoLines)
{
    struct Case {
        const char* text;
        QStringList lines;
    };
    // Each of \r\n, \r and \n ends a line. A final line ending adds no empty line, but a second
    // one does, and blank lines stay for the run to count.
    const Case cases[] = {
        {"", {}},
        {"a", {QStringLiteral("a")}},
        {"a\n", {QStringLiteral("a")}},
        {"a\n\n", {QStringLiteral("a"), QString()}},
        {"a\r\nb\rc\nd",
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {"\n", {QString()}},
        {"a\n \nb", {QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("b")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ManualLinksRun::memoLines(QString::fromUtf8(c.text)), c.lines);
    }
}

TEST_F(ManualLinksRunTest, LinkFromLine)
{
    Hosts::set(Hosts::Desktop, QStringLiteral("http://127.0.0.1:4080"));
    const QString item = QStringLiteral("http://127.0.0.1:4080/item/") + kA + QStringLiteral(".html");
    struct Case {
        const char* line;
        QString link;
    };
    // Any item link, whatever its subdomain, query or fragment, becomes the desktop item link. So
    // does a store product link, whose part after the underscore is the id.
    const Case cases[] = {
        {"1005000000000001", item},
        {"  1005000000000001\t", item},
        {"1005000000000001?spm=a2g0o", item},
        {"https://www.aliexpress.com/item/1005000000000001.html", item},
        {"https://www.aliexpress.com/item/1005000000000001.html?spm=a2g0o.x&algo=1", item},
        {"https://es.AliExpress.com/item/1005000000000001.html", item},
        {"https://m.aliexpress.com/item/1005000000000001.html#reviews", item},
        {"https://www.aliexpress.com/store/product/Phone-Case/912345_1005000000000001.html", item},
        {"www.aliexpress.com/item/Phone-Case/1005000000000001.html", item},
        {"", QString()},
        {"   ", QString()},
        // Not a link: the whole line is taken as an id, escaped so it stays one path segment.
        {"not a link/..", QStringLiteral("http://127.0.0.1:4080/item/not%20a%20link%2F...html")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ManualLinksRun::linkFromLine(QString::fromUtf8(c.line)), c.link);
    }
}

TEST_F(ManualLinksRunTest, EachProductOnceAndBlankLinesCounted)
{
    // kC is in the grid already (from an earlier run or a search).
    WritePageRow(*grid, DesktopItemLink(kC), fakeFields(kC));
    // kB's page is missing. kA is given as a bare id and again as a link with a query, kB appears
    // twice, and kC is already in the grid.
    pages.notFound = {kB};
    const QStringList lines = {
        kA,
        QString(),
        QStringLiteral("https://www.aliexpress.com/item/") + kA + QStringLiteral(".html?spm=x"),
        QStringLiteral("https://www.aliexpress.com/item/") + kB + QStringLiteral(".html"),
        QStringLiteral("  "),
        kB, // not found before: still known
        QStringLiteral("https://www.aliexpress.com/item/") + kC + QStringLiteral(".html"),
    };
    const LinkRunResult result = run(lines);
    // Each product is fetched once, and kC, already present, is not fetched at all.
    EXPECT_EQ(pages.ids(), (QStringList{kA, kB}));
    EXPECT_EQ(pages.orders, (QStringList{QString(), QString()}));
    EXPECT_EQ(gridIds(), (QStringList{kC, kA}));
    // Only kA makes a row, because kB was not found; the kA row lands in row 2, after kC's row.
    EXPECT_EQ(result.rowsWritten, 1);
    EXPECT_EQ(PayloadValue(grid->cell(0, 2), kPayloadLink), DesktopItemLink(kA));
    EXPECT_EQ(cellOf(*grid, 2, QStringLiteral("Product ID")), ProductIdAnchor(DesktopItemLink(kA), kA));
    // Every line, blank ones too, gets its status and progress step, so progress runs from 1 to 7
    // over the seven lines, while the summary counts the three products.
    QStringList expectedStatus;
    for (int i = 1; i <= lines.size(); ++i)
        expectedStatus.append(QStringLiteral("Extracting %1 of 7").arg(i));
    // Three products (kA twice, kB twice, kC already there); kB was not found.
    expectedStatus.append(QStringLiteral("1 of 3 links were not found"));
    EXPECT_EQ(recorder.statuses, expectedStatus);
    EXPECT_EQ(recorder.progressMaxima, QList<int>{7});
    EXPECT_EQ(recorder.progressValues, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    expectEndSteps(expectedStatus.last());
}

TEST_F(ManualLinksRunTest, AnEmptyMemoEndsAtOnce)
{
    run({});
    EXPECT_TRUE(pages.urls.isEmpty());
    EXPECT_EQ(recorder.statuses, QStringList{QStringLiteral("There are no product links in the list")});
    expectEndSteps(recorder.statuses.last());
}

// The summary counts against the distinct products, and the not-found and time-out parts are
// joined with "; ". Unread reviews are counted only over products whose page came, so with kB late
// and kC's reviews unread it reads 1 of 2.
TEST_F(ManualLinksRunTest, TheLastStatusSaysWhyARunWroteNoRows)
{
    const QString linkOfB = QStringLiteral("https://www.aliexpress.com/item/") + kB + QStringLiteral(".html");
    const struct {
        const char* name;
        QStringList lines;
        QStringList notFound;
        QStringList timedOut;
        const char* status;
        QStringList reviewsUnread = {};
    } cases[] = {
        {"blank lines only",
         {QString(), QStringLiteral("  ")},
         {},
         {},
         "There are no product links in the list"},
        {"no page found", {kA, linkOfB}, {kA, kB}, {}, "2 of 2 links were not found"},
        {"one of three not found", {kA, kB, kC}, {kB}, {}, "1 of 3 links were not found"},
        {"no page in time", {kA, linkOfB}, {}, {kA, kB}, "2 of 2 links did not answer within the time-out"},
        {"one not found, one late",
         {kA, kB, kC},
         {kA},
         {kC},
         "1 of 3 links were not found; 1 of 3 links did not answer within the time-out"},
        {"every page found", {kA, kB}, {}, {}, "Done"},
        {"reviews not read", {kA, kB, kC}, {}, {}, "Reviews could not be read for 2 of 3 products", {kA, kC}},
        {"one late, reviews not read",
         {kA, kB, kC},
         {},
         {kB},
         "1 of 3 links did not answer within the time-out; Reviews could not be read for 1 of 2 products",
         {kC}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        pages.notFound = c.notFound;
        pages.timedOut = c.timedOut;
        pages.reviewsUnread = c.reviewsUnread;
        run(c.lines);
        expectEndSteps(QString::fromUtf8(c.status));
    }
}

// Whether kB's fetch asks to abort or throws, kC is never fetched and the kA row stays; the end
// steps run on both paths.
TEST_F(ManualLinksRunTest, AbortAndErrorEndTheRunKeepingTheRowsBefore)
{
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "error" : "abort");
        reset();
        (throws ? pages.throwAt : pages.abortAt) = kB;
        if (throws)
            EXPECT_THROW(run({kA, kB, kC}), std::runtime_error);
        else
            EXPECT_TRUE(run({kA, kB, kC}).aborted);
        EXPECT_EQ(pages.ids(), (QStringList{kA, kB}));
        EXPECT_EQ(gridIds(), QStringList{kA});
        expectEndSteps();
    }
}
