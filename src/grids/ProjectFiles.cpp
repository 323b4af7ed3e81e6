/*
 * Saves and loads the result tabs' project files. Saving takes GridTextFile's UTF-16 LE bytes and
 * splices the title lines in after the header and width lines, so the whole file exists in memory
 * before SaveFile writes it. Loading goes file by file: ReadProjectFileRows fills a separate grid
 * and readies its rows with progress and stop checks, then AppendProjectRows moves them into the
 * tab grid in one update. LoadProjectFiles drives both steps and clears the temporary grid between
 * files, reading the per-tab settings from ProjectRulesFor and the progress step from
 * ProgressInterval.
 */
#include "grids/ProjectFiles.h"

#include "base/settings/Globals.h"
#include "base/text/TextHelpers.h"
#include "grids/FileCommands.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/SaveFile.h"

#include <cfenv>
#include <cmath>
#include <vector>

namespace {
QByteArray utf16le(const QString& text)
{
    QByteArray bytes;
    // Each UTF-16 code unit becomes two bytes, low byte first; no byte-order mark is added,
    // because this text goes into the middle of the file.
    bytes.resize(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        bytes[2 * i] = char(c & 0xFF);
        bytes[2 * i + 1] = char(c >> 8);
    }
    return bytes;
}

// Byte offset just after the n-th line feed of UTF-16 LE bytes (after the byte-order mark);
// the end when there are fewer.
qsizetype afterLines(const QByteArray& bytes, int n)
{
    // Starting at 2 skips the mark. Stepping two bytes keeps the scan on code-unit boundaries, so
    // a high byte equal to '\n' (as in U+0A00, stored 00 0A) is never taken for a line feed.
    qsizetype pos = 2;
    for (int found = 0; found < n && pos + 1 < bytes.size();) {
        if (bytes[pos] == '\n' && bytes[pos + 1] == 0)
            ++found;
        pos += 2;
    }
    // An odd trailing byte can leave pos past the end; the cap keeps the insert offset valid.
    return qMin(pos, bytes.size());
}
} // namespace

QByteArray ProjectFileBytes(const GridModel& grid)
{
    QByteArray bytes = GridTextFile::toBytes(grid);
    QString titles;
    for (int c = 0; c < grid.columnCount(); ++c) {
        // Titles are the row-0 cells, and columns without one write no line.
        const QString title = grid.cell(c, 0);
        if (!title.isEmpty())
            titles += QString::number(c) + QStringLiteral(",0,") + title + QLatin1Char('\n');
    }
    // After line 1 and the width lines.
    const int widthLines = qMax(0, grid.columnCount() - grid.saveStartCol());
    bytes.insert(afterLines(bytes, 1 + widthLines), utf16le(titles));
    return bytes;
}

QString SaveProjectFile(const GridModel& grid, const QString& path)
{
    return SaveFile::write(path, ProjectFileBytes(grid));
}

namespace {
bool holdsADataRow(const GridModel& rows)
{
    // Row 0 is the title row, so only rows from 1 on count as data.
    for (int r = 1; r < rows.rowCount(); ++r) {
        for (int c = 0; c < rows.columnCount(); ++c) {
            if (!rows.cellView(c, r).isEmpty())
                return true;
        }
    }
    return false;
}
} // namespace

ProjectTabRules ProjectRulesFor(const QString& gridName)
{
    ProjectTabRules rules;
    // Any name other than the first two, including KSGrid and FavsGrid, gets the .plpf rules with
    // the defaults of ProjectTabRules.
    if (gridName == QLatin1String("KGGrid")) {
        rules.extension = QStringLiteral("plkg");
        rules.filter = kKeywordProjectFilter;
        rules.fillEmpty = false;
        rules.keywordResults = true;
    } else if (gridName == QLatin1String("DataGrid")) {
        rules.extension = QStringLiteral("plbs");
        rules.filter = kBestSellersProjectFilter;
    } else {
        rules.extension = QStringLiteral("plpf");
        rules.filter = kProductSearchProjectFilter;
    }
    return rules;
}

int ProgressInterval(int rowCount, bool atLeastOne)
{
    // nearbyint follows the current rounding mode, so the mode is forced to nearest and then
    // restored, leaving the caller's mode unchanged. Under that mode 25 rows give 2.5, which
    // becomes 2; 3 rows give 0, raised to 1 only when atLeastOne.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const int n = int(std::nearbyint(double(rowCount) / 10.0));
    std::fesetround(saved);
    return atLeastOne ? qMax(1, n) : n;
}

void InsertKeywordResultsColumn(GridModel& temp)
{
    // A second call, or a file that already has "Results", is left alone; so is a file that has no
    // "Rank".
    if (GetColIndex(temp, QStringLiteral("Results")) >= 0)
        return;
    const int rank = GetColIndex(temp, QStringLiteral("Rank"));
    if (rank < 0)
        return;
    const int col = rank + 1;
    temp.beginUpdate();
    temp.insertColumn(col);
    temp.setColumnWidth(col, 80);
    for (int r = 1; r < temp.rowCount(); ++r)
        temp.setCell(col, r, notExtractedText);
    temp.endUpdate();
}

