#include "grids/GridExports.h"

#include "base/Globals.h"
#include "base/GridColumns.h"
#include "base/TextHelpers.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"

#include <vector>

namespace {
// The exported entries of a grid's layout, in table order.
std::vector<const GridColumn*> exportedColumns(unsigned layout)
{
    std::vector<const GridColumn*> columns;
    for (const GridColumn& c : GridColumns()) {
        if ((c.grids & layout) != 0 && c.exportTitle != nullptr && c.source != ExportSource::None)
            columns.push_back(&c);
    }
    return columns;
}

// The title, or record key, the value is read from.
QString sourceKey(const GridColumn& c)
{
    return QString::fromLatin1(c.sourceKey != nullptr ? c.sourceKey : c.title);
}

// Appends `"value"` (and a separator before every value but the first).
void addField(QString& line, const QString& value)
{
    if (!line.isEmpty())
        line += QLatin1Char(',');
    line += CsvField(value);
}

QString cellOrEmpty(const GridModel& grid, int col, int row)
{
    return col < 0 ? QString() : grid.cell(col, row);
}
} // namespace

QByteArray TextFileBytes(const QStringList& lines)
{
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
    while (at >= 0) {
        const qsizetype colon = at + key.size();
        const bool keyed = colon < payload.size() && payload[colon] == u':';
        if (keyed && (at == 0 || payload[at - 1] == u'|' || payload[at - 1] == u'>'))
            break;
        at = payload.indexOf(key, at + 1);
    }
    if (at < 0)
        return {};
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
    const std::vector<const GridColumn*> values = exportedColumns(withSearchPhrase ? InKSGrid : InDataGrid);
    std::vector<QString> keys;
    std::vector<int> cols;
    QStringList titles;
    for (const GridColumn* v : values) {
        keys.push_back(sourceKey(*v));
        const bool fromCell = v->source == ExportSource::Cell || v->source == ExportSource::AnchorText ||
                              v->source == ExportSource::AnchorTarget;
        cols.push_back(fromCell ? GetColIndex(grid, keys.back()) : -1);
        titles << QString::fromLatin1(v->exportTitle);
    }

    QStringList lines;
    lines.reserve(grid.rowCount());
    lines << titles.join(QLatin1Char(','));
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString payload = grid.cell(0, r);
        QString line;
        for (size_t i = 0; i < values.size(); ++i) {
            const QString& key = keys[i];
            QString value;
            switch (values[i]->source) {
            case ExportSource::None:
                break;
            case ExportSource::Cell:
                value = TrimLowAscii(cellOrEmpty(grid, cols[i], r));
                break;
            case ExportSource::AnchorText:
                value = ExportAnchorText(cellOrEmpty(grid, cols[i], r));
                break;
            case ExportSource::AnchorTarget:
                value = ExportAnchorTarget(cellOrEmpty(grid, cols[i], r));
                break;
            case ExportSource::Record:
                value = PayloadExportValue(payload, key);
                break;
            case ExportSource::RecordList:
                value = PayloadExportValue(payload, key);
                if (value.endsWith(QLatin1Char(',')))
                    value.chop(1);
                break;
            case ExportSource::VideoLink:
                value = payload.contains(key + QLatin1Char(':')) ? PayloadExportValue(payload, key)
                                                                 : notGivenText;
                break;
            }
            addField(line, value);
        }
        lines << line;
    }
    return TextFileBytes(lines);
}

QByteArray KeywordGridCsv(const GridModel& grid)
{
    // Every value of the keyword grid is its own trimmed cell.
    const std::vector<const GridColumn*> values = exportedColumns(InKGGrid);
    std::vector<int> cols;
    QString titleLine;
    for (const GridColumn* v : values) {
        cols.push_back(GetColIndex(grid, sourceKey(*v)));
        addField(titleLine, QString::fromLatin1(v->exportTitle));
    }
    QStringList lines;
    lines.reserve(grid.rowCount());
    lines << titleLine;
    for (int r = 1; r < grid.rowCount(); ++r) {
        QString line;
        for (int col : cols)
            addField(line, TrimLowAscii(cellOrEmpty(grid, col, r)));
        lines << line;
    }
    return TextFileBytes(lines);
}
