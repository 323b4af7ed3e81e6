#pragma once

#include <QString>
#include <QStringList>

class GridModel;

// The Keyword Generator tab's small commands on the seed list and on the generated keywords.
// Memo texts are handled as lists of lines: an empty text has no line, and a line break at the
// very end opens no further line.

QStringList MemoLines(const QString& text);

// The lines that are not empty after trimming; the count label's text is "Total: " + count.
int CountSeeds(const QString& memoText);
QString SeedCountText(const QString& memoText);

// Paste: the memo's text trimmed, a line break and the clipboard text; the clipboard text alone
// when the memo holds nothing but blanks.
QString SeedsPasteText(const QString& memoText, const QString& clipboardText);

// Append letters / digits: the largest memo (in lines) each command accepts, and the warning
// shown above it.
constexpr int kAppendLettersLimit = 10000;
constexpr int kAppendNumbersLimit = 100000;
QString AppendLettersRefusal();
QString AppendNumbersRefusal();
inline const QString kLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
inline const QString kDigits = QStringLiteral("0123456789");

// The lines, followed by one new line per line and character: (line trimmed + " " + c) trimmed,
// in line order, the characters in order; an empty list gets one line per character.
QStringList AppendToSeeds(const QStringList& lines, const QString& characters);

// The Keyword cells of the data rows (only those with a ticked box when selectedOnly), each
// distinct keyword once (case counts), in row order, joined by CR LF; empty cells are left out;
// "" when none.
QString CollectKeywords(const GridModel& grid, bool selectedOnly);

// The keywords of a product's Keywords cell (separated by ","), trimmed, that are neither empty
// nor already a line of the seed list (letter case ignored), each once: the lines to append.
QStringList NewSeedsFromKeywords(const QString& keywordsCell, const QStringList& seedLines);

// The cell of the column titled `title` ("Keyword", "Keywords") in the top row of the grid's
// current selection; "" without a selection, or when it lies on the title row.
QString SelectionTopCell(const GridModel& grid, const QString& title);
