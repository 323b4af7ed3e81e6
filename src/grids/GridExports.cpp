#include "grids/GridExports.h"

#include "base/Globals.h"
#include "base/TextHelpers.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"

#include <array>

namespace {
const QString kProductTitles =
    QStringLiteral("Product Link,Product Image,All Images,Title,Product ID,"
                   "Category,Ship From Country,Ship To Country,Price,Retail Price,"
                   "Discount %,Profit,Cashback,Orders,Est. Sales Month,Est. Revenue Month,"
                   "Top Selling,Top Selling 7 Days,Store Name,Store Link,"
                   "Store Feedback %,Store Followers,Brand Name,Video,Video Link,"
                   "Shipping,Delivery,Variations,Rating,Reviews,Stock,Keywords");

// What a product line's value is made of.
enum class Source { Trimmed, Payload, AllImages, Anchor, StoreLink, VideoLink };
struct ProductValue {
    const char* column; // grid title, or payload key
    Source source;
};
const std::array<ProductValue, 32> kProductValues = {{
    {"pLink", Source::Payload},
    {"pImage", Source::Payload},
    {"pAllImages", Source::AllImages},
    {"Title", Source::Trimmed},
    {"Product ID", Source::Anchor},
    {"Category", Source::Trimmed},
    {"Ship From Country", Source::Trimmed},
    {"Ship To Country", Source::Trimmed},
    {"Price", Source::Trimmed},
    {"Retail Price", Source::Trimmed},
    {"Discount %", Source::Trimmed},
    {"Profit", Source::Trimmed},
    {"Cashback", Source::Trimmed},
    {"Orders", Source::Trimmed},
    {"Est. Sales Month", Source::Trimmed},
    {"Est. Revenue Month", Source::Trimmed},
    {"Top Selling", Source::Trimmed},
    {"Top Selling 7 Days", Source::Trimmed},
    {"Store", Source::Anchor},
    {"Store", Source::StoreLink},
    {"Store Feedback %", Source::Trimmed},
    {"Store Followers", Source::Trimmed},
    {"Brand Name", Source::Trimmed},
    {"Video", Source::Trimmed},
    {"pVideoLink", Source::VideoLink},
    {"Shipping", Source::Trimmed},
    {"Delivery", Source::Trimmed},
    {"Variations", Source::Trimmed},
    {"Rating", Source::Trimmed},
    {"Reviews", Source::Trimmed},
    {"Stock", Source::Trimmed},
    {"Keywords", Source::Trimmed},
}};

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
    std::array<int, kProductValues.size()> cols{};
    for (size_t i = 0; i < kProductValues.size(); ++i)
        cols[i] = GetColIndex(grid, QString::fromLatin1(kProductValues[i].column));
    const int phraseCol = GetColIndex(grid, QStringLiteral("Search Phrase"));

    QStringList lines;
    lines.reserve(grid.rowCount());
    lines << (withSearchPhrase ? QStringLiteral("Search Phrase,") + kProductTitles : kProductTitles);
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString payload = grid.cell(0, r);
        QString line;
        if (withSearchPhrase)
            addField(line, TrimLowAscii(cellOrEmpty(grid, phraseCol, r)));
        for (size_t i = 0; i < kProductValues.size(); ++i) {
            const ProductValue& v = kProductValues[i];
            const QString key = QString::fromLatin1(v.column);
            QString value;
            switch (v.source) {
            case Source::Trimmed:
                value = TrimLowAscii(cellOrEmpty(grid, cols[i], r));
                break;
            case Source::Payload:
                value = PayloadExportValue(payload, key);
                break;
            case Source::AllImages:
                value = PayloadExportValue(payload, key);
                if (value.endsWith(QLatin1Char(',')))
                    value.chop(1);
                break;
            case Source::Anchor:
                value = ExportAnchorText(cellOrEmpty(grid, cols[i], r));
                break;
            case Source::StoreLink:
                value = ExportAnchorTarget(cellOrEmpty(grid, cols[i], r));
                break;
            case Source::VideoLink:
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
    const std::array<QString, 5> titles = {QStringLiteral("Rank"), QStringLiteral("Results"),
                                           QStringLiteral("Category"), QStringLiteral("Seed"),
                                           QStringLiteral("Keyword")};
    std::array<int, 5> cols{};
    QString titleLine;
    for (size_t i = 0; i < titles.size(); ++i) {
        cols[i] = GetColIndex(grid, titles[i]);
        addField(titleLine, titles[i]);
    }
    QStringList lines;
    lines.reserve(grid.rowCount());
    lines << titleLine;
    for (int r = 1; r < grid.rowCount(); ++r) {
        QString line;
        for (size_t i = 0; i < titles.size(); ++i)
            addField(line, TrimLowAscii(cellOrEmpty(grid, cols[i], r)));
        lines << line;
    }
    return TextFileBytes(lines);
}
