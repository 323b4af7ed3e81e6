/*
 * Drives a web-search run from a phrase to appended grid rows. run() wraps work() so that the end
 * steps happen both on a normal return and when an exception passes through. work() checks the
 * mark-up text and the phrase, then for each result page builds the address with resultPageUrl(),
 * fetches it through the fetch seam and takes its links with productLinks(). Each link goes to
 * ExtractLinkRow with the same KnownLinks, field list, page loader and row writer. The stop
 * request is checked before every page.
 */
#include "search/WebSearchRun.h"

#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "base/web/ScraperSwitch.h"
#include "base/web/UserAgents.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "search/KnownLinks.h"
#include "search/LinkRowExtraction.h"
#include "search/ProductFieldList.h"
#include "search/ResultRow.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>

WebSearchRun::WebSearchRun(RunControl& control, GridModel& grid, WebSearchFetch fetch, ItemPageLoad load,
                           RunReporter reporter)
    : m_control(control), m_grid(grid), m_fetch(std::move(fetch)), m_load(std::move(load)),
      m_reporter(std::move(reporter)), m_write(WritePageRow)
{
}

int WebSearchRun::resultOffset(int page)
{
    // Page 1 starts at 0, page 2 at 26 and page 3 at 51: 25 per page plus one.
    return page <= 1 ? 0 : (page - 1) * kResultsPerPage + 1;
}

QString WebSearchRun::resultPageUrl(const QString& phrase, int page, const QString& rdrig)
{
    // Every character of the phrase but the unreserved ones is escaped, so that nothing the user
    // types ("&", "#", "+") can add or change a query key.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(TrimLowAscii(phrase)));
    return Hosts::value(Hosts::SearchEngine) + QStringLiteral("/search?q=site%3A") + Hosts::domain() +
           QStringLiteral("%2Fitem%2F%20") + encoded +
           QStringLiteral("&count=%1&first=%2").arg(kResultsPerPage).arg(resultOffset(page)) +
           QStringLiteral("&rdr=1&rdrig=") + rdrig;
}

bool WebSearchRun::isNoResultsPage(const QString& resultPage)
{
    // The page is lower-cased first, so the phrase matches whatever letter case the page uses.
    return LowerAscii(resultPage).contains(QLatin1String("there are no results for"));
}

QStringList WebSearchRun::productLinks(const QString& resultPage)
{
    QString page = myReplace(resultPage, QStringLiteral("<strong>"), QString());
    page = myReplace(page, QStringLiteral("</strong>"), QString());
    QStringList found;
    ExtractAliexpressLinks3(page, found);
    QStringList links;
    for (const QString& link : std::as_const(found)) {
        const QString canonical = FixAliexpressLink(link);
        if (!links.contains(canonical, Qt::CaseInsensitive))
            links.append(canonical);
    }
    return links;
}

LinkRunResult WebSearchRun::run(const QString& phrase, const QString& markupText, int maxPages)
{
    LinkRunResult result;
    try {
        work(phrase, markupText, maxPages, result);
    } catch (...) {
        endSteps(QStringLiteral("Done"));
        throw;
    }
    endSteps(ProductPagesEndStatus(result));
    return result;
}

void WebSearchRun::work(const QString& phrase, const QString& markupText, int maxPages, LinkRunResult& result)
{
    // The mark-up itself is read by the parser from the active sub-tab's box.
    if (!TextToInteger(TrimLowAscii(markupText))) {
        m_reporter.showWarning(QStringLiteral("The mark up percentage must be a valid number. Example: 100"));
        return;
    }
    const QString trimmed = TrimLowAscii(phrase);
    if (trimmed.isEmpty()) {
        m_reporter.showWarning(QStringLiteral("Enter a search phrase"));
        return;
    }

    QCoreApplication::processEvents();
    m_control.clearStop();
    m_reporter.setBusy(true);
    m_control.setRunning(true);
    // Taken once from the grid before the first page, then handed to every ExtractLinkRow call of
    // the run.
    KnownLinks known = KnownLinks::fromGrid(m_grid);
    m_reporter.startProgress(0);

    ProductFieldList fields;
    // attempts counts fetches over the whole run, but it only matters on page 1: a first
    // no-results answer retries, and the second (attempts 2) ends the run with a warning.
    int attempts = 0;
    for (int p = 1; p <= maxPages; ++p) {
        if (m_control.stopRequested()) {
            result.aborted = true;
            return;
        }
        QString page;
        QString error;
        for (;;) {
            ++attempts;
            ++result.listPagesAsked;
            error.clear();
            // A fresh random value goes into every request, the retry of page 1 included.
            page = m_fetch(resultPageUrl(trimmed, p, CreateRandomCharsAndNums(kRandomLength)), error);
            // Only a no-results answer can loop; a fetch error or any other page leaves the retry
            // loop.
            if (!error.isEmpty() || !isNoResultsPage(page))
                break;
            if (p > 1)
                return; // the last page with results was read
            if (attempts > 1) {
                m_reporter.showWarning(
                    QStringLiteral("No results were found, try a different search phrase."));
                return;
            }
            // Page 1 gets one more try with a new random value.
        }

        const QStringList links = productLinks(page);
        if (!error.isEmpty() || links.isEmpty()) {
            // A failed request or an error, verification or empty page is no page without
            // results: it is counted and said, and the next page is asked for.
            if (result.listPagesNotRead++ == 0)
                result.listPagesReason = !error.isEmpty()           ? error
                                         : page.trimmed().isEmpty() ? QStringLiteral("an empty answer")
                                         : IsLoginWallPage(page)
                                             ? QStringLiteral("the search engine asked for a verification")
                                             : QStringLiteral("no results in the page");
            continue;
        }
        const int m = int(links.size());
        // The progress range is set again for each page from its link count less one; std::max
        // keeps it at 0 when a page has a single link.
        m_reporter.startProgress(std::max(m - 1, 0));
        for (int i = 1; i <= m; ++i) {
            m_reporter.setStatus(
                QStringLiteral("Page %1 of %2, Product %3 of %4").arg(p).arg(maxPages).arg(i).arg(m));
            // A false from ExtractLinkRow ends the whole run, not just this page, and result keeps
            // what was filled so far.
            if (!ExtractLinkRow(m_control, m_grid, links.at(i - 1), known, m_load, m_write, fields, result))
                return;
            m_reporter.setProgress(i);
        }
    }
}

void WebSearchRun::endSteps(const QString& status)
{
    // The same steps serve the normal and the exception path of run(): busy and running cleared,
    // status set, progress finished.
    m_reporter.setBusy(false);
    m_control.setRunning(false);
    m_reporter.setStatus(status);
    m_reporter.finishProgress();
}
