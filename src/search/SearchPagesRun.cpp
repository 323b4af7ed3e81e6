/*
 * Runs the page loop shared by the keyword search and the best-seller run. The outer loop walks
 * the categories and the inner loop walks their pages. readPage loads each page through
 * SearchPageSource, parses it with ParseSearchPageData, and writes the products that are new
 * through SearchRowWriter, while RunReporter shows progress and status. Shared state lives across
 * pages for one run: m_present holds the ids seen so far, m_texts holds the row texts (the ship-to
 * country carries over to later pages), and m_inUpdate pairs the writer's beginUpdate and
 * endUpdate calls. readPage returns Next, EndCategory or EndRun, and the loops follow that result.
 */
#include "search/SearchPagesRun.h"

#include "base/text/RunEndNotes.h"
#include "base/web/ScraperSwitch.h"
#include "search/CallIfSet.h"
#include "search/SearchPageData.h"
#include "search/SearchPageSource.h"

#include <QScopeGuard>

#include <limits>
#include <utility>

QString SearchPagesRun::refusedMessage(const QString& address)
{
    return QStringLiteral("The page %1 cannot be loaded: only http and https addresses are.").arg(address);
}

QString SearchPagesRun::noProductsMessage()
{
    return QStringLiteral("No products were returned from AliExpress, try a different search");
}

QString SearchPagesRun::endStatus(Kind kind, const Result& result)
{
    // The capital letter in "Done" depends only on the kind of run.
    const QString done = kind == Kind::BestSellers ? QStringLiteral("Done") : QStringLiteral("done");
    // An aborted run reports only "done", with no notes on timed-out or unread pages.
    if (result.end == End::Aborted)
        return done;
    const QString what = QStringLiteral("search pages");
    return EndStatusWithNotes(
        {TimedOutNote(result.pagesTimedOut, result.pagesRead, what),
         NotReadNote(result.pagesNotRead, result.pagesRead, what, result.notReadReason)},
        done);
}

QString SearchPagesRun::noDataReason(const QString& html)
{
    // The checks run in order: blank HTML first, then the verification wall, then the general
    // reason.
    if (html.trimmed().isEmpty())
        return QStringLiteral("an empty page");
    if (IsLoginWallPage(html))
        return QStringLiteral("the marketplace asked for a verification");
    return QStringLiteral("no search data in the page");
}

SearchPagesRun::SearchPagesRun(RunControl& control, SearchPageSource& source, SearchRowWriter writer,
                               RunReporter reporter)
    : m_control(control), m_source(source), m_writer(std::move(writer)), m_reporter(std::move(reporter))
{
}

SearchPagesRun::Result SearchPagesRun::run(const Setup& setup)
{
    Result result;
    RunningScope running(m_control);
    // Abort comes on only once the stop is cleared: a press from then on is never erased.
    m_control.clearStop();
    m_reporter.setBusy(true);
    // Turns the busy state off on every return from run.
    const auto idle = qScopeGuard([this] { m_reporter.setBusy(false); });
    // Works on a copy, so ids written during this run are added to it, and a product that appears
    // on several pages or in several categories is written only once.
    m_present = setup.presentIds;
    m_inUpdate = false;

    // Adds the counts as qint64 and caps the total at INT_MAX, so many large categories cannot
    // overflow the progress maximum.
    qint64 total = 0;
    for (const Category& c : setup.categories)
        total += c.pageCount();
    m_reporter.startProgress(int(qMin<qint64>(total, std::numeric_limits<int>::max())));
    m_reporter.setStatus(QStringLiteral("Extracting data"));
    processEvents();

    // Clears the texts left by an earlier run, so a ship-to country from that run does not appear
    // in the new rows.
    m_texts = SearchRowValues();
    m_texts.searchPhrase = setup.searchPhrase;
    m_texts.shipFromCountry = setup.shipFrom;

    const bool bestSellers = setup.kind == Kind::BestSellers;
    const int categories = int(setup.categories.size());
    bool stop = false;
    for (int j = 0; j < categories && !stop; ++j) {
        // The stop is checked between categories as well as between pages, so a stop before a
        // category begins reads none of its pages.
        if (m_control.stopRequested()) {
            result.end = End::Aborted;
            break;
        }
        const Category& category = setup.categories.at(j);
        m_texts.category = category.name;
        const int pages = category.pageCount();
        for (int i = 0; i < pages; ++i) {
            if (m_control.stopRequested()) {
                result.end = End::Aborted;
                stop = true;
                break;
            }
            if (bestSellers)
                m_reporter.setHint(QStringLiteral("Category %1 of %2, Page %3 of %4")
                                       .arg(j + 1)
                                       .arg(categories)
                                       .arg(i + 1)
                                       .arg(pages));
            else
                callIfSet(m_reporter.status,
                          QStringLiteral("Extracting page %1 of %2").arg(i + 1).arg(pages));

            // firstPage is true for the first page of each category, so in a best-seller run any
            // category whose first page reports 0 results ends the whole run.
            const PageOutcome outcome = readPage(setup, category.pageAddress(i), i == 0, result);
            if (outcome == PageOutcome::EndRun) {
                stop = true;
                break;
            }
            if (outcome == PageOutcome::EndCategory)
                break;
            // Timed-out pages and pages without data reach this line through Next, so they are
            // counted here too. EndCategory and EndRun leave before it, so their page is not
            // counted.
            ++result.pagesRead;
            m_reporter.setProgress(result.pagesRead);
            processEvents();
        }
    }

    // The end steps, on every way out.
    endUpdate();
    m_reporter.setStatus(endStatus(setup.kind, result));
    m_reporter.setHint(QString());
    return result;
}

