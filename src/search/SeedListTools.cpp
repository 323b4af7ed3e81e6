/*
 * Gives small helpers for the seed-keyword memo and the keyword grids: splitting memo text into
 * lines, counting non-blank seeds, joining pasted text, appending letters or numbers to each seed,
 * and collecting keywords from the grid without duplicates. Each function is independent and takes
 * plain text, a list or a GridModel.
 */
#include "search/SeedListTools.h"

#include "base/text/TextHelpers.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"

#include <QSet>

QStringList MemoLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    // Turns "\r\n" and then any lone "\r" into "\n", so "a\r\nb\rc" splits into "a", "b" and "c".
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // Drops only one empty line after a final line break: "a\n" gives ["a"], but "a\n\n" gives
    // ["a", ""].
    if (t.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

int CountSeeds(const QString& memoText)
{
    int count = 0;
    const QStringList lines = MemoLines(memoText);
    for (const QString& line : lines)
        if (!TrimLowAscii(line).isEmpty())
            ++count;
    return count;
}

QString SeedCountText(const QString& memoText)
{
    return QStringLiteral("Total: ") + QString::number(CountSeeds(memoText));
}

QString SeedsPasteText(const QString& memoText, const QString& clipboardText)
{
    const QString kept = TrimLowAscii(memoText);
    // An empty or blank memo is replaced by the clipboard text; otherwise the trimmed memo and the
    // clipboard text are joined with "\r\n".
    if (kept.isEmpty())
        return clipboardText;
    return kept + QStringLiteral("\r\n") + clipboardText;
}

QString AppendLettersRefusal()
{
    return QStringLiteral("There are too many keywords in your list to append the alphabet to each word. "
                          "Remove some keywords and try again.");
}

QString AppendNumbersRefusal()
{
    return QStringLiteral("There are too many keywords in your list to append numbers to each word. "
                          "Remove some keywords and try again.");
}

QStringList AppendToSeeds(const QStringList& lines, const QString& characters)
{
    // The original lines are kept first. For ["shoe"] and "ab", the result is ["shoe", "shoe a",
    // "shoe b"]. A blank line gives "a" and "b" after trimming.
    QStringList result = lines;
    result.reserve(lines.size() * (characters.size() + 1) + characters.size());
    for (const QString& line : lines) {
        const QString seed = TrimLowAscii(line);
        for (const QChar c : characters)
            result.append(TrimLowAscii(seed + QLatin1Char(' ') + c));
    }
    // An empty list gives each character as a seed of its own.
    if (lines.isEmpty())
        for (const QChar c : characters)
            result.append(QString(c));
    return result;
}

QString CollectKeywords(const GridModel& grid, bool selectedOnly)
{
    const int kwCol = GetColIndex(grid, QStringLiteral("Keyword"));
    if (kwCol < 0)
        return {};
    QStringList collected;
    QSet<QString> seen;
    // Starts at row 1, so row 0 is never collected. Duplicates are matched exactly, with case, and
    // the first one found is kept.
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (selectedOnly && !grid.checkBoxState(row))
            continue;
        const QString keyword = grid.cell(kwCol, row);
        if (keyword.isEmpty() || seen.contains(keyword))
            continue;
        seen.insert(keyword);
        collected.append(keyword);
    }
    return collected.join(QStringLiteral("\r\n"));
}

QStringList NewSeedsFromKeywords(const QString& keywordsCell, const QStringList& seedLines)
{
    QSet<QString> known;
    // Seeds are compared after case folding. For seeds ["Shoe"] and the cell "shoe, Bag ,bag",
    // only "Bag" is added.
    for (const QString& line : seedLines)
        known.insert(line.toCaseFolded());
    QStringList added;
    const QStringList parts = keywordsCell.split(QLatin1Char(','));
    for (const QString& part : parts) {
        const QString keyword = TrimLowAscii(part);
        if (keyword.isEmpty() || known.contains(keyword.toCaseFolded()))
            continue;
        known.insert(keyword.toCaseFolded());
        added.append(keyword);
    }
    return added;
}

QString SelectionTopCell(const GridModel& grid, const QString& title)
{
    const GridRange range = grid.selectionRange();
    // Returns "" when nothing valid is selected (the top row is below 1, or the bottom row is
    // above the top) or when the column is missing.
    if (range.top < 1 || range.bottom < range.top)
        return {};
    const int col = GetColIndex(grid, title);
    return col < 0 ? QString() : grid.cell(col, range.top);
}
