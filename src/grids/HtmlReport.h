#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class GridModel;
class QIODevice;
struct GridSnapshot;

// The interactive HTML report of a product grid: the report template with its table built from the
// grid's shown rows. Every cell text is HTML-escaped; the Product ID and Store anchors are rebuilt
// from their address and text (opening in a new tab); only http/https addresses become links or
// pictures.

// The template the program ships (the text ReportCodeMemo holds).
QString ReportTemplate();

// The page of the previews and of the Product Search / Favorites export: an Actions column with a
// Remove link, the row's pictures in hover boxes, wider Title, Keywords and Size columns.
QString MyBuildHTMLData(const GridModel& grid, const QString& reportTemplate);
// The page of the Best Sellers export: the row's picture linked to its product, natural-order
// sorting on every data column.
QString BuildHTMLData(const GridModel& grid, const QString& reportTemplate);

// Which of the two pages: the previews' (MyBuildHTMLData) or the Best Sellers export's (BuildHTMLData).
enum class HtmlReportLayout { Preview, BestSellers };
// Writes the page of a grid's shown rows (GridModel::snapshot(false)) to device as the file holds
// it (HtmlFileBytes() of the page), piece by piece as it is built: the whole page is never held.
// False when a write failed; it stops at the first failed write.
bool WriteHtmlReport(QIODevice& device, const GridSnapshot& grid, const QString& reportTemplate,
                     HtmlReportLayout layout);
// Runs at the start of each WriteHtmlReport, on the thread that writes: a test holds the write
// there until it lets it go. Nothing of the program sets it.
void SetHtmlReportGate(std::function<void()> gate);

// The page as a file: split at CR, LF or CR LF; UTF-8 with a byte-order mark, LF after every line.
QByteArray HtmlFileBytes(const QString& page);

// Text for an HTML text node or a quoted attribute value: & < > " ' escaped.
QString HtmlEscape(const QString& text);
// The address when it is http or https (case ignored), else "".
QString WebAddressOnly(const QString& address);
// A grid cell as report content: a cell holding an anchor becomes a new anchor to its http/https
// target with its escaped text and target="_blank"; any other cell its escaped text.
QString ReportCell(const QString& cell);
