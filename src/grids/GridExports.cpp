/*
 * Builds CSV exports of the product and keyword grids as UTF-8 bytes with a byte order mark.
 * exportValues picks the GridColumns entries of one grid layout and resolves each of them once,
 * either to a column index or to a record key. exportBytes then writes the title line and, for
 * every data row, one quoted field per value. Each field is read from a cell, or from the row's
 * record text held in column 0.
 */
#include "grids/GridExports.h"

#include "base/settings/Globals.h"
#include "base/settings/GridColumns.h"
#include "base/text/TextHelpers.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"

#include <vector>

namespace {
// Appends `"value"` (and a separator before every value but the first).
void addField(QString& line, const QString& value)
{
    // The comma goes before every field but the first, so a line never ends with one. Because
    // every field is at least two quotes, the line is non-empty after its first field.
    if (!line.isEmpty())
        line += QLatin1Char(',');
    line += CsvField(value);
}

QString cellOrEmpty(const GridModel& grid, int col, int row)
{
    // A column of -1 (a record value, or a column the grid lacks) exports as an empty field
    // without reading the grid.
    return col < 0 ? QString() : grid.cell(col, row);
}

// One exported value of a grid, with the column or record key it reads.
struct ExportValue {
    const GridColumn* entry;
    QString key;
    int col; // -1 for a record value, or a column the grid lacks
};

// The grid's exported values, in table order.
std::vector<ExportValue> exportValues(const GridModel& grid, unsigned layout)
{
    std::vector<ExportValue> values;
    for (const GridColumn& c : GridColumns()) {
        // Entries outside the layout bits, or without an export title, or with no source, are left
        // out of both the titles and the values.
        if ((c.grids & layout) == 0 || c.exportTitle == nullptr || c.source == ExportSource::None)
            continue;
        // When sourceKey is given, it names both the column title that is looked up and the record
        // key. Otherwise the title serves as both.
        const QString key = QString::fromLatin1(c.sourceKey != nullptr ? c.sourceKey : c.title);
        const bool fromCell = c.source == ExportSource::Cell || c.source == ExportSource::AnchorText ||
                              c.source == ExportSource::AnchorTarget;
        // Only cell-based sources resolve a column index, and this lookup happens once per export,
        // not once per row.
        values.push_back(ExportValue{&c, key, fromCell ? GetColIndex(grid, key) : -1});
    }
    return values;
}

QString exportValue(const ExportValue& v, const GridModel& grid, int row, const QString& payload)
{
    switch (v.entry->source) {
    case ExportSource::None:
        break;
    case ExportSource::Cell:
        return TrimLowAscii(cellOrEmpty(grid, v.col, row));
    case ExportSource::AnchorText:
        return ExportAnchorText(cellOrEmpty(grid, v.col, row));
    case ExportSource::AnchorTarget:
        return ExportAnchorTarget(cellOrEmpty(grid, v.col, row));
    case ExportSource::Record:
        return PayloadExportValue(payload, v.key);
    case ExportSource::RecordList: {
        QString list = PayloadExportValue(payload, v.key);
        // A trailing comma of a record list is dropped: "a,b," exports as "a,b".
        if (list.endsWith(QLatin1Char(',')))
            list.chop(1);
        return list;
    }
    case ExportSource::VideoLink:
        // When the key followed by ":" appears nowhere in the record, a video link exports as
        // notGivenText instead of an empty field.
        return payload.contains(v.key + QLatin1Char(':')) ? PayloadExportValue(payload, v.key) : notGivenText;
    }
    return QString();
}

// The title line, then one line of quoted values per row.
QByteArray exportBytes(const GridModel& grid, const std::vector<ExportValue>& values,
                       const QString& titleLine)
{
    QStringList lines;
    lines.reserve(grid.rowCount());
    lines << titleLine;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString payload = grid.cell(0, r);
        QString line;
        for (const ExportValue& v : values)
            addField(line, exportValue(v, grid, r, payload));
        lines << line;
    }
    return TextFileBytes(lines);
}
} // namespace

