/*
 * Completes chosen grid rows from their item pages: work turns the mode into stable row ids, then
 * for each id finds the row's current position, marks its cells, loads the page through the m_load
 * seam, fills the row through m_fill and counts the outcome in the LinkRunResult. m_workingRow is
 * the state shared by work, unmarkWorkingRow and endSteps: non-zero means a row may still carry
 * the marker. run always ends through endSteps, on a normal return and also before it rethrows an
 * exception, so the marker, the busy state and the running flag are reset on every exit.
 */
#include "search/MoreDataRun.h"

#include "base/settings/Globals.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "search/LinkRowExtraction.h"
#include "search/ProductFieldList.h"
#include "search/ResultRow.h"

#include <QCoreApplication>

namespace {
const QString kNotExtracted = QStringLiteral("NOT-EXTRACTED");
const QString kSelected = QStringLiteral("SELECTED");
const QString kHighlighted = QStringLiteral("HIGHLIGHTED");

constexpr int kMarkerBlanks = 45;

// Column 0 is not looked at, so a highlight there alone never chooses the row.
bool rowHighlighted(const GridModel& grid, int row)
{
    for (int col = 1; col < grid.columnCount(); ++col) {
        if (grid.isCellSelected(col, row))
            return true;
    }
    return false;
}
} // namespace

MoreDataRun::MoreDataRun(RunControl& control, GridModel& grid, ItemPageLoad load, RunReporter reporter)
    : m_control(control), m_grid(grid), m_load(std::move(load)), m_reporter(std::move(reporter)),
      m_fill(FillRowFromPage)
{
}

// unmarkWorkingRow removes only extractingText and leaves the 45 blanks after it to TrimLowAscii.
QString MoreDataRun::workingMarker()
{
    return extractingText + QString(kMarkerBlanks, QLatin1Char(' '));
}

bool MoreDataRun::holdsNoProducts(const GridModel& grid)
{
    // The first stored row: rows a filter hides are products too.
    return StoredFirstRowEmpty(grid, 1) && StoredFirstRowEmpty(grid, 2);
}

// Row 0 is never chosen, and a mode word matching none of the three keeps chosen true, so every
// row from 1 on is listed.
QList<quint64> MoreDataRun::chooseRows(const GridModel& grid, const QString& dtype)
{
    QList<quint64> ids;
    for (int row = 1; row < grid.rowCount(); ++row) {
        bool chosen = true;
        if (dtype == kNotExtracted)
            chosen = RowChosenByMode(grid, row, kNotExtracted);
        else if (dtype == kSelected)
            chosen = grid.checkBoxState(row);
        else if (dtype == kHighlighted)
            chosen = rowHighlighted(grid, row);
        if (chosen)
            ids.append(grid.rowId(row));
    }
    return ids;
}

QString MoreDataRun::noRowsMessage(const QString& dtype)
{
    if (dtype == kNotExtracted)
        return QStringLiteral("There were no cells with \"not-extracted\" found");
    if (dtype == kSelected)
        return QStringLiteral(
            "No rows were selected. You must select at least one checkbox in the left most column.");
    if (dtype == kHighlighted)
        return QStringLiteral("No rows or cells were highlighted.");
    // The message for any other mode word, where every row was chosen.
    return QStringLiteral("No rows were extracted");
}

// The id is reset so that an end before the first row does not unmark a row left from an earlier
// run.
LinkRunResult MoreDataRun::run(const QString& dtype)
{
    LinkRunResult result;
    m_workingRow = 0;
    try {
        work(dtype, result);
    } catch (...) {
        // A failed run still gets its rows unmarked and its flags reset before the exception goes
        // on.
        endSteps(QStringLiteral("Done"));
        throw;
    }
    endSteps(ProductPagesEndStatus(result));
    return result;
}

