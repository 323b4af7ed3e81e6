#include "grids/HtmlReport.h"

#include "base/TextHelpers.h"
#include "grids/GridExports.h"
#include "platform/core/GridModel.h"

#include <QFile>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initGridsResources()
{
    Q_INIT_RESOURCE(grids);
}

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString tableStart()
{
    return QStringLiteral(
               "<table width=\"100%\" id=\"example\" border=\"0\" cellspacing=\"1\" cellpadding=\"5\">") +
           kCrLf + QStringLiteral("<thead>") + kCrLf + QStringLiteral("<tr> ") + kCrLf;
}

QString headerEnd()
{
    return QStringLiteral("</tr> ") + kCrLf + QStringLiteral("</thead>") + kCrLf + QStringLiteral("<tbody>") +
           kCrLf;
}

QString tableEnd()
{
    return QStringLiteral("</tbody>") + kCrLf + QStringLiteral("</table>");
}

QString td(const QString& content)
{
    return QStringLiteral("<td>") + content + QStringLiteral("</td>") + kCrLf;
}

QString fillTemplate(const QString& reportTemplate, const QString& table, const QString& colSorting)
{
    QString page = myReplace(reportTemplate, QStringLiteral(" %%DATATABLE%%"), table);
    page = myReplace(page, QStringLiteral("%%PAGETITLE%%"), QStringLiteral("Report"));
    return myReplace(page, QStringLiteral("%%COLSORTING%%"), colSorting);
}

// The value of a record key, or "" (the report's reader takes the first occurrence of the key).
QString payloadValue(const QString& payload, const QString& key)
{
    return PayloadExportValue(payload, key);
}

QString imageBox(const QString& src)
{
    return QStringLiteral("<div class=\"img-container\"><img class=\"img-pic\" src=\"") + HtmlEscape(src) +
           QStringLiteral("\" /></div>") + kCrLf;
}

// The picture boxes of a row: one per "pAllImages" piece ended by ",", else the "pImage" picture.
QString imageBoxes(const QString& payload)
{
    QString boxes;
    if (payload.contains(QStringLiteral("pAllImages:"))) {
        const QString all = payloadValue(payload, QStringLiteral("pAllImages"));
        qsizetype start = 0;
        for (qsizetype comma = all.indexOf(QLatin1Char(',')); comma >= 0;
             comma = all.indexOf(QLatin1Char(','), start)) {
            const QString src = WebAddressOnly(all.mid(start, comma - start));
            if (!src.isEmpty())
                boxes += imageBox(src);
            start = comma + 1;
        }
        return boxes;
    }
    QString image = payloadValue(payload, QStringLiteral("pImage"));
    const QString lower = LowerAscii(image);
    if (!lower.contains(QStringLiteral("https:")) && !lower.contains(QStringLiteral("http:")))
        image.prepend(QStringLiteral("https:"));
    const QString src = WebAddressOnly(image);
    return src.isEmpty() ? QString() : imageBox(src);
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
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'\'':
            out += QStringLiteral("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString WebAddressOnly(const QString& address)
{
    const QString trimmed = TrimLowAscii(address);
    const QString lower = LowerAscii(trimmed);
    if (lower.startsWith(QStringLiteral("https://")) || lower.startsWith(QStringLiteral("http://")))
        return trimmed;
    return QString();
}

QString ReportCell(const QString& cell)
{
    if (!cell.contains(QStringLiteral("href="), Qt::CaseInsensitive))
        return HtmlEscape(cell);
    const QString text = HtmlEscape(ExportAnchorText(cell));
    const QString target = WebAddressOnly(ExportAnchorTarget(cell));
    if (target.isEmpty())
        return text;
    return QStringLiteral("<a target=\"_blank\" href=\"") + HtmlEscape(target) + QStringLiteral("\">") +
           text + QStringLiteral("</a>");
}

QString MyBuildHTMLData(const GridModel& grid, const QString& reportTemplate)
{
    QString table = tableStart();
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (c == 0) {
            table += td(QStringLiteral("Actions"));
            table += td(QStringLiteral("Images"));
            continue;
        }
        const QString title = grid.cell(c, 0);
        QString width;
        if (title == QLatin1String("Title"))
            width = QStringLiteral("400px");
        else if (title == QLatin1String("Keywords"))
            width = QStringLiteral("300px");
        else if (title == QLatin1String("Size"))
            width = QStringLiteral("290px");
        table += td(width.isEmpty() ? HtmlEscape(title)
                                    : QStringLiteral("<div style=\"width: ") + width + QStringLiteral("\">") +
                                          HtmlEscape(title) + QStringLiteral("</div>"));
    }
    table += headerEnd();
    for (int r = 1; r < grid.rowCount(); ++r) {
        table += QStringLiteral("<tr>") + kCrLf;
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (c == 0) {
                table +=
                    QStringLiteral("<td><a class=\"remove_row\" href=\"javascript:void()\">Remove</a></td>");
                table += td(QStringLiteral("<div class=\"img-wrapper\">") + kCrLf +
                            imageBoxes(grid.cell(0, r)) + QStringLiteral("</div>"));
                continue;
            }
            table += td(ReportCell(grid.cell(c, r)));
        }
        table += QStringLiteral("</tr>") + kCrLf;
    }
    table += tableEnd();
    return fillTemplate(reportTemplate, table, QString());
}

QString BuildHTMLData(const GridModel& grid, const QString& reportTemplate)
{
    QString table = tableStart();
    for (int c = 0; c < grid.columnCount(); ++c)
        table += td(c == 0 ? QStringLiteral("Images") : HtmlEscape(grid.cell(c, 0)));
    table += headerEnd();
    for (int r = 1; r < grid.rowCount(); ++r) {
        table += QStringLiteral("<tr>") + kCrLf;
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (c == 0) {
                const QString payload = grid.cell(0, r);
                const QString link = WebAddressOnly(payloadValue(payload, QStringLiteral("pLink")));
                const QString image = WebAddressOnly(payloadValue(payload, QStringLiteral("pImage")));
                QString picture = image.isEmpty() ? QString()
                                                  : QStringLiteral("<img src=\"") + HtmlEscape(image) +
                                                        QStringLiteral("\" width=\"180\" height=\"214\" />");
                if (!link.isEmpty())
                    picture = QStringLiteral("<a href=\"") + HtmlEscape(link) +
                              QStringLiteral("\" target=\"_blank\" border=\"0\">") + picture +
                              QStringLiteral("</a>");
                table += td(picture);
                continue;
            }
            table += td(ReportCell(grid.cell(c, r)));
        }
        table += QStringLiteral("</tr>") + kCrLf;
    }
    table += tableEnd();
    QStringList targets;
    for (int c = 1; c < grid.columnCount(); ++c)
        targets << QString::number(c);
    const QString sorting = QStringLiteral("columnDefs: [{ type: 'natural', targets: [") +
                            targets.join(QLatin1Char(',')) + QStringLiteral("] }],");
    return fillTemplate(reportTemplate, table, sorting);
}

QByteArray HtmlFileBytes(const QString& page)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = page.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = page.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << page.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < n && page.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << page.mid(start);
    return TextFileBytes(lines);
}