SearchPagesRun::PageOutcome SearchPagesRun::readPage(const Setup& setup, const QString& address,
                                                     bool firstPage, Result& result)
{
    switch (m_source.load(address)) {
    case SearchPageSource::Load::Loaded:
        break;
    case SearchPageSource::Load::Aborted:
        result.end = End::Aborted;
        return PageOutcome::EndRun;
    case SearchPageSource::Load::Refused:
        result.end = End::Error;
        result.error = refusedMessage(address);
        return PageOutcome::EndRun;
    case SearchPageSource::Load::TimedOut:
        // Given up on: the run goes on with the next page and says so at its end.
        ++result.pagesTimedOut;
        return PageOutcome::Next;
    }
    const QString json = m_source.pageData();
    // The HTML is read again after the data script. A page that names no known country keeps the
    // ship-to country of an earlier page.
    const QString code = SearchPageShipToCode(m_source.html());
    const QString country = ShipToCountryName(code, setup.countries);
    if (!country.isEmpty())
        m_texts.shipToCountry = country;

    const SearchPageData data = ParseSearchPageData(json);
    if (!data.isObject) {
        // An error or verification page is no page without products: it is counted and said.
        if (result.pagesNotRead++ == 0)
            result.notReadReason = noDataReason(m_source.html());
        return PageOutcome::Next;
    }
    // The count is compared as text with "0", which ParseSearchPageData also gives when the count
    // is absent.
    if (data.totalResults == QLatin1String("0")) {
        if (firstPage) {
            m_reporter.showInfo(noProductsMessage());
            // Asks for a stop as well as ending the run, so the caller sees a stop that was
            // requested.
            m_control.requestStop();
            result.end = End::NoProducts;
            return PageOutcome::EndRun;
        }
        // A keyword search has one category: its end is the run's end.
        return PageOutcome::EndCategory;
    }

    beginUpdate();
    for (const SearchPageItem& item : data.items) {
        // Returning here leaves the update open. The endUpdate that run calls at its end closes
        // it.
        if (m_control.stopRequested()) {
            result.end = End::Aborted;
            return PageOutcome::EndRun;
        }
        if (!m_present.contains(item.productId)) {
            m_present.insert(item.productId);
            // Copies only the SearchRowValues part of the item, then fills in the search's own
            // texts.
            SearchRowValues row = item;
            row.searchPhrase = m_texts.searchPhrase;
            row.category = m_texts.category;
            row.shipFromCountry = m_texts.shipFromCountry;
            row.shipToCountry = m_texts.shipToCountry;
            callIfSet(m_writer.writeRow, row);
            ++result.rowsWritten;
        }
        // Autosave runs after every item, new or not. A failure ends the run, and the rows already
        // written stay.
        if (setup.autosave && m_writer.autosave) {
            const QString error = m_writer.autosave();
            if (!error.isEmpty()) {
                result.end = End::Error;
                result.error = error;
                return PageOutcome::EndRun;
            }
        }
    }
    endUpdate();
    // The error is checked only after the items before the faulty element have been written, so
    // those rows stay in the grid.
    if (!data.error.isEmpty()) {
        result.end = End::Error;
        result.error = data.error;
        return PageOutcome::EndRun;
    }
    return PageOutcome::Next;
}

void SearchPagesRun::beginUpdate()
{
    // The flag keeps the writer's begin and end calls paired, so the extra endUpdate in run does
    // nothing after a page that closed its own update.
    if (m_inUpdate)
        return;
    m_inUpdate = true;
    callIfSet(m_writer.beginUpdate);
}

void SearchPagesRun::endUpdate()
{
    if (!m_inUpdate)
        return;
    m_inUpdate = false;
    callIfSet(m_writer.endUpdate);
}

void SearchPagesRun::processEvents()
{
    m_reporter.processPendingEvents();
}
