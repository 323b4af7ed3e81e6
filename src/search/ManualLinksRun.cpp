/*
 * Runs a manual links list: run calls work for the lines, then endSteps with a status built by
 * endStatus. work turns each line into a link with linkFromLine, counts the distinct links for
 * endStatus, and passes each link to ExtractLinkRow with one KnownLinks set filled from the grid
 * and one ProductFieldList reused for every page.
 */
#include "search/ManualLinksRun.h"

#include "base/text/RunEndNotes.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "search/KnownLinks.h"
#include "search/LinkRowExtraction.h"
#include "search/ProductFieldList.h"
#include "search/ResultRow.h"

#include <QRegularExpression>
#include <QSet>

ManualLinksRun::ManualLinksRun(RunControl& control, GridModel& grid, ItemPageLoad load, RunReporter reporter)
    : m_control(control), m_grid(grid), m_load(std::move(load)), m_reporter(std::move(reporter)),
      m_write(WritePageRow)
{
}

QStringList ManualLinksRun::memoLines(const QString& memoText)
{
    if (memoText.isEmpty())
        return {};
    // "\r\n" comes first in the alternation, so a CRLF is one break, not two; U+2029 is the
    // paragraph separator.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n|\\x{2029}"));
    QStringList lines = memoText.split(lineBreak);
    // Only one trailing empty line is dropped: "a\n\n" gives "a" and "".
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString ManualLinksRun::linkFromLine(const QString& line)
{
    QString text = TrimLowAscii(line);
    // Cut before the id is turned into a link, so "<id>?spm=..." still names its product.
    const qsizetype query = text.indexOf(QLatin1Char('?'));
    if (query >= 0)
        text = TrimLowAscii(text.left(query));
    if (text.isEmpty())
        return QString();
    // The domain test ignores the case of A-Z letters.
    if (!LowerAscii(text).contains(LowerAscii(Hosts::domain())))
        return DesktopItemLink(text);
    return FixAliexpressLink(text);
}

LinkRunResult ManualLinksRun::run(const QStringList& lines)
{
    LinkRunResult result;
    try {
        work(lines, result);
    } catch (...) {
        endSteps(QStringLiteral("Done"));
        throw;
    }
    endSteps(endStatus(result, m_products));
    return result;
}

QString ManualLinksRun::endStatus(const LinkRunResult& result, int products)
{
    if (result.aborted)
        return QStringLiteral("Done");
    // Lines that all give empty links reach this case too.
    if (products == 0)
        return QStringLiteral("There are no product links in the list");
    QStringList notes;
    if (result.pagesNotFound > 0)
        notes << QStringLiteral("%1 of %2 links were not found").arg(result.pagesNotFound).arg(products);
    return EndStatusWithNotes(notes + LinkRunNotes(result, products, QStringLiteral("links")));
}

void ManualLinksRun::work(const QStringList& lines, LinkRunResult& result)
{
    m_control.clearStop();
    m_reporter.setBusy(true);
    m_control.setRunning(true);
    // Links already in the grid count as known, so their lines load nothing.
    KnownLinks known = KnownLinks::fromGrid(m_grid);
    const int count = int(lines.size());
    m_reporter.startProgress(count);
    m_products = 0;
    // A link is counted once as a product even when it is already in the grid and loads nothing.
    QSet<QString> products;

    ProductFieldList fields;
    // i runs from 1 so the status reads "Extracting 1 of N"; the stop request is checked before
    // each line.
    for (int i = 1; i <= count; ++i) {
        if (m_control.stopRequested()) {
            result.aborted = true;
            return;
        }
        m_reporter.setStatus(QStringLiteral("Extracting %1 of %2").arg(i).arg(count));
        const QString link = linkFromLine(lines.at(i - 1));
        if (!link.isEmpty() && !products.contains(link)) {
            products.insert(link);
            ++m_products;
        }
        if (!ExtractLinkRow(m_control, m_grid, link, known, m_load, m_write, fields, result))
            return;
        // Progress moves only after a line is handled, so an aborted line leaves it one step
        // behind.
        m_reporter.setProgress(i);
    }
}

void ManualLinksRun::endSteps(const QString& status)
{
    // The busy state's end hides the progress bar too.
    m_reporter.setBusy(false);
    m_reporter.finishProgress();
    m_control.setRunning(false);
    // The status is set last, after busy and running are off.
    m_reporter.setStatus(status);
}