QByteArray TextFileBytes(const QStringList& lines)
{
    // The size counts UTF-16 units plus one newline per line and the 3 mark bytes. The extra
    // quarter that is reserved leaves room for multi-byte UTF-8.
    qsizetype size = 3;
    for (const QString& line : lines)
        size += line.size() + 1;
    QByteArray bytes;
    bytes.reserve(size + size / 4);
    bytes += "\xEF\xBB\xBF";
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

QString CsvField(const QString& value)
{
    QString field;
    field.reserve(value.size() + 2);
    field += QLatin1Char('"');
    // Inner quotes are doubled, so a"b becomes "a""b". A value without quotes is copied unchanged
    // between the outer quotes.
    if (value.contains(QLatin1Char('"'))) {
        QString doubled = value;
        doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        field += doubled;
    } else {
        field += value;
    }
    field += QLatin1Char('"');
    return field;
}

QStringView ExportAnchorTextView(QStringView cell)
{
    // Takes the text between the first ">" and the next "<": for <a href="x">Name</a> that is
    // Name. The view is empty when either sign is missing.
    const qsizetype gt = cell.indexOf(QLatin1Char('>'));
    if (gt < 0)
        return {};
    const qsizetype lt = cell.indexOf(QLatin1Char('<'), gt + 1);
    if (lt < 0)
        return {};
    return cell.mid(gt + 1, lt - gt - 1);
}

QString ExportAnchorText(QStringView cell)
{
    return ExportAnchorTextView(cell).toString();
}

QStringView ExportAnchorTargetView(QStringView cell)
{
    // Takes the first quoted text after the first "href". When there is no closing quote, it takes
    // the rest of the cell.
    const qsizetype href = cell.indexOf(u"href");
    if (href < 0)
        return {};
    const qsizetype open = cell.indexOf(QLatin1Char('"'), href + 1);
    if (open < 0)
        return {};
    const qsizetype close = cell.indexOf(QLatin1Char('"'), open + 1);
    return close < 0 ? cell.mid(open + 1) : cell.mid(open + 1, close - open - 1);
}

QString ExportAnchorTarget(QStringView cell)
{
    return ExportAnchorTargetView(cell).toString();
}

QStringView PayloadExportView(QStringView payload, QStringView key)
{
    // The key as a key: after "<Z>" or "|", followed by ":".
    qsizetype at = payload.indexOf(key);
    // Hits inside another key or inside a value are skipped. With key Size, "MaxSize:3|Size:5"
    // rejects the first hit, which follows "x", and accepts the second.
    while (at >= 0) {
        const qsizetype colon = at + key.size();
        const bool keyed = colon < payload.size() && payload[colon] == u':';
        if (keyed && (at == 0 || payload[at - 1] == u'|' || payload[at - 1] == u'>'))
            break;
        at = payload.indexOf(key, at + 1);
    }
    if (at < 0)
        return {};
    // The value runs from just after the colon to the next "|" or to the end: for "Size:5|Price:2"
    // it is "5".
    const qsizetype start = at + key.size() + 1;
    const qsizetype bar = payload.indexOf(QLatin1Char('|'), start);
    return bar < 0 ? payload.mid(start) : payload.mid(start, bar - start);
}

QString PayloadExportValue(const QString& payload, const QString& key)
{
    return PayloadExportView(payload, key).toString();
}

QByteArray ProductGridCsv(const GridModel& grid, bool withSearchPhrase)
{
    // withSearchPhrase picks the InKSGrid layout; otherwise the InDataGrid layout is used.
    const std::vector<ExportValue> values = exportValues(grid, withSearchPhrase ? InKSGrid : InDataGrid);
    QStringList titles;
    for (const ExportValue& v : values)
        titles << QString::fromLatin1(v.entry->exportTitle);
    // Product titles are joined bare, without quotes, while KeywordGridCsv quotes each title
    // through addField.
    return exportBytes(grid, values, titles.join(QLatin1Char(',')));
}

QByteArray KeywordGridCsv(const GridModel& grid)
{
    const std::vector<ExportValue> values = exportValues(grid, InKGGrid);
    QString titleLine;
    for (const ExportValue& v : values)
        addField(titleLine, QString::fromLatin1(v.entry->exportTitle));
    return exportBytes(grid, values, titleLine);
}
