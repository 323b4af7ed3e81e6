#include "grids/HtmlReport.h"

#include "base/settings/GridColumns.h"
#include "base/text/TextHelpers.h"
#include "grids/GridExports.h"
#include "grids/HtmlPageWriter.h"
#include "platform/core/GridModel.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initGridsResources()
{
    Q_INIT_RESOURCE(grids);
}

namespace {
std::function<void()>& reportGate()
{
    static std::function<void()> gate;
    return gate;
}

// The table's fixed lines, each ended by CR LF.
const QStringView kTableStart = u"<table width=\"100%\" id=\"example\" border=\"0\" cellspacing=\"1\" "
                                u"cellpadding=\"5\">\r\n<thead>\r\n<tr> \r\n";
const QStringView kHeaderEnd = u"</tr> \r\n</thead>\r\n<tbody>\r\n";
const QStringView kTableEnd = u"</tbody>\r\n</table>";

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

// Whether the text starts with prefix (lower case) once A-Z are lowered.
bool startsWithLowered(QStringView text, QStringView prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        if (c != prefix[i].unicode())
            return false;
    }
    return true;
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
    if (startsWithLowered(trimmed, u"https://") || startsWithLowered(trimmed, u"http://"))
        return trimmed;
    return {};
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

// Every "%%PAGETITLE%%" replaced by "Report", then every "%%COLSORTING%%" (case ignored).
QString fillPlaceholders(const QString& text, const QString& colSorting)
{
    if (!holdsDoublePercent(text))
        return text;
    const QString titled = myReplace(text, QStringLiteral("%%PAGETITLE%%"), QStringLiteral("Report"));
    return myReplace(titled, QStringLiteral("%%COLSORTING%%"), colSorting);
}

// The page as text, line ends as they come.
struct PageText {
    QString& page;
    void writeMarkup(QStringView text) { page += text; }
    void writeEscaped(QStringView text) { appendEscaped(page, text); }
    bool failed() const { return false; }
};

// Where the builders write: markup as it is, grid text escaped. The page is the template with
// every placeholder replaced, the table's text included; as markup holds no "%%" and escaping
// neither makes nor breaks one, each piece of text can be filled on its own.
template <typename Sink> class ReportOut {
public:
    ReportOut(Sink& sink, const QString& colSorting) : m_sink(sink), m_colSorting(colSorting) {}
    void markup(QStringView text) { m_sink.writeMarkup(text); }
    void text(QStringView text)
    {
        if (!holdsDoublePercent(text)) {
            m_sink.writeEscaped(text);
            return;
        }
        QString escaped;
        appendEscaped(escaped, text);
        m_sink.writeMarkup(fillPlaceholders(escaped, m_colSorting));
    }
    void templatePart(QStringView part)
    {
        m_sink.writeMarkup(fillPlaceholders(part.toString(), m_colSorting));
    }
    bool failed() const { return m_sink.failed(); }

private:
    Sink& m_sink;
    const QString& m_colSorting;
};

// Cell text escaped, nothing filled in (ReportCell()).
struct EscapedText {
    QString& out;
    void markup(QStringView text) { out += text; }
    void text(QStringView text) { appendEscaped(out, text); }
};

// A grid cell as report content: a cell holding an anchor becomes a new anchor to its http/https
// target with its text and target="_blank"; any other cell its text.
template <typename Out> void writeReportCell(Out& out, QStringView cell)
{
    // Most cells hold no "=": the case-blind search is left for those that do.
    if (!cell.contains(u'=') || !cell.contains(QLatin1String("href="), Qt::CaseInsensitive)) {
        out.text(cell);
        return;
    }
    const QStringView target = webAddressView(ExportAnchorTargetView(cell));
    if (!target.isEmpty()) {
        out.markup(u"<a target=\"_blank\" href=\"");
        out.text(target);
        out.markup(u"\">");
    }
    out.text(ExportAnchorTextView(cell));
    if (!target.isEmpty())
        out.markup(u"</a>");
}

template <typename Out> void writeReportTd(Out& out, QStringView cell)
{
    out.markup(u"<td>");
    writeReportCell(out, cell);
    out.markup(u"</td>\r\n");
}

template <typename Out> void writeImageBox(Out& out, QStringView src)
{
    out.markup(u"<div class=\"img-container\"><img class=\"img-pic\" src=\"");
    out.text(src);
    out.markup(u"\" /></div>\r\n");
}

// Whether the text holds "https:" or "http:", A-Z lowered.
bool holdsWebScheme(QStringView text)
{
    for (qsizetype at = 0; at + 5 <= text.size(); ++at) {
        const QStringView rest = text.mid(at);
        if (startsWithLowered(rest, u"http:") || startsWithLowered(rest, u"https:"))
            return true;
    }
    return false;
}

// The picture boxes of a row: one per "pAllImages" piece ended by ",", else the "pImage" picture
// ("https:" put before an address without a scheme).
template <typename Out> void writeImageBoxes(Out& out, QStringView payload)
{
    if (payload.contains(u"pAllImages:")) {
        const QStringView all = PayloadExportView(payload, u"pAllImages");
        qsizetype start = 0;
        for (qsizetype comma = all.indexOf(u','); comma >= 0; comma = all.indexOf(u',', start)) {
            const QStringView src = webAddressView(all.mid(start, comma - start));
            if (!src.isEmpty())
                writeImageBox(out, src);
            start = comma + 1;
        }
        return;
    }
    const QStringView image = PayloadExportView(payload, u"pImage");
    if (holdsWebScheme(image)) {
        const QStringView src = webAddressView(image);
        if (!src.isEmpty())
            writeImageBox(out, src);
        return;
    }
    // "https:" + image is a web address when the image starts with "//"; only its end is trimmed.
    if (image.startsWith(u"//")) {
        qsizetype end = image.size();
        while (end > 0 && image[end - 1].unicode() <= 32)
            --end;
        out.markup(u"<div class=\"img-container\"><img class=\"img-pic\" src=\"https:");
        out.text(image.first(end));
        out.markup(u"\" /></div>\r\n");
    }
}

const GridSnapshot::Row& titleRow(const GridSnapshot& grid)
{
    static const GridSnapshot::Row none;
    return grid.rows.empty() ? none : grid.rows.front();
}

// The table of the previews and of the Product Search / Favorites export.
template <typename Out> void writePreviewTable(Out& out, const GridSnapshot& grid)
{
    const GridSnapshot::Row& titles = titleRow(grid);
    out.markup(kTableStart);
    for (int c = 0; c < grid.columnCount; ++c) {
        if (c == 0) {
            out.markup(u"<td>Actions</td>\r\n<td>Images</td>\r\n");
            continue;
        }
        const QStringView title = titles.cell(c);
        const QString width = ReportTitleWidth(title);
        out.markup(u"<td>");
        if (!width.isEmpty()) {
            out.markup(u"<div style=\"width: ");
            out.markup(width);
            out.markup(u"\">");
        }
        out.text(title);
        if (!width.isEmpty())
            out.markup(u"</div>");
        out.markup(u"</td>\r\n");
    }
    out.markup(kHeaderEnd);
    for (size_t r = 1; r < grid.rows.size() && !out.failed(); ++r) {
        const GridSnapshot::Row& row = grid.rows[r];
        out.markup(u"<tr>\r\n");
        for (int c = 0; c < grid.columnCount; ++c) {
            if (c == 0) {
                out.markup(u"<td><a class=\"remove_row\" href=\"javascript:void()\">Remove</a></td>"
                           u"<td><div class=\"img-wrapper\">\r\n");
                writeImageBoxes(out, row.cell(0));
                out.markup(u"</div></td>\r\n");
                continue;
            }
            writeReportTd(out, row.cell(c));
        }
        out.markup(u"</tr>\r\n");
    }
    out.markup(kTableEnd);
}

// The table of the Best Sellers export.
template <typename Out> void writeBestSellersTable(Out& out, const GridSnapshot& grid)
{
    const GridSnapshot::Row& titles = titleRow(grid);
    out.markup(kTableStart);
    for (int c = 0; c < grid.columnCount; ++c) {
        out.markup(u"<td>");
        if (c == 0)
            out.markup(u"Images");
        else
            out.text(titles.cell(c));
        out.markup(u"</td>\r\n");
    }
    out.markup(kHeaderEnd);
    for (size_t r = 1; r < grid.rows.size() && !out.failed(); ++r) {
        const GridSnapshot::Row& row = grid.rows[r];
        out.markup(u"<tr>\r\n");
        for (int c = 0; c < grid.columnCount; ++c) {
            if (c == 0) {
                const QStringView payload = row.cell(0);
                const QStringView link = webAddressView(PayloadExportView(payload, u"pLink"));
                const QStringView image = webAddressView(PayloadExportView(payload, u"pImage"));
                out.markup(u"<td>");
                if (!link.isEmpty()) {
                    out.markup(u"<a href=\"");
                    out.text(link);
                    out.markup(u"\" target=\"_blank\" border=\"0\">");
                }
                if (!image.isEmpty()) {
                    out.markup(u"<img src=\"");
                    out.text(image);
                    out.markup(u"\" width=\"180\" height=\"214\" />");
                }
                if (!link.isEmpty())
                    out.markup(u"</a>");
                out.markup(u"</td>\r\n");
                continue;
            }
            writeReportTd(out, row.cell(c));
        }
        out.markup(u"</tr>\r\n");
    }
    out.markup(kTableEnd);
}

// "%%COLSORTING%%" of the Best Sellers export: natural order on every data column.
QString naturalSorting(int columnCount)
{
    QStringList targets;
    for (int c = 1; c < columnCount; ++c)
        targets << QString::number(c);
    return QStringLiteral("columnDefs: [{ type: 'natural', targets: [") + targets.join(QLatin1Char(',')) +
           QStringLiteral("] }],");
}

// The template with the table in the place of every " %%DATATABLE%%" (case ignored), each
// template part and the table's text filled in.
template <typename Sink>
void writePage(Sink& sink, const GridSnapshot& grid, const QString& reportTemplate, HtmlReportLayout layout)
{
    const QString colSorting =
        layout == HtmlReportLayout::BestSellers ? naturalSorting(grid.columnCount) : QString();
    ReportOut<Sink> out(sink, colSorting);
    const QString marker = QStringLiteral(" %%DATATABLE%%");
    const QStringView templ(reportTemplate);
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = reportTemplate.indexOf(marker, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        out.templatePart(templ.mid(from, at - from));
        if (layout == HtmlReportLayout::BestSellers)
            writeBestSellersTable(out, grid);
        else
            writePreviewTable(out, grid);
        from = at + marker.size();
    }
    out.templatePart(templ.mid(from));
}

QString pageText(const GridModel& grid, const QString& reportTemplate, HtmlReportLayout layout)
{
    QString page;
    PageText sink{page};
    writePage(sink, grid.snapshot(false), reportTemplate, layout);
    return page;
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
    EscapedText text{out};
    writeReportCell(text, cell);
    return out;
}

QString MyBuildHTMLData(const GridModel& grid, const QString& reportTemplate)
{
    return pageText(grid, reportTemplate, HtmlReportLayout::Preview);
}

QString BuildHTMLData(const GridModel& grid, const QString& reportTemplate)
{
    return pageText(grid, reportTemplate, HtmlReportLayout::BestSellers);
}

bool WriteHtmlReport(QIODevice& device, const GridSnapshot& grid, const QString& reportTemplate,
                     HtmlReportLayout layout)
{
    if (const std::function<void()> gate = reportGate())
        gate();
    HtmlPageWriter writer(device);
    writePage(writer, grid, reportTemplate, layout);
    return writer.finish();
}

void SetHtmlReportGate(std::function<void()> gate)
{
    reportGate() = std::move(gate);
}

QByteArray HtmlFileBytes(const QString& page)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    HtmlPageWriter writer(buffer);
    writer.writeMarkup(page);
    writer.finish();
    return bytes;
}
