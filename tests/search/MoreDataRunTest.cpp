/*
 * Tests MoreDataRun, which walks the chosen product rows of a search grid, loads each product's
 * item page through the FakePages loader and writes what it parses back into that row. Every test
 * starts from reset(): three search rows and fresh fakes, a reporter and flags. It then drives
 * run() with a mode word and checks what the fakes and RecordingReporter recorded: the ids loaded,
 * the rows written, the statuses, hints, progress and messages. Hooks on FakePages (during,
 * notFound, abortAt, throwAt, timedOut, reviewsUnread) let a test change the grid or the stop flag
 * while a page is loading. expectEndSteps holds the checks that the run's closing steps happened.
 */
#include "search/MoreDataRun.h"

#include "base/settings/Globals.h"
#include "base/web/LinkHelpers.h"
#include "grids/RowPayload.h"
#include "support/DialogRecorder.h"
#include "support/LinkRunFakes.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"

#include <gtest/gtest.h>

namespace {
// Three product ids. reset() adds one search row for each in this order, so the grid has kA, kB
// and kC as rows 1 to 3 below the title row. A run in grid order therefore loads them as kA, kB,
// kC.
const QString kA = QStringLiteral("1005000000000001");
const QString kB = QStringLiteral("1005000000000002");
const QString kC = QStringLiteral("1005000000000003");

// Goes through realRowCount and realCell rather than rowCount and cell, and the filter test below
// depends on that to look into the row it hid. The match ignores case, so a marker in any case
// counts.
bool anyCellHoldsMarker(const GridModel& grid)
{
    for (int r = 0; r < grid.realRowCount(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (grid.realCell(c, r).contains(extractingText, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

// Takes a snapshot of one real row's texts, column by column. Tests compare a snapshot taken
// before the run with one taken after it to show that a row came through untouched.
QStringList rowTexts(const GridModel& grid, int realRow)
{
    QStringList cells;
    for (int c = 0; c < grid.columnCount(); ++c)
        cells.append(grid.realCell(c, realRow));
    return cells;
}

// Owns the grid, the ids addSearchRow returned, the page and reporter fakes, and a count of
// afterRow calls. reset() rebuilds all of these.
class MoreDataRunTest : public LinkRunTest {
protected:
    void SetUp() override
    {
        LinkRunTest::SetUp();
        // SetUp hands over to reset() so that table-driven tests can call reset() for each case
        // and start from the same state as the first case.
        reset();
    }

    // A grid of three search rows, fresh fakes and flags.
    void reset()
    {
        grid = makeProductGrid(QStringLiteral("KSGrid"));
        // ids holds addSearchRow's return value for kA, kB and kC, in that order. Tests map a
        // product id to its index and pass ids[index] to rowOfId, which finds the row's current
        // position after sorts and deletions.
        ids.clear();
        for (const QString& id : {kA, kB, kC})
            ids.append(addSearchRow(*grid, id));
        // New fakes drop the hooks and recordings of the previous case. testRunControl() is
        // shared, so the stop flag and the running flag are cleared here; otherwise a stop
        // requested in one case would abort the next one.
        pages = FakePages();
        recorder = RecordingReporter();
        afterRows = 0;
        testRunControl().clearStop();
        testRunControl().setRunning(false);
        // DialogRecorder::current() outlives a single case, so it is cleared here. Each case can
        // then check that its own run showed no dialog.
        DialogRecorder::current().clear();
    }

    // Builds a new MoreDataRun for each call over the shared run control, the grid, the fake
    // loader and the recording reporter. The afterRow hook counts every row whose closing step
    // ran.
    LinkRunResult run(const QString& dtype)
    {
        MoreDataRun moreData(testRunControl(), *grid, pages.loader(), recorder.reporter());
        moreData.setAfterRow([this] { ++afterRows; });
        return moreData.run(dtype);
    }

    // The end steps ran: no marker left, idle, "Done", flags cleared.
    void expectEndSteps() const
    {
        EXPECT_FALSE(anyCellHoldsMarker(*grid));
        EXPECT_FALSE(testRunControl().running());
        EXPECT_FALSE(recorder.busyNow);
        EXPECT_GE(recorder.idleCount, 1);
        ASSERT_FALSE(recorder.statuses.isEmpty());
        EXPECT_EQ(recorder.statuses.last(), QStringLiteral("Done"));
        ASSERT_FALSE(recorder.hints.isEmpty());
        EXPECT_EQ(recorder.hints.last(), QString());
        EXPECT_GE(recorder.finished, 1);
    }

    std::unique_ptr<GridModel> grid;
    QList<quint64> ids;
    FakePages pages;
    RecordingReporter recorder;
    int afterRows = 0;
};
} // namespace

// Each case prepares the grid, runs one mode word and checks which ids were loaded and how many
// rows were written. It then checks either the progress and status figures or the single info
// message for an empty choice. "whatever" and the lower-case "selected" both behave as ALL, which
// shows that mode words must match exactly.
TEST_F(MoreDataRunTest, ModesChooseRowsAndTellTheReporterWhenNoneIs)
{
    // A case with an empty message expects at least one row to be chosen. A case with a message
    // expects no load and that text as the only info.
    struct Case {
        const char* name;
        QString dtype;
        std::function<void(GridModel&)> prepare;
        QStringList loaded;
        QString message; // the information when no row is chosen
    };
    const Case cases[] = {
        {"ALL", QStringLiteral("ALL"), {}, {kA, kB, kC}, {}},
        {"an unknown word acts as ALL", QStringLiteral("whatever"), {}, {kA, kB, kC}, {}},
        {"a mode word in lower case acts as ALL", QStringLiteral("selected"), {}, {kA, kB, kC}, {}},
        {"SELECTED",
         QStringLiteral("SELECTED"),
         [](GridModel& g) {
             // Rows 3 and 1 are ticked in that order, yet the expected load order is kA then kC,
             // so the chosen rows follow grid order, not tick order.
             g.setCheckBoxState(3, true);
             g.setCheckBoxState(1, true);
         },
         {kA, kC},
         {}},
        {"SELECTED, none ticked",
         QStringLiteral("SELECTED"),
         {},
         {},
         QStringLiteral(
             "No rows were selected. You must select at least one checkbox in the left most column.")},
        {"HIGHLIGHTED: three cells of one row count once",
         QStringLiteral("HIGHLIGHTED"),
         [](GridModel& g) {
             // Three selected cells in row 2 (columns 1, 3 and 5) lead to one load of kB, not
             // three.
             g.selectCell(1, 2);
             g.selectCell(3, 2);
             g.selectCell(5, 2);
         },
         {kB},
         {}},
        {"HIGHLIGHTED: column 0 alone does not count",
         QStringLiteral("HIGHLIGHTED"),
         [](GridModel& g) { g.selectCell(0, 1); },
         {},
         QStringLiteral("No rows or cells were highlighted.")},
        {"NOT-EXTRACTED: rows that still hold the placeholder",
         QStringLiteral("NOT-EXTRACTED"),
         [](GridModel& g) {
             // Row 2 extracted: no placeholder left in any cell.
             for (int c = 0; c < g.columnCount(); ++c) {
                 // Replaces every cell of row 2 that equals the placeholder, so row 2 (kB) counts
                 // as extracted and only kA and kC are loaded.
                 if (g.cell(c, 2) == notExtractedText)
                     g.setCell(c, 2, QStringLiteral("x"));
             }
         },
         {kA, kC},
         {}},
        {"NOT-EXTRACTED: the placeholder among other text does not count",
         QStringLiteral("NOT-EXTRACTED"),
         [](GridModel& g) {
             // A trailing space is appended to every placeholder cell. A cell counts only when its
             // whole text equals notExtractedText, so no row is chosen.
             for (int r = 1; r < g.rowCount(); ++r) {
                 for (int c = 0; c < g.columnCount(); ++c) {
                     if (g.cell(c, r) == notExtractedText)
                         g.setCell(c, r, notExtractedText + QLatin1Char(' '));
                 }
             }
         },
         {},
         QStringLiteral("There were no cells with \"not-extracted\" found")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // reset() for each case gives it a new grid, so the ticks and selections of earlier cases
        // do not carry over.
        reset();
        if (c.prepare)
            c.prepare(*grid);
        const LinkRunResult result = run(c.dtype);
        EXPECT_EQ(pages.ids(), c.loaded);
        EXPECT_EQ(result.rowsWritten, c.loaded.size());
        // No case shows a dialog or a warning. The no-row texts go to reporter.infos instead.
        EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
        EXPECT_TRUE(recorder.warnings.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(recorder.infos.isEmpty());
            // For example, SELECTED with kA and kC expects progress maxima of exactly [2] and a
            // first status of "Extracting 1 of 2".
            EXPECT_EQ(recorder.progressMaxima, QList<int>{int(c.loaded.size())});
            EXPECT_EQ(recorder.statuses.first(), QStringLiteral("Extracting 1 of %1").arg(c.loaded.size()));
        } else {
            EXPECT_EQ(recorder.infos, QStringList{c.message});
            // When no row is chosen the reporter is never made busy, yet expectEndSteps still
            // requires the idle state, "Done" and the cleared hint.
            EXPECT_EQ(recorder.busyCount, 0);
        }
        expectEndSteps();
    }
}

// The grid is replaced by one without search rows. ids still refers to the old grid but is not
// used here.
TEST_F(MoreDataRunTest, EmptyGridWarnsThroughTheReporterAndLoadsNothing)
{
    grid = makeProductGrid(QStringLiteral("KSGrid"));
    run(QStringLiteral("ALL"));
    EXPECT_EQ(recorder.warnings, QStringList{QStringLiteral("The data grid is empty")});
    EXPECT_TRUE(recorder.infos.isEmpty());
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
    EXPECT_TRUE(pages.urls.isEmpty());
    expectEndSteps();
}

// The page address is the Desktop host plus "/item/" plus the id plus ".html". The id comes from
// the Product ID anchor's text, while the link inside the payload is ignored. The orders text
// reaches the loader as it stands in the cell at that moment: with the working marker in front and
// already grouped as "12,345".
TEST_F(MoreDataRunTest, LoadsTheItemPageOfTheAnchorTextWithTheOrdersCellAsItStands)
{
    Hosts::set(Hosts::Desktop, QStringLiteral("http://127.0.0.1:4080"));
    grid = makeProductGrid(QStringLiteral("KSGrid"));
    addSearchRow(*grid, kA, QStringLiteral("12345"));
    // The payload's link is not used: the page is the one of the anchor's text.
    grid->setCell(
        0, 1,
        BuildRowPayload(QString(), QStringLiteral("https://elsewhere.example/item/9.html"), kA, QString()));
    run(QStringLiteral("ALL"));
    ASSERT_EQ(pages.urls.size(), 1);
    EXPECT_EQ(pages.urls[0], QStringLiteral("http://127.0.0.1:4080/item/") + kA + QStringLiteral(".html"));
    EXPECT_EQ(pages.orders[0], MoreDataRun::workingMarker() + QStringLiteral("12,345"));
}

// While each page loads, only that product's row may carry the marker in the Rating column. Within
// that row, every column except 0 must start with the marker.
TEST_F(MoreDataRunTest, MarksOnlyTheWorkingRowAndRemovesTheMarkerAfterIt)
{
    const int rating = columnOf(*grid, QStringLiteral("Rating"));
    const QStringList before = rowTexts(*grid, 2);
    QStringList seen;
    pages.during = [&](const QString& id) {
        // Maps the loading id to its index in ids, then asks rowOfId for the row it is in now.
        const int row = grid->rowOfId(ids[id == kA ? 0 : id == kB ? 1 : 2]);
        for (int r = 1; r < grid->rowCount(); ++r) {
            const bool marked = grid->cell(rating, r).startsWith(MoreDataRun::workingMarker());
            EXPECT_EQ(marked, r == row) << "row " << r << " during " << id.toStdString();
        }
        // Column 0 (the payload) is never marked; every other cell is.
        EXPECT_FALSE(grid->cell(0, row).contains(extractingText));
        for (int c = 1; c < grid->columnCount(); ++c)
            EXPECT_TRUE(grid->cell(c, row).startsWith(MoreDataRun::workingMarker()));
        seen.append(id);
    };
    // kB's page is not found, so its row must end exactly as it was before the run.
    pages.notFound = {kB};
    run(QStringLiteral("ALL"));
    EXPECT_EQ(seen, (QStringList{kA, kB, kC}));
    // The product whose page does not exist keeps every cell and its payload.
    EXPECT_EQ(rowTexts(*grid, 2), before);
    // The fake writes "rating of <id>" into Rating and "videoUrl of <id>" into the payload's video
    // link, which shows that kA and kC were written.
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Rating")), QStringLiteral("rating of ") + kA);
    EXPECT_EQ(PayloadValue(grid->cell(0, 3), kPayloadVideoLink), QStringLiteral("videoUrl of ") + kC);
    // afterRow ran three times, including for kB whose page was not found, so it runs once for
    // each chosen row.
    EXPECT_EQ(afterRows, 3);
    // Progress moves to 1, 2 and 3, once per row, together with the matching "Extracting n of 3"
    // statuses.
    EXPECT_EQ(recorder.progressValues, (QList<int>{1, 2, 3}));
    EXPECT_EQ(recorder.statuses.mid(0, 3),
              (QStringList{QStringLiteral("Extracting 1 of 3"), QStringLiteral("Extracting 2 of 3"),
                           QStringLiteral("Extracting 3 of 3")}));
    EXPECT_EQ(recorder.hints.first(), QStringLiteral("Extracting More Product Data..."));
    expectEndSteps();
}

TEST_F(MoreDataRunTest, AbortAndErrorLeaveNoMarkerAndKeepTheRowsWrittenBefore)
{
    // The same checks hold when the run aborts, where run returns aborted, and when the loader
    // throws, where the exception leaves run. The closing steps must therefore run on both paths.
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "error" : "abort");
        reset();
        const QStringList before = rowTexts(*grid, 2);
        (throws ? pages.throwAt : pages.abortAt) = kB;
        if (throws)
            EXPECT_THROW(run(QStringLiteral("ALL")), std::runtime_error);
        else
            EXPECT_TRUE(run(QStringLiteral("ALL")).aborted);
        // kB's page is still loaded before the run stops, and kC's is never asked for.
        EXPECT_EQ(pages.ids(), (QStringList{kA, kB}));
        EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Rating")), QStringLiteral("rating of ") + kA);
        EXPECT_EQ(rowTexts(*grid, 2), before);
        // kC was never reached, so row 3 keeps its placeholder in Rating.
        EXPECT_EQ(cellOf(*grid, 3, QStringLiteral("Rating")), notExtractedText);
        // The row the run stopped in ends as every row does: the favorites group is written
        // without its marker.
        EXPECT_EQ(afterRows, 2);
        expectEndSteps();
    }
}

// The time-outs and unread reviews are counted across the run and reported once, in the last
// status, with "; " between the parts.
TEST_F(MoreDataRunTest, PagesGivenUpOnAndReviewsNotReadAreSaidOnceInTheEndStatus)
{
    struct Case {
        const char* name;
        QStringList timedOut;
        QStringList reviewsUnread;
        QStringList notFound;
        int rowsWritten;
        QString endStatus;
    };
    // In these cases the reviews part counts out of the rows written. In the last case kB is not
    // found and kC times out, so only kA is written, which gives "1 of 1". The time-out part
    // counts out of all three chosen rows.
    const QList<Case> cases = {
        {"every page read", {}, {}, {}, 3, QStringLiteral("Done")},
        {"a page that never got ready",
         {kB},
         {},
         {},
         2,
         QStringLiteral("1 of 3 product pages did not answer within the time-out")},
        {"reviews of two products not read",
         {},
         {kA, kC},
         {},
         3,
         QStringLiteral("Reviews could not be read for 2 of 3 products")},
        {"both, beside a product not found",
         {kC},
         {kA},
         {kB},
         1,
         QStringLiteral("1 of 3 product pages did not answer within the time-out; Reviews could not be read "
                        "for 1 of 1 products")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        pages.timedOut = c.timedOut;
        pages.reviewsUnread = c.reviewsUnread;
        pages.notFound = c.notFound;
        const LinkRunResult result = run(QStringLiteral("ALL"));
        EXPECT_EQ(result.rowsWritten, c.rowsWritten);
        // The result's counters equal the number of ids in the timedOut and reviewsUnread lists.
        EXPECT_EQ(result.pagesTimedOut, c.timedOut.size());
        EXPECT_EQ(result.reviewsNotRead, c.reviewsUnread.size());
        // A row whose page never got ready keeps its placeholders.
        for (const QString& id : c.timedOut)
            EXPECT_EQ(cellOf(*grid,
                             grid->rowOfId(ids.at(id == kA   ? 0
                                                  : id == kB ? 1
                                                             : 2)),
                             QStringLiteral("Rating")),
                      notExtractedText);
        // expectEndSteps is not used here, because the last status names the problems instead of
        // "Done".
        EXPECT_FALSE(anyCellHoldsMarker(*grid));
        EXPECT_TRUE(recorder.warnings.isEmpty());
        EXPECT_TRUE(recorder.infos.isEmpty());
        ASSERT_FALSE(recorder.statuses.isEmpty());
        EXPECT_EQ(recorder.statuses.last(), c.endStatus);
    }
}

TEST_F(MoreDataRunTest, AnAbortBeforeARowStopsTheRun)
{
    // A stop is requested while kA's page loads. The run still checks the flag before writing, so
    // it writes nothing and never loads kB.
    pages.during = [](const QString&) { testRunControl().requestStop(); };
    const LinkRunResult result = run(QStringLiteral("ALL"));
    // The page found while the flag turned is not written.
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(pages.ids(), QStringList{kA});
    EXPECT_EQ(result.rowsWritten, 0);
    expectEndSteps();
}

// Rows are found again by their ids while the run goes on, so a row that moves or disappears gets
// no other row's data.
TEST_F(MoreDataRunTest, RowsAreFoundByTheirIdsAfterSortsFiltersAndDeletions)
{
    struct Case {
        const char* name;
        std::function<void(GridModel&, const QString& loadingId)> during;
        QStringList loaded;
        QStringList filled; // products whose Rating was written
    };
    // Finds a product's row by the Product ID text itself, independently of ids and rowOfId.
    const auto rowOfProduct = [](GridModel& g, const QString& id) {
        for (int r = 1; r < g.rowCount(); ++r) {
            if (g.cell(columnOf(g, QStringLiteral("Product ID")), r).contains(id))
                return r;
        }
        return -1;
    };
    const Case cases[] = {
        {"the next row deleted while the first loads",
         [&](GridModel& g, const QString& id) {
             // kB's row is deleted before the run reaches it, so kB is skipped without a load.
             if (id == kA)
                 g.deleteRows(rowOfProduct(g, kB));
         },
         {kA, kC},
         {kA, kC}},
        {"the working row deleted while it loads",
         [&](GridModel& g, const QString& id) {
             // The working row is deleted while its page loads. The page is still read, but
             // nothing is written for kB anywhere.
             if (id == kB)
                 g.deleteRows(rowOfProduct(g, kB));
         },
         {kA, kB, kC},
         {kA, kC}},
        {"the grid sorted descending while the first loads",
         [&](GridModel& g, const QString& id) {
             // A descending sort in the middle of the run leaves the load order as it was chosen
             // at the start, and every product is still written to its own row.
             if (id == kA)
                 g.sort(columnOf(g, QStringLiteral("Title")), sdDescending);
         },
         {kA, kB, kC},
         {kA, kB, kC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        pages.during = [&](const QString& id) { c.during(*grid, id); };
        run(QStringLiteral("ALL"));
        EXPECT_EQ(pages.ids(), c.loaded);
        QStringList filled;
        for (int r = 1; r < grid->rowCount(); ++r) {
            const QString rating = cellOf(*grid, r, QStringLiteral("Rating"));
            // "rating of " has ten characters, so mid(10) gives the product id the fake wrote.
            if (rating.startsWith(QStringLiteral("rating of ")))
                filled.append(rating.mid(10));
            // Every row kept its own product.
            if (rating != notExtractedText) {
                // Any written Rating must sit in the row whose Product ID holds the same id, so no
                // write went to a row that had moved.
                EXPECT_TRUE(cellOf(*grid, r, QStringLiteral("Product ID")).contains(rating.mid(10)));
            }
        }
        // Sorted because the sort case leaves the rows in a different order.
        filled.sort();
        EXPECT_EQ(filled, c.filled);
        expectEndSteps();
    }
}

// The run aborts at kB while a filter hides kB's row during the load. The marker must still be
// removed from that hidden row.
TEST_F(MoreDataRunTest, AWorkingRowHiddenByAFilterLosesItsMarkerToo)
{
    const int title = columnOf(*grid, QStringLiteral("Title"));
    pages.abortAt = kB;
    pages.during = [&](const QString& id) {
        if (id != kB)
            return;
        TFilterData entry;
        entry.Column = title;
        // As the count of three rows below shows, this condition on the Title column hides kB's
        // row.
        entry.Condition = QStringLiteral("!*") + kB + QLatin1Char('*');
        grid->addFilter(entry);
        grid->applyFilter();
    };
    run(QStringLiteral("ALL"));
    EXPECT_EQ(grid->rowCount(), 3); // title row and two shown rows
    EXPECT_FALSE(anyCellHoldsMarker(*grid));
    expectEndSteps();
}
