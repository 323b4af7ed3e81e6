/*
 * Turns the grid's shown cells, from the save start row and the save start column, into lines of
 * CSV or of blank-aligned plain text. Each cell goes through one of two per-cell helpers, and the
 * two writers only join what the helpers return.
 */
#include "platform/core/GridWriters.h"

#include "platform/core/GridModel.h"

#include <vector>

namespace {
// CR LF is folded to LF before the test, so a cell holding a line break is still quoted. A lone CR
// also forces quotes. For example, a"b becomes "a""b".
QString csvCell(QStringView text, QChar separator)
{
    QString cell = text.toString();
    cell.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!cell.contains(separator) && !cell.contains(u'"') && !cell.contains(u'\r') && !cell.contains(u'\n'))
        return cell;
    cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + cell + u'"';
}

QString textCell(QStringView text)
{
    QString cell = text.toString();
    // CR LF is replaced before the lone CR and LF, so the pair turns into one blank, not two.
    cell.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    cell.replace(u'\r', u' ');
    cell.replace(u'\n', u' ');
    return cell;
}
} // namespace

QStringList GridWriters::csvLines(const GridModel& grid, QChar separator)
{
    QStringList lines;
    for (int r = grid.saveStartRow(); r < grid.rowCount(); ++r) {
        QString line;
        for (int c = grid.saveStartCol(); c < grid.columnCount(); ++c) {
            if (c > grid.saveStartCol())
                line += separator;
            line += csvCell(grid.cellView(c, r), separator);
        }
        lines.append(line);
    }
    return lines;
}

QStringList GridWriters::textLines(const GridModel& grid)
{
    const int firstCol = grid.saveStartCol();
    const int firstRow = grid.saveStartRow();
    const int cols = grid.columnCount() - firstCol;
    // With no column at or after the save start column, each row becomes an empty line. qMax keeps
    // the count at 0 when the save start row lies past the row count.
    if (cols <= 0)
        return QStringList(qMax(0, grid.rowCount() - firstRow), QString());
    std::vector<std::vector<QString>> cells;
    std::vector<qsizetype> widths(cols, 0);
    for (int r = firstRow; r < grid.rowCount(); ++r) {
        std::vector<QString> row(cols);
        for (int c = 0; c < cols; ++c) {
            row[c] = textCell(grid.cellView(firstCol + c, r));
            // Widths count UTF-16 code units over all rows, so the lines can only be built after
            // this first pass.
            widths[c] = qMax(widths[c], row[c].size());
        }
        cells.push_back(std::move(row));
    }
    QStringList lines;
    for (const std::vector<QString>& row : cells) {
        QString line;
        for (int c = 0; c < cols; ++c) {
            if (c > 0)
                line += u' ';
            // The last column is not padded, so lines carry no trailing blanks. For example, with
            // widths[0] = 3 and the texts "ab" and "x", the line is "ab  x".
            line += c + 1 < cols ? row[c].leftJustified(widths[c], u' ') : row[c];
        }
        lines.append(line);
    }
    return lines;
}
