#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class GridModel;
struct GridSnapshot;

// The grid text file: the one layout under every saved grid (projects, autosaves, groups, filter
// files, review data, review-import projects).
//
// UTF-16 little-endian with a byte-order mark; every line ends with a line feed:
//   line 1   columnCount "," rowCount                       (title row included)
//   then     "cw " col "," width                            (one per column from the save start column)
//   then     col "," row "," escaped text                   (one per non-empty cell, from the save start
//                                                            row, row by row, column by column)
// The rows written are the title row and the data rows that hold a cell, numbered without gaps;
// a grid whose data rows are all blank is written as the empty grid: its title row and one
// blank row.
// Only cell texts, counts and widths are kept: no check boxes, colours, filters or selection.
//
// Errors come back as text (empty = success); nothing is thrown.
class GridTextFile {
public:
    // The whole file, built in memory.
    static QByteArray toBytes(const GridModel& grid);
    // The same from a snapshot (GridModel::snapshot), e.g. on a worker thread.
    static QByteArray toBytes(const GridSnapshot& snapshot);
    // Writes the file through a temporary file and a rename: on failure the old file is untouched.
    static QString saveToFile(const GridModel& grid, const QString& path);
    // The same with every stored row, those a filter hides included, in the grid's order: the
    // files that keep the user's rows (autosaves, favorite groups) lose nothing to a filter.
    static QByteArray allRowsToBytes(const GridModel& grid);
    static QString saveAllRowsToFile(const GridModel& grid, const QString& path);
    static QString saveToFile(const GridSnapshot& snapshot, const QString& path);

    // Reads a file of this layout into the grid: the title row keeps the texts the file does not
    // name; the data rows are the rows the file's lines name, in the order of their indexes, each
    // with only the file's cells. A file that names none is the empty grid (title row and, with a
    // count from 2, one blank row). Encoding by byte-order mark (UTF-16 LE or BE, UTF-8), UTF-8
    // without one; lines end at LF, CR or CR LF.
    // Errors: the file cannot be read (grid unchanged); the file holds no line (grid unchanged);
    // line 1 gives a column or row count of 0: noDataError(path), with the column count applied;
    // line 1 gives counts beyond MaxColumns / MaxRows: noDataError(path), grid unchanged.
    // The row count only bounds the row indexes: rows no line names take no memory or time.
    // *incomplete is set for a file that holds less than it says: one cut off (its last line has
    // no line end; a character cut in two is dropped), loaded as far as it goes, or one whose row
    // count is beyond the rows it names. Cells are applied row by row whatever the order of the
    // lines (linear).
    static QString loadFromFile(GridModel& grid, const QString& path, bool* incomplete = nullptr);
    // The same on bytes already read, by the same rules; fileName only goes into the error text.
    static QString loadFromBytes(GridModel& grid, const QByteArray& bytes, const QString& fileName,
                                 bool* incomplete = nullptr);

    static constexpr int MaxColumns = 10000;
    static constexpr int MaxRows = 10000000;

    static QString noDataError(const QString& fileName);

    // A text holding a carriage return or a line feed is written with CR as tab, LF as U+0008 and
    // NUL as U+0001; any other text unchanged.
    static QString escape(QStringView text);
    // Undone only for a text holding U+0008: tab to CR, U+0008 to LF, U+0001 to NUL.
    static QString unescape(QStringView text);
    // Leading blanks skipped, an optional sign, then decimal digits up to the first other
    // character; no digits gives 0.
    static int leadingInteger(QStringView text);
    // Widths: shortest general form, up to 15 significant digits, "." as decimal separator.
    static QString formatWidth(double width);
};
