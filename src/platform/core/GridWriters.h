#pragma once

#include <QStringList>

class GridModel;

// The grid's CSV and plain-text writers: the shown rows from the save start row (the title row
// is not written), the columns from the save start column. They return the lines; the caller
// chooses the encoding and line ends and saves atomically.
namespace GridWriters {
// Cells joined by the separator; a cell holding the separator, a double quote, a CR or a LF is
// enclosed in double quotes with its double quotes doubled; every CR LF in a cell becomes LF.
QStringList csvLines(const GridModel& grid, QChar separator = u',');
// Every column but the last padded with blanks to its longest text, columns parted by one blank;
// line breaks inside a cell become blanks so that each row stays one line.
QStringList textLines(const GridModel& grid);
} // namespace GridWriters
