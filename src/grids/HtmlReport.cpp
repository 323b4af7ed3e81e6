#include "grids/HtmlReport.h"

#include "base/TextHelpers.h"
#include "grids/GridExports.h"
#include "platform/core/GridModel.h"

#include <QFile>

#include <algorithm>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initGridsResources()
{
    Q_INIT_RESOURCE(grids);
}

namespace {
// The table's fixed lines, each ended by CR LF.
const QStringView kTableStart = u"<table width=\"100%\" id=\"example\" border=\"0\" cellspacing=\"1\" "
                                u"cellpadding=\"5\">\r\n<thead>\r\n<tr> \r\n";
const QStringView kHeaderEnd = u"</tr> \r\n</thead>\r\n<tbody>\r\n";
const QStringView kTableEnd = u"</tbody>\r\n</table>";

void appendTd(QString& out, QStringView content)
{
    out += QStringView(u"<td>");
    out += content;
    out += QStringView(u"</td>\r\n");
}

// The characters HtmlEscape() replaces all stand at or below ">".
constexpr quint64 kEscapedChars = (quint64(1) << '&') | (quint64(1) << '<') | (quint64(1) << '>') |
                                  (quint64(1) << '"') | (quint64(1) << '\'');

void appendEscaped(QString& out, QStringView text)
{
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > u'>' || !(kEscapedChars & (quint64(1) << c)))
            continue;
        QStringView entity;
        switch (c) {
        case u'&':
            entity = u"&amp;";
            break;
        case u'<':
            entity = u"&lt;";
            break;
        case u'>':
            entity = u"&gt;";
            break;
        case u'"':
            entity = u"&quot;";
            break;
        default:
            entity = u"&#39;";
            break;
        }
        out += text.mid(run, i - run);
        out += entity;
        run = i + 1;
    }
    out += text.mid(run);
}

// WebAddressOnly() on a view: the trimmed address when it starts with "https://" or "http://"
// (A-Z lowered), else an empty view.
QStringView webAddressView(QStringView address)
{
    qsizetype begin = 0;
    qsizetype end = address.size();
    while (begin < end && address[begin].unicode() <= 32)
        ++begin;
    while (end > begin && address[end - 1].unicode() <= 32)
        --end;
    const QStringView trimmed = address.mid(begin, end - begin);
    auto startsWithLowered = [trimmed](QStringView prefix) {
        if (trimmed.size() < prefix.size())
            return false;
        for (qsizetype i = 0; i < prefix.size(); ++i) {
            char16_t c = trimmed[i].unicode();
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + 32);
            if (c != prefix[i].unicode())
                return false;
        }
        return true;
    };
    if (startsWithLowered(u"https://") || startsWithLowered(u"http://"))
        return trimmed;
    return {};
}

void appendReportCell(QString& out, QStringView cell)
{
    // Most cells hold no "=": the case-blind search is left for those that do.
    if (!cell.contains(u'=') || !cell.contains(QLatin1String("href="), Qt::CaseInsensitive)) {
        appendEscaped(out, cell);
        return;
    }
    const QString anchorTarget = ExportAnchorTarget(cell);
    const QStringView target = webAddressView(anchorTarget);
    if (!target.isEmpty()) {
        out += QStringView(u"<a target=\"_blank\" href=\"");
        appendEscaped(out, target);
        out += QStringView(u"\">");
    }
    appendEscaped(out, ExportAnchorText(cell));
    if (!target.isEmpty())
        out += QStringView(u"</a>");
}

void appendReportTd(QString& out, QStringView cell)
{
    out += QStringView(u"<td>");
    appendReportCell(out, cell);
    out += QStringView(u"</td>\r\n");
}

// Whether "%%", with which every placeholder begins, is in the text.
bool holdsDoublePercent(QStringView text)
{
    for (qsizetype at = text.indexOf(u'%'); at >= 0 && at + 1 < text.size();
         at = text.indexOf(u'%', at + 1)) {
        if (text[at + 1] == u'%')
            return true;
    }
    return false;
}