QString ReadProjectFileRows(GridModel& rows, const QString& file, const ProjectTabRules& rules,
                            const RunReporter& reporter, const std::function<bool()>& stopRequested,
                            bool* incomplete)
{
    // The grid is cleared before the load and again on error, so a failed read leaves no partial
    // rows behind.
    rows.clear();
    const QString error = GridTextFile::loadFromFile(rows, file, incomplete);
    if (!error.isEmpty()) {
        rows.clear();
        return error;
    }
    // The blank row of a file that names no row is no product. Titles alone (a file cut inside
    // its title row) say nothing of the file's age either.
    if (!holdsADataRow(rows))
        rows.setRowCount(qMin(rows.rowCount(), 1));
    else if (rules.keywordResults)
        InsertKeywordResultsColumn(rows);
    // Here, on the reading thread, not in the hand-over to the tab.
    if (rules.tabColumns >= 0 && rows.columnCount() > rules.tabColumns)
        rows.setColumnCount(rules.tabColumns);

    const int total = rows.rowCount();
    const int cols = rows.columnCount();
    reporter.startProgress(total);
    reporter.processPendingEvents();
    // A step of 0 means no "Loading" status at all; the step > 0 test below also avoids taking a
    // modulo by zero.
    const int step = ProgressInterval(total, rules.keywordResults);
    const QString of = QStringLiteral(" of ") + QString::number(total);

    std::vector<GridCellWrite> fills;
    rows.beginUpdate();
    int j = 1;
    // The stop is checked before each row, so j ends at the first row not readied. With 100 rows
    // and a stop seen after row 40, j is 41 and rows 41 to 99 are deleted.
    for (; j < total && !stopRequested(); ++j) {
        rows.addCheckBox(j, false);
        if (rules.fillEmpty) {
            // One vector is reused across rows; only the empty cells of a row are written, in one
            // setRowCells call.
            fills.clear();
            for (int k = 0; k < cols; ++k) {
                if (rows.cellView(k, j).isEmpty())
                    fills.push_back({k, QStringView(notExtractedText)});
            }
            if (!fills.empty())
                rows.setRowCells(j, fills);
        }
        reporter.setProgress(j);
        if (step > 0 && j % step == 0) {
            reporter.setStatus(QStringLiteral("Loading ") + QString::number(j) + of);
            reporter.processPendingEvents();
        }
    }
    if (j < total)
        rows.deleteRows(j, total - j);
    rows.endUpdate();
    return {};
}

void AppendProjectRows(GridModel& tabGrid, GridModel& rows)
{
    // Fewer than two rows means titles only, or nothing at all: there is no data to move.
    if (rows.realRowCount() < 2)
        return;
    tabGrid.beginUpdate();
    // A blank loaded row leaves the grid empty, so the next one takes the same row.
    int first = 1;
    // Sized once to the loaded column count and refilled for each row, so cells land by position,
    // not by title.
    std::vector<GridCellWrite> writes(size_t(qMax(0, rows.columnCount())));
    for (; first < rows.realRowCount() && HoldsOnlyBlankRow(tabGrid); ++first) {
        const int row = BlankRowToFill(tabGrid);
        tabGrid.addCheckBox(row, false);
        for (int k = 0; k < rows.columnCount(); ++k)
            writes[size_t(k)] = {k, rows.realCellView(k, first)};
        tabGrid.setRowCells(row, writes);
    }
    // The rows from first on are appended after the tab's last row, and FilterAddedRows then shows
    // or hides them under the tab's filter.
    tabGrid.appendRowsFrom(rows, first);
    FilterAddedRows(tabGrid);
    tabGrid.endUpdate();
}

ProjectLoadResult LoadProjectFiles(GridModel& tabGrid, GridModel& tempGrid, const ProjectTabRules& rules,
                                   const QStringList& files, const RunReporter& reporter,
                                   const RunControl& control,
                                   const std::function<void(const QString& file)>& fileLoaded)
{
    ProjectLoadResult result;
    ProjectTabRules tabRules = rules;
    // The reader cuts each file's rows to the tab grid's width before the rows are moved in.
    tabRules.tabColumns = tabGrid.columnCount();
    for (const QString& file : files) {
        // A wrong extension or a read error returns at once, with the files before it already
        // appended and counted.
        if (!HasFileExtension(file, rules.extension)) {
            result.extensionRejected = true;
            return result;
        }
        bool incomplete = false;
        // After a stop, each later file is still read, but its loop ends before row 1, so only its
        // title row is left, AppendProjectRows adds nothing, and the file still counts in
        // filesLoaded.
        result.error = ReadProjectFileRows(
            tempGrid, file, tabRules, reporter, [&control] { return control.stopRequested(); }, &incomplete);
        if (!result.error.isEmpty())
            return result;
        if (incomplete)
            result.incompleteFiles << file;
        AppendProjectRows(tabGrid, tempGrid);
        // Emptied after each file, so the next read starts from a blank grid.
        tempGrid.clear();
        reporter.finishProgress();
        if (fileLoaded)
            fileLoaded(file);
        ++result.filesLoaded;
    }
    return result;
}