void MoreDataRun::work(const QString& dtype, LinkRunResult& result)
{
    // These early returns still pass through endSteps in run, which ends the progress and clears
    // the hint.
    if (holdsNoProducts(m_grid)) {
        m_reporter.showWarning(QStringLiteral("The data grid is empty"));
        return;
    }
    m_reporter.setHint(QStringLiteral("Extracting More Product Data..."));
    const QList<quint64> rows = chooseRows(m_grid, dtype);
    if (rows.isEmpty()) {
        m_reporter.showInfo(noRowsMessage(dtype));
        return;
    }

    // An earlier stop request is dropped here, or the run would end before its first row.
    m_control.clearStop();
    m_reporter.setBusy(true);
    m_control.setRunning(true);
    const int n = int(rows.size());
    m_reporter.startProgress(n);
    // Lets the busy state and the progress bar show before the first page load blocks.
    QCoreApplication::processEvents();

    // One field list is handed to every load and to every fill.
    ProductFieldList fields;
    for (int k = 1; k <= n; ++k) {
        if (m_control.stopRequested()) {
            result.aborted = true;
            return;
        }
        m_reporter.setStatus(QStringLiteral("Extracting %1 of %2").arg(k).arg(n));

        // Set before the lookup, so an abort or an exception during this row leaves a non-zero id
        // for endSteps to unmark.
        m_workingRow = rows.at(k - 1);
        const int realRow = m_grid.realRowOfId(m_workingRow);
        // A row the user deleted meanwhile is skipped.
        if (realRow >= 0) {
            markRow(realRow);
            const QString productId =
                AnchorText(m_grid.realCell(ColExists(m_grid, QStringLiteral("Product ID")), realRow));
            // The parser keeps only the digits of this text, marker or not.
            const QString orders = m_grid.realCell(ColExists(m_grid, QStringLiteral("Orders")), realRow);
            // Counted before the load, so a page whose load was aborted counts as loaded too.
            ++result.pagesLoaded;
            const ItemPageOutcome outcome = m_load(DesktopItemLink(productId), orders, fields);
            // The return leaves m_workingRow set, so endSteps unmarks this row and calls
            // m_afterRow once more for it.
            if (outcome == ItemPageOutcome::Aborted || m_control.stopRequested()) {
                result.aborted = true;
                return;
            }
            if (outcome == ItemPageOutcome::Found) {
                CountProductRead(fields, result);
                // A row counts as written only when the filler reports that it wrote something.
                if (m_fill(m_grid, m_workingRow, fields))
                    ++result.rowsWritten;
            } else if (outcome == ItemPageOutcome::TimedOut) {
                ++result.pagesTimedOut;
            } else if (outcome == ItemPageOutcome::Failed) {
                ++result.pagesFailed;
            } else {
                // Any outcome not named above is counted as not found.
                ++result.pagesNotFound;
            }
        }
        // Runs for a deleted row too, where it only clears m_workingRow.
        unmarkWorkingRow();
        DeletePageExtracting(m_grid, 0);
        if (m_afterRow)
            m_afterRow();
        // Progress advances for skipped rows as well, so it always reaches n after the last row.
        m_reporter.setProgress(k);
    }
}

// Cells that already hold extractingText are left alone, so the marker is never put in front
// twice; column 0 is never marked.
void MoreDataRun::markRow(int realRow)
{
    const QString marker = workingMarker();
    for (int col = 1; col < m_grid.columnCount(); ++col) {
        const QString text = m_grid.realCell(col, realRow);
        if (!text.contains(extractingText))
            m_grid.setRealCell(col, realRow, marker + text);
    }
}

// The working row may be hidden by a filter set during the run, where the grid-wide marker
// removal does not reach it.
void MoreDataRun::unmarkWorkingRow()
{
    // The id is cleared first, so the later call from endSteps after a finished row does nothing.
    const quint64 id = m_workingRow;
    m_workingRow = 0;
    const int realRow = id ? m_grid.realRowOfId(id) : -1;
    if (realRow < 0)
        return;
    for (int col = 1; col < m_grid.columnCount(); ++col) {
        const QString text = m_grid.realCell(col, realRow);
        if (text.contains(extractingText))
            m_grid.setRealCell(col, realRow, TrimLowAscii(myReplace(text, extractingText, QString())));
    }
}

void MoreDataRun::endSteps(const QString& status)
{
    // A run that ends inside a row ends that row as every row ends, so that a write of the grid
    // made meanwhile (the row with its marker) is written again without it.
    const bool insideRow = m_workingRow != 0;
    unmarkWorkingRow();
    DeletePageExtracting(m_grid, 0);
    // The per-row call in work has already run for a finished row, so m_afterRow is repeated only
    // for a row the run ended inside.
    if (insideRow && m_afterRow)
        m_afterRow();
    m_reporter.finishProgress();
    m_reporter.setStatus(status);
    m_reporter.setHint(QString());
    m_reporter.setBusy(false);
    m_control.setRunning(false);
}