// The template with every " %%DATATABLE%%" replaced by the table, then every "%%PAGETITLE%%" and
// every "%%COLSORTING%%" (case ignored, the table's text included), in that order. The table is
// written straight into the page; it begins with "<" and ends with ">", so no placeholder runs
// across its edges and each part can be replaced on its own.
template <typename WriteTable>
QString fillTemplate(const QString& reportTemplate, WriteTable writeTable, const QString& colSorting)
{
    const QString marker = QStringLiteral(" %%DATATABLE%%");
    auto replaced = [&colSorting](const QString& part) {
        if (!holdsDoublePercent(part))
            return part;
        const QString titled = myReplace(part, QStringLiteral("%%PAGETITLE%%"), QStringLiteral("Report"));
        return myReplace(titled, QStringLiteral("%%COLSORTING%%"), colSorting);
    };
    QString page;
    qsizetype tableAt = -1;
    qsizetype tableSize = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = reportTemplate.indexOf(marker, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        page += replaced(reportTemplate.mid(from, at - from));
        if (tableAt < 0) {
            tableAt = page.size();
            writeTable(page);
            if (holdsDoublePercent(QStringView(page).mid(tableAt))) {
                const QString table = replaced(page.mid(tableAt));
                page.truncate(tableAt);
                page += table;
            }
            tableSize = page.size() - tableAt;
        } else {
            const QString table = page.mid(tableAt, tableSize);
            page += table;
        }
        from = at + marker.size();
    }
    page += replaced(reportTemplate.mid(from));
    return page;
}

// The value of a record key, or "" (the report's reader takes the first occurrence of the key).
QString payloadValue(const QString& payload, const QString& key)
{
    return PayloadExportValue(payload, key);
}

void appendImageBox(QString& out, QStringView src)
{
    out += QStringView(u"<div class=\"img-container\"><img class=\"img-pic\" src=\"");
    appendEscaped(out, src);
    out += QStringView(u"\" /></div>\r\n");
}

// The picture boxes of a row: one per "pAllImages" piece ended by ",", else the "pImage" picture.
void appendImageBoxes(QString& out, const QString& payload)
{
    if (payload.contains(QStringLiteral("pAllImages:"))) {
        const QString all = payloadValue(payload, QStringLiteral("pAllImages"));
        qsizetype start = 0;
        for (qsizetype comma = all.indexOf(QLatin1Char(',')); comma >= 0;
             comma = all.indexOf(QLatin1Char(','), start)) {
            const QStringView src = webAddressView(QStringView(all).mid(start, comma - start));
            if (!src.isEmpty())
                appendImageBox(out, src);
            start = comma + 1;
        }
        return;
    }
    QString image = payloadValue(payload, QStringLiteral("pImage"));
    const QString lower = LowerAscii(image);
    if (!lower.contains(QStringLiteral("https:")) && !lower.contains(QStringLiteral("http:")))
        image.prepend(QStringLiteral("https:"));
    const QString src = WebAddressOnly(image);
    if (!src.isEmpty())
        appendImageBox(out, src);
}

// Room for the table: its cells (escaped, the record's pictures boxed) and the markup around each.
// A generous guess costs little, as room never written is never touched.
qsizetype tableSizeGuess(const GridModel& grid)
{
    qsizetype size = 4096;
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c)
            size += grid.cellView(c, r).size() * 2 + 16;
        size += 128;
    }
    return size;
}
} // namespace

