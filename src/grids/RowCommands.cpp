/*
 * Carries out the result grids' row commands: copying cells, rows, product links and keywords as
 * CR LF joined text; building web-search and lookup addresses from kServices and Hosts; removing
 * duplicate rows; resetting column widths from GridCols; and applying a price markup. Row 0 is the
 * title row throughout, so every scan starts at row 1, and columns are found by title through
 * GetColIndex. RemoveDuplicateRows is the one routine that runs pending events while it works, so
 * it follows rows by id and keeps the grid disabled until it ends.
 */
#include "grids/RowCommands.h"

#include "base/settings/DefaultTables.h"
#include "base/text/HtmlHelpers.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"

#include <QCoreApplication>
#include <QSet>

#include <vector>

namespace {
const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");

// The text after the first `key` up to the next "|"; "" without the key.
QString valueAfter(const QString& text, const QString& key)
{
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return QString();
    const qsizetype start = at + key.size();
    const qsizetype bar = text.indexOf(QLatin1Char('|'), start);
    // For example, the key "pLink:" in "pLink:abc|x" gives "abc"; without a later "|" the rest of
    // the text is returned.
    return bar < 0 ? text.mid(start) : text.mid(start, bar - start);
}

// A search address is the host's value, then path, then the encoded text.
struct Service {
    const char* caption;
    Hosts::Key host;
    const char* path;
};

// WebSearchPrefix matches these captions exactly; a caption not in this table gives no prefix, and
// so no URLs.
const Service kServices[] = {
    {"Google Search", Hosts::Google, "/#q="},
    {"Google trends", Hosts::Google, "/trends/explore#q="},
    {"Google Correlate", Hosts::Google, "/trends/correlate/search?t=weekly&p=us&e="},
    {"Google Shopping", Hosts::Google, "/search?num=100&tbm=shop&q="},
    {"Bing Search", Hosts::Bing, "/search?q="},
    {"Amazon", Hosts::Amazon, "/s/?field-keywords="},
    {"eBay", Hosts::Ebay, "/sch/i.html?_nkw="},
    {"AliExpress", Hosts::Desktop, "/wholesale?site=glo&g=n&needQuery=n&SearchText="},
    {"Alibaba", Hosts::Alibaba, "/trade/search?SearchText="},
    {"Wish", Hosts::Wish, "/search/"},
};

void processPendingEvents()
{
    QCoreApplication::processEvents();
}
} // namespace

QString KeyColumnTitle(const QString& gridName)
{
    return gridName == QLatin1String("KGGrid") ? QStringLiteral("Keyword") : QStringLiteral("Product ID");
}

QString CopyCellText(const QString& cell)
{
    const QString trimmed = TrimLowAscii(cell);
    // A cell containing '>' is taken as markup and passed to ParseOutData; any other cell is
    // copied as its trimmed text.
    return trimmed.contains(QLatin1Char('>')) ? ParseOutData(trimmed) : trimmed;
}

QString GridCopyText(const GridModel& grid, const QString& ctype, const QString& dtype)
{
    const bool selectedOnly = ctype == QLatin1String("SELECTED");
    const bool highlightedOnly = ctype == QLatin1String("HIGHLIGHTED");
    const bool rows = dtype == QLatin1String("ROWS");
    const bool items = dtype == QLatin1String("ITEMS");
    // dtype picks the shape (ROWS, ITEMS, or a column title); an unknown title copies nothing.
    const int col = rows || items ? -1 : GetColIndex(grid, dtype);
    if (!rows && !items && col < 0)
        return QString();

    QString out;
    QString line;
    for (int r = 1; r < grid.rowCount(); ++r) {
        line.clear();
        // For ROWS only SELECTED filters: any other ctype copies every row. Column 0 is skipped,
        // and empty cells keep their tabs so columns stay aligned; a row whose cells are all empty
        // is dropped.
        if (rows) {
            if (selectedOnly && !grid.checkBoxState(r))
                continue;
            bool any = false;
            for (int c = 1; c < grid.columnCount(); ++c) {
                const QString v = CopyCellText(grid.cell(c, r));
                any = any || !v.isEmpty();
                if (c > 1)
                    line += kTab;
                line += v;
            }
            if (!any)
                continue;
        } else if (items) {
            // ITEMS ignores checkboxes and drops empty cells, so cells "a", "" and "b" give "a\tb"
            // and positions are not kept.
            for (int c = 1; c < grid.columnCount(); ++c) {
                if (highlightedOnly && !grid.isCellSelected(c, r))
                    continue;
                const QString v = CopyCellText(grid.cell(c, r));
                if (v.isEmpty())
                    continue;
                if (!line.isEmpty())
                    line += kTab;
                line += v;
            }
            if (line.isEmpty())
                continue;
        } else {
            if (selectedOnly && !grid.checkBoxState(r))
                continue;
            line = CopyCellText(grid.cell(col, r));
            if (line.isEmpty())
                continue;
        }
        // CR LF goes only between lines, never after the last one.
        if (!out.isEmpty())
            out += kLineEnd;
        out += line;
    }
    return out;
}

