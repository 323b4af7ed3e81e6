/*
 * Runs the older keyword search page by page: each search page is loaded through the source and
 * parsed, and each listed product's item page is loaded with a callback that parses it and accepts
 * it only when a title was given. New product ids go to the writer's writeRow, and an optional
 * autosave follows each item. The finish lambda records how the run ended and sets the status from
 * the whole result. The busy state is reset by a scope guard on every return, and the set of
 * present ids grows during the run.
 */
#include "search/OlderSearchRun.h"

#include "base/settings/Globals.h"
#include "base/text/RunEndNotes.h"
#include "base/web/LinkHelpers.h"
#include "search/CallIfSet.h"
#include "search/SearchPageSource.h"
#include "search/SearchPagesRun.h"
#include "search/SearchRowWriter.h"

#include <QScopeGuard>

#include <utility>

OlderSearchRun::OlderSearchRun(RunControl& control, SearchPageSource& source, Parser parser, Writer writer,
                               const RunReporter& reporter)
    : m_control(control), m_source(source), m_parse(std::move(parser)), m_writer(std::move(writer)),
      m_reporter(reporter)
{
}

QString OlderSearchRun::endStatus(const Result& result)
{
    // An aborted run shows only "done", with no notes about pages left unread.
    if (result.end == End::Aborted)
        return QStringLiteral("done");
    const QString searchPages = QStringLiteral("search pages");
    const QString itemPages = QStringLiteral("product pages");
    // Each note compares a count with its base: search-page notes with the pages asked,
    // product-page notes with the item pages read, and the reviews note with the products read.
    return EndStatusWithNotes({TimedOutNote(result.searchPagesTimedOut, result.searchPagesAsked, searchPages),
                               NotReadNote(result.searchPagesNotRead, result.searchPagesAsked, searchPages,
                                           result.searchPagesReason),
                               TimedOutNote(result.itemPagesTimedOut, result.itemPagesRead, itemPages),
                               NotReadNote(result.itemPagesFailed, result.itemPagesRead, itemPages,
                                           QStringLiteral("an error answer")),
                               ReviewsNotReadNote(result.reviewsNotRead, result.productsRead)},
                              QStringLiteral("done"));
}

OlderSearchRun::Result OlderSearchRun::run(const Setup& setup)
{
    Result result;
    RunningScope running(m_control);
    m_control.clearStop();
    m_reporter.setBusy(true);
    const auto idle = qScopeGuard([this] { m_reporter.setBusy(false); });
    // A copy that grows as rows are written, so a product listed twice during the run gets only
    // one row.
    QSet<QString> present = setup.presentIds;
    const int pages = setup.pageCount();
    m_reporter.startProgress(pages);
    m_reporter.setStatus(QStringLiteral("Extracting data"));
    m_reporter.processPendingEvents();

    // Returns the result after setting the end and the error, so every exit reports the same
    // counts it leaves with.
    auto finish = [&](End end, const QString& error = QString()) {
        result.end = end;
        result.error = error;
        m_reporter.setStatus(endStatus(result));
        return result;
    };

    for (int i = 0; i < pages; ++i) {
        if (m_control.stopRequested())
            return finish(End::Aborted);
        // The search page itself gets no captcha test of its own beyond the source's.
        const QString address = setup.pageAddress(i);
        ++result.searchPagesAsked;
        switch (m_source.load(address)) {
        case SearchPageSource::Load::Loaded:
            break;
        case SearchPageSource::Load::Aborted:
            return finish(End::Aborted);
        case SearchPageSource::Load::Refused:
            return finish(End::Error, SearchPagesRun::refusedMessage(address));
        // A timed-out page is counted and its progress step taken, but it is not parsed.
        case SearchPageSource::Load::TimedOut:
            ++result.searchPagesTimedOut;
            m_reporter.setProgress(i + 1);
            continue;
        }
        const SearchPageData data = ParseSearchPageData(m_source.pageData());
        // The post-increment makes only the first unreadable page set the reason; with three such
        // pages the count is 3 and the reason is the first one's.
        if (!data.isObject && result.searchPagesNotRead++ == 0) {
            // An error or verification page is no page without products: it is counted and said.
            result.searchPagesReason = SearchPagesRun::noDataReason(m_source.html());
        }
        if (data.isObject) {
            // On the first page a total of "0" means the search found nothing; on a later page it
            // means the pages ran past the last result, which ends the run normally.
            if (data.totalResults == QLatin1String("0")) {
                if (i > 0)
                    return finish(End::AllRead);
                m_reporter.showInfo(SearchPagesRun::noProductsMessage());
                m_control.requestStop();
                return finish(End::NoProducts);
            }
            for (const SearchPageItem& listed : data.items) {
                if (m_control.stopRequested())
                    return finish(End::Aborted);
                ProductFieldList fields;
                const QString link = DesktopItemLink(listed.productId);
                // fields is captured by reference, so the list the callback parsed is still there
                // after loadItem returns.
                const SearchPageSource::Item page = m_source.loadItem(link, [&](const QString& html) {
                    fields = m_parse ? m_parse(html, listed.orders) : ProductFieldList();
                    return fields.value(QStringLiteral("title")) != notGivenText;
                });
                if (page == SearchPageSource::Item::Aborted)
                    return finish(End::Aborted);
                if (page == SearchPageSource::Item::Refused)
                    return finish(End::Error, SearchPagesRun::refusedMessage(link));
                // Every item page that was not aborted or refused is counted here; the time-outs,
                // failures and products read are subsets of it.
                ++result.itemPagesRead;
                if (page == SearchPageSource::Item::TimedOut)
                    ++result.itemPagesTimedOut;
                if (page == SearchPageSource::Item::Failed)
                    ++result.itemPagesFailed;
                if (page == SearchPageSource::Item::Found) {
                    ++result.productsRead;
                    if (!fields.reviewsRead())
                        ++result.reviewsNotRead;
                }
                if (page == SearchPageSource::Item::Found && !present.contains(listed.productId)) {
                    present.insert(listed.productId);
                    // A copy, so the search page's own item keeps its texts while the row gets the
                    // run's phrase, category and ship-from country.
                    SearchPageItem item = listed;
                    item.searchPhrase = setup.searchPhrase;
                    item.category = setup.category;
                    item.shipFromCountry = setup.shipFrom;
                    callIfSet(m_writer.writeRow, item, fields);
                    ++result.rowsWritten;
                }
                // Autosave runs after every item, written or not, and its first error ends the
                // run.
                if (setup.autosave && m_writer.autosave) {
                    const QString error = m_writer.autosave();
                    if (!error.isEmpty())
                        return finish(End::Error, error);
                }
            }
            // A page's error is checked only after its items were handled, so the products it
            // listed still get their rows.
            if (!data.error.isEmpty())
                return finish(End::Error, data.error);
        }
        m_reporter.setProgress(i + 1);
        m_reporter.processPendingEvents();
    }
    return finish(End::AllRead);
}