QString ReportTemplate()
{
    initGridsResources();
    QFile file(QStringLiteral(":/grids/report-template.html"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString HtmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    appendEscaped(out, text);
    return out;
}

QString WebAddressOnly(const QString& address)
{
    return webAddressView(address).toString();
}

QString ReportCell(const QString& cell)
{
    QString out;
    appendReportCell(out, cell);
    return out;
}

QString MyBuildHTMLData(const GridModel& grid, const QString& reportTemplate)
{
    auto writeTable = [&grid](QString& table) {
        table.reserve(table.size() + tableSizeGuess(grid));
        table += kTableStart;
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (c == 0) {
                appendTd(table, u"Actions");
                appendTd(table, u"Images");
                continue;
            }
            const QStringView title = grid.cellView(c, 0);
            QStringView width;
            if (title == QLatin1String("Title"))
                width = QStringView(u"400px");
            else if (title == QLatin1String("Keywords"))
                width = QStringView(u"300px");
            else if (title == QLatin1String("Size"))
                width = QStringView(u"290px");
            table += QStringView(u"<td>");
            if (!width.isEmpty()) {
                table += QStringView(u"<div style=\"width: ");
                table += width;
                table += QStringView(u"\">");
            }
            appendEscaped(table, title);
            if (!width.isEmpty())
                table += QStringView(u"</div>");
            table += QStringView(u"</td>\r\n");
        }
        table += kHeaderEnd;
        for (int r = 1; r < grid.rowCount(); ++r) {
            table += QStringView(u"<tr>\r\n");
            for (int c = 0; c < grid.columnCount(); ++c) {
                if (c == 0) {
                    table +=
                        QStringView(u"<td><a class=\"remove_row\" href=\"javascript:void()\">Remove</a></td>"
                                    u"<td><div class=\"img-wrapper\">\r\n");
                    appendImageBoxes(table, grid.cell(0, r));
                    table += QStringView(u"</div></td>\r\n");
                    continue;
                }
                appendReportTd(table, grid.cellView(c, r));
            }
            table += QStringView(u"</tr>\r\n");
        }
        table += kTableEnd;
    };
    return fillTemplate(reportTemplate, writeTable, QString());
}

QString BuildHTMLData(const GridModel& grid, const QString& reportTemplate)
{
    auto writeTable = [&grid](QString& table) {
        table.reserve(table.size() + tableSizeGuess(grid));
        table += kTableStart;
        for (int c = 0; c < grid.columnCount(); ++c) {
            table += QStringView(u"<td>");
            if (c == 0)
                table += QStringView(u"Images");
            else
                appendEscaped(table, grid.cellView(c, 0));
            table += QStringView(u"</td>\r\n");
        }
        table += kHeaderEnd;
        for (int r = 1; r < grid.rowCount(); ++r) {
            table += QStringView(u"<tr>\r\n");
            for (int c = 0; c < grid.columnCount(); ++c) {
                if (c == 0) {
                    const QString payload = grid.cell(0, r);
                    const QString link = WebAddressOnly(payloadValue(payload, QStringLiteral("pLink")));
                    const QString image = WebAddressOnly(payloadValue(payload, QStringLiteral("pImage")));
                    table += QStringView(u"<td>");
                    if (!link.isEmpty()) {
                        table += QStringView(u"<a href=\"");
                        appendEscaped(table, link);
                        table += QStringView(u"\" target=\"_blank\" border=\"0\">");
                    }
                    if (!image.isEmpty()) {
                        table += QStringView(u"<img src=\"");
                        appendEscaped(table, image);
                        table += QStringView(u"\" width=\"180\" height=\"214\" />");
                    }
                    if (!link.isEmpty())
                        table += QStringView(u"</a>");
                    table += QStringView(u"</td>\r\n");
                    continue;
                }
                appendReportTd(table, grid.cellView(c, r));
            }
            table += QStringView(u"</tr>\r\n");
        }
        table += kTableEnd;
    };
    QStringList targets;
    for (int c = 1; c < grid.columnCount(); ++c)
        targets << QString::number(c);
    const QString sorting = QStringLiteral("columnDefs: [{ type: 'natural', targets: [") +
                            targets.join(QLatin1Char(',')) + QStringLiteral("] }],");
    return fillTemplate(reportTemplate, writeTable, sorting);
}

QByteArray HtmlFileBytes(const QString& page)
{
    // Every line is its own text in the file, ended by LF. A line without surrogates is encoded
    // here (its UTF-8 has one spelling); one with them is left to toUtf8(). No line takes more
    // than three bytes per character.
    const qsizetype n = page.size();
    QByteArray bytes(3 + 3 * n + 1, Qt::Uninitialized);
    char* out = bytes.data();
    *out++ = '\xEF';
    *out++ = '\xBB';
    *out++ = '\xBF';
    const char16_t* text = reinterpret_cast<const char16_t*>(page.utf16());
    qsizetype lineStart = 0;
    char* lineOut = out;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            *out++ = '\n';
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            lineStart = i + 1;
            lineOut = out;
        } else if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            qsizetype end = i;
            while (end < n && text[end] != u'\r' && text[end] != u'\n')
                ++end;
            const QByteArray line = QStringView(text + lineStart, end - lineStart).toUtf8();
            out = std::copy(line.begin(), line.end(), lineOut);
            i = end - 1; // the line break, if any, comes next
        }
    }
    if (lineStart < n)
        *out++ = '\n';
    bytes.truncate(out - bytes.constData());
    bytes.squeeze();
    return bytes;
}