QString ProductLinksText(const GridModel& grid, bool* sawSelected)
{
    bool seen = false;
    QSet<QString> have;
    QString out;
    for (int r = 1; r < grid.rowCount(); ++r) {
        // Column 0 holds the row's payload, and the link is its "pLink:" value. Each distinct link
        // is written once, followed by CR LF. sawSelected is set by any checked row with a
        // payload, even one without a link.
        const QString payload = TrimLowAscii(grid.cell(0, r));
        if (payload.isEmpty() || !grid.checkBoxState(r))
            continue;
        seen = true;
        const QString link = valueAfter(payload, QStringLiteral("pLink:"));
        if (link.isEmpty() || have.contains(link))
            continue;
        have.insert(link);
        out += link + kLineEnd;
    }
    if (sawSelected)
        *sawSelected = seen;
    return out;
}

QString KeywordsText(const GridModel& grid, bool* sawSelected)
{
    bool seen = false;
    QString out;
    const int col = GetColIndex(grid, QStringLiteral("Keywords"));
    // Without a "Keywords" column the loop never runs and sawSelected stays false. Keywords are
    // split at commas, trimmed, and written one per line, repeats included.
    for (int r = 1; col >= 0 && r < grid.rowCount(); ++r) {
        const QString v = TrimLowAscii(grid.cell(col, r));
        if (v.isEmpty() || !grid.checkBoxState(r))
            continue;
        seen = true;
        const QStringList pieces = v.split(QLatin1Char(','));
        for (const QString& piece : pieces) {
            const QString keyword = TrimLowAscii(piece);
            if (!keyword.isEmpty())
                out += keyword + kLineEnd;
        }
    }
    if (sawSelected)
        *sawSelected = seen;
    return out;
}

QString WebSearchText(const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '));
    QStringList encoded;
    encoded.reserve(words.size());
    for (const QString& w : words)
        encoded << MyURLEncode(w);
    return encoded.join(QLatin1Char('+'));
}

QString WebSearchPrefix(const QString& caption)
{
    for (const Service& s : kServices)
        if (caption == QLatin1String(s.caption))
            return Hosts::value(s.host) + QLatin1String(s.path);
    return QString();
}

QStringList WebSearchUrls(const GridModel& grid, const QString& textTitle, const QString& caption)
{
    const QString prefix = WebSearchPrefix(caption);
    const int col = GetColIndex(grid, textTitle);
    QStringList urls;
    if (prefix.isEmpty() || col < 0)
        return urls;
    // Only the first five checked rows with text are used, in grid order, which is the limit
    // WebSearchWarning states.
    for (int r = 1; r < grid.rowCount() && urls.size() < 5; ++r) {
        const QString text = grid.cell(col, r);
        if (text.isEmpty() || !grid.checkBoxState(r))
            continue;
        urls << prefix + WebSearchText(text);
    }
    return urls;
}

QString WebSearchWarning(const QString& caption)
{
    return QStringLiteral("You must select at least one checkbox in the first column to search ") + caption +
           QStringLiteral(". Please note you can only select a total of 5 products to search at one time.");
}

QString ProductHistoryUrl(const QString& productId)
{
    return Hosts::value(Hosts::PriceHistory) + QStringLiteral("/#!product/1-") + MyURLEncode(productId);
}

QString KeywordPlannerUrl()
{
    return Hosts::value(Hosts::KeywordPlanner) + QStringLiteral("/KeywordPlanner");
}

