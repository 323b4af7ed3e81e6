#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class GridModel;

// The spreadsheet exports of the result grids ("Save to CSV" / "Save to TXT": the same bytes) and
// the text files written from a list of lines. Each writer returns the file's bytes; the caller
// saves them atomically.
//
// Rows are the grid's shown rows, in shown order. Every value is quoted; a double quote inside a
// value is doubled (RFC 4180), so quotes, commas and line breaks in cells stay inside their field.

// UTF-8 with a byte-order mark, a line feed after every line.
QByteArray TextFileBytes(const QStringList& lines);

// A product grid (DataGrid without, KSGrid / FavsGrid with the "Search Phrase" column first):
// an unquoted title line of 32 (33) titles, then one line per row. Link, image, all images and
// video link come from the row's hidden record; Store Name and Store Link from the Store anchor.
QByteArray ProductGridCsv(const GridModel& grid, bool withSearchPhrase);
// The keyword grid: the quoted titles Rank, Results, Category, Seed, Keyword and those cells.
QByteArray KeywordGridCsv(const GridModel& grid);

// One quoted CSV field: the value between double quotes, its double quotes doubled.
QString CsvField(const QString& value);
// The text of the cell's anchor: between the first ">" and the next "<"; "" without both.
QString ExportAnchorText(QStringView cell);
// The target of the cell's anchor: between the first double quote after "href" and the next; ""
// without "href".
QString ExportAnchorTarget(QStringView cell);
// The value of a key ("pLink") in a row record, as found (not trimmed): from the key's ":" up to
// the next "|". "" when the record lacks the key.
QString PayloadExportValue(const QString& payload, const QString& key);
// The three above as views into the cell or record, for writers that copy nothing.
QStringView ExportAnchorTextView(QStringView cell);
QStringView ExportAnchorTargetView(QStringView cell);
QStringView PayloadExportView(QStringView payload, QStringView key);
