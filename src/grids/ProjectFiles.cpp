#include "grids/ProjectFiles.h"

#include "base/Globals.h"
#include "base/TextHelpers.h"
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
    qsizetype pos = 2;
    for (int found = 0; found < n && pos + 1 < bytes.size();) {
        if (bytes[pos] == '\n' && bytes[pos + 1] == 0)
            ++found;
        pos += 2;
    }
    return qMin(pos, bytes.size());
}
} // namespace

QByteArray ProjectFileBytes(const GridModel& grid)
{
    QByteArray bytes = GridTextFile::toBytes(grid);
    QString titles;
    for (int c = 0; c < grid.columnCount(); ++c) {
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

ProjectTabRules ProjectRulesFor(const QString& gridName)
{
    ProjectTabRules rules;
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
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const int n = int(std::nearbyint(double(rowCount) / 10.0));
    std::fesetround(saved);
    return atLeastOne ? qMax(1, n) : n;
}

void InsertKeywordResultsColumn(GridModel& temp)
{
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

ProjectLoadResult LoadProjectFiles(GridModel& tabGrid, GridModel& tempGrid, const ProjectTabRules& rules,
                                   const QStringList& files, const RunReporter& reporter,
                                   const RunControl& control)
{
    ProjectLoadResult result;
    for (const QString& file : files) {
        if (!CheckFileExtention(file, rules.extension)) {
            result.extensionRejected = true;
            return result;
        }
        tempGrid.clear();
        const QString error = GridTextFile::loadFromFile(tempGrid, file);
        if (!error.isEmpty()) {
            tempGrid.clear();
            result.error = error;
            return result;
        }
        if (rules.keywordResults)
            InsertKeywordResultsColumn(tempGrid);

        const int total = tempGrid.rowCount();
        const int cols = tempGrid.columnCount();
        reporter.startProgress(total);
        reporter.processPendingEvents();
        const int step = ProgressInterval(total, rules.keywordResults);
        const QString of = QStringLiteral(" of ") + QString::number(total);

        std::vector<GridCellWrite> writes(size_t(qMax(0, cols)));
        tabGrid.beginUpdate();
        for (int j = 1; j < total && !control.stopRequested(); ++j) {
            const int row = ChooseResultRow(tabGrid);
            tabGrid.addCheckBox(row, false);
            for (int k = 0; k < cols; ++k) {
                const QStringView text = tempGrid.cellView(k, j);
                writes[size_t(k)] = {k, text.isEmpty() && rules.fillEmpty ? QStringView(notExtractedText)
                                                                          : text};
            }
            tabGrid.setRowCells(row, writes);
            reporter.setProgress(j);
            if (step > 0 && j % step == 0) {
                reporter.setStatus(QStringLiteral("Loading ") + QString::number(j) + of);
                reporter.processPendingEvents();
            }
        }
        tabGrid.endUpdate();
        tempGrid.clear();
        reporter.finishProgress();
        RememberWorkingDir(file);
        ++result.filesLoaded;
    }
    return result;
}