int RemoveDuplicateRows(GridModel& grid, const RunReporter& reporter, int keyCol, const RunControl* run)
{
    auto say = [&](const QString& text) { reporter.setStatus(text); };
    // The grid stays disabled until the very end, because events run during the scan.
    grid.setEnabled(false);
    // Every stored row, hidden ones too, in the grid's order, held by id: events run below, and
    // rows that come or go meanwhile must neither be read past nor be taken for others.
    const int first = grid.fixedRows();
    std::vector<quint64> ids;
    ids.reserve(size_t(qMax(grid.realRowCount() - first, 0)));
    for (int real = first; real < grid.realRowCount(); ++real)
        ids.push_back(grid.realRowId(real));
    const int rowCount = int(ids.size()) + first;
    reporter.startProgress(rowCount);
    say(QStringLiteral("sorting data"));
    processPendingEvents();
    say(QStringLiteral("finding duplicates"));
    processPendingEvents();

    // One progress update per fiftieth of the rows: 1000 rows give a step of 20, and anything
    // under 25 rows is clamped to 1.
    int step = int(RoundHalfEven(rowCount / 50.0));
    if (step < 1)
        step = 1;
    QSet<QString> seen;
    QSet<quint64> doomed;
    // Within the scan, the first row with a key in stored order is kept and any later row with the
    // same key is marked; empty keys are never marked. A stop ends the scan, but the rows marked
    // so far are still deleted.
    for (size_t i = 0; i < ids.size() && !(run && run->stopRequested()); ++i) {
        // A row deleted meanwhile is skipped; one added meanwhile is not among the ids and stays.
        const int real = grid.realRowOfId(ids[i]);
        const QString key = real < 0 ? QString() : DuplicateKey(grid.realCell(keyCol, real));
        if (!key.isEmpty()) {
            if (seen.contains(key))
                doomed.insert(ids[i]);
            else
                seen.insert(key);
        }
        const int r = int(i) + first;
        if (r % step == 0) {
            reporter.setProgress(r);
            say(QStringLiteral("Processing %1 of %2").arg(r).arg(rowCount));
            processPendingEvents();
        }
    }

    say(QStringLiteral("removing duplicates"));
    processPendingEvents();
    // No events run from here on: row numbers are taken afresh.
    int count = 0;
    const bool filtered = grid.filterActive();
    grid.beginUpdate();
    // The filter is lifted so that hidden duplicates are deleted too, then put back over the
    // remaining rows.
    if (filtered)
        grid.removeFilter();
    if (!doomed.isEmpty())
        DeleteRowsWhere(grid, [&](int row) {
            const bool goes = doomed.contains(grid.rowId(row));
            count += goes ? 1 : 0;
            return goes;
        });
    // The grid is sorted by the key column in descending order every time, even when nothing was
    // removed.
    grid.sort(keyCol, sdDescending);
    if (filtered)
        grid.applyFilter();
    grid.endUpdate();

    say(QStringLiteral("%1 duplicates removed").arg(count));
    reporter.finishProgress();
    grid.setEnabled(true);
    return count;
}

void ResetColWidths(GridModel& grid, int defaultWidth)
{
    // Only the first GridCols line naming this grid applies, read as
    // "name|title|width,title|width...".
    for (const QString& raw : GridCols) {
        const QString line = TrimLowAscii(raw);
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (bar < 0 || line.left(bar) != grid.name())
            continue;
        const QStringList items = line.mid(bar + 1).split(QLatin1Char(','));
        for (const QString& item : items) {
            const QStringList parts = item.split(QLatin1Char('|'));
            if (parts.size() < 2)
                continue;
            const int col = GetColIndex(grid, parts.at(0));
            // Column 0 keeps its width, and an unknown title is skipped; a width that is not an
            // integer falls back to defaultWidth.
            if (col < 1)
                continue;
            qint64 width = 0;
            grid.setColumnWidth(col,
                                TextToInteger(parts.at(1), &width) ? double(width) : double(defaultWidth));
        }
        return;
    }
}

bool IsMarkupNumber(const QString& text)
{
    const QString t = TrimLowAscii(text);
    return !t.isEmpty() && TextToNumber(t);
}

int ApplyMarkup(GridModel& grid, double markup)
{
    const int base = GetColIndex(grid, QStringLiteral("Price + ePacket"));
    const int retail = GetColIndex(grid, QStringLiteral("Retail Price"));
    const int profit = GetColIndex(grid, QStringLiteral("Profit"));
    if (base < 0)
        return 0;
    int changed = 0;
    grid.beginUpdate();
    // Hidden rows are included, and rows whose base price is not a number are skipped. For
    // example, a base of 10 with a markup of 50 gives a retail price of 15.00 and a profit of
    // 5.00. A row counts as changed even when neither target column exists.
    for (int real = 1; real < grid.realRowCount(); ++real) {
        double p = 0;
        if (!TextToNumber(grid.realCell(base, real), &p))
            continue;
        const double r = p + p * markup / 100;
        if (retail >= 0)
            grid.setRealCell(retail, real, FormatFixed(r, 2));
        if (profit >= 0)
            grid.setRealCell(profit, real, FormatFixed(r - p, 2));
        ++changed;
    }
    // Figures changed under the filter: the same entries decide again which rows show.
    if (grid.filterActive())
        grid.applyFilter();
    grid.endUpdate();
    return changed;
}
