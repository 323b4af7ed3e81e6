/*
 * Runs the older search. Each search-result address is loaded and its page data parsed, and each
 * listed product's desktop item page is opened and polled until it reads as found, not found or
 * aborted. Found products whose ids are new to both the given set and this run are written through
 * the writer, with an autosave after each item when asked. The global myabort is checked between
 * steps, and RunningFlag holds isRunning true for the whole run. The Result counts the item pages
 * read and the rows written, and says how the run ended.
 */
#include "engines/OlderSearchRun.h"

#include "app/Globals.h"
#include "engines/CaptchaTest.h"
#include "engines/SearchPageSource.h"
#include "engines/SearchPagesRun.h"
#include "engines/SearchRunHooks.h"
#include "web/LinkHelpers.h"

#include <utility>

namespace {
// Calls a hook only when it is set, so a reporter or writer may leave any callback empty.
template <typename F, typename... Args> void call(const F& f, Args&&... args)
{
    if (f)
        f(std::forward<Args>(args)...);
}

// Sets the global isRunning for its own lifetime, so every return path of run clears it again.
class RunningFlag {
public:
    RunningFlag() { isRunning = true; }
    ~RunningFlag() { isRunning = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
};

// The marketplace's pages for a product that does not exist.
bool saysNotFound(const QString& page)
{
    const QString lower = page.toLower();
    return lower.contains(QStringLiteral("sorry, we can't find that page")) ||
           lower.contains(QStringLiteral("not-found--desc--"));
}
} // namespace

OlderSearchRun::OlderSearchRun(SearchPageSource& source, Parser parser, Writer writer,
                               const SearchRunReporter& reporter)
    : m_source(source), m_parse(std::move(parser)), m_writer(std::move(writer)), m_reporter(reporter)
{
}

OlderSearchRun::Result OlderSearchRun::run(const Setup& setup)
{
    Result result;
    RunningFlag running;
    // A stop left over from an earlier run is cleared before the first page.
    myabort = 0;
    // A copy: ids written in this run are added, so a product listed twice is written once.
    QSet<QString> present = setup.presentIds;
    const int pages = int(setup.addresses.size());
    call(m_reporter.progressStart, pages);
    call(m_reporter.status, QStringLiteral("Extracting data"));
    call(m_reporter.processEvents);

    auto finish = [&](End end, const QString& error = QString()) {
        result.end = end;
        result.error = error;
        call(m_reporter.status, QStringLiteral("done"));
        return result;
    };

    for (int i = 0; i < pages; ++i) {
        if (myabort == 1)
            return finish(End::Aborted);
        // A false load means the wait ended on the user's stop.
        if (!m_source.load(setup.addresses.at(i)))
            return finish(End::Aborted);
        const SearchPageData data = ParseSearchPageData(m_source.pageData());
        // A page without the data object writes nothing but still advances the progress bar.
        if (data.isObject) {
            // Zero results on a later page means the pages ran out: all read. On the first page it
            // means the search found nothing; that is told once and myabort is set.
            if (data.totalResults == QLatin1String("0")) {
                if (i > 0)
                    return finish(End::AllRead);
                call(m_reporter.info, SearchPagesRun::noProductsMessage());
                myabort = 1;
                return finish(End::NoProducts);
            }
            for (const SearchPageItem& listed : data.items) {
                if (myabort == 1)
                    return finish(End::Aborted);
                ProductFieldList fields;
                const ItemPage page = waitForItemPage(DesktopItemLink(listed.productId), listed.orders, &fields);
                if (page == ItemPage::Aborted)
                    return finish(End::Aborted);
                ++result.itemPagesRead;
                if (page == ItemPage::Found && !present.contains(listed.productId)) {
                    present.insert(listed.productId);
                    SearchPageItem item = listed;
                    item.searchPhrase = setup.searchPhrase;
                    item.category = setup.category;
                    item.shipFromCountry = setup.shipFrom;
                    call(m_writer.writeRow, item, fields);
                    ++result.rowsWritten;
                }
                if (setup.autosave && m_writer.autosave) {
                    const QString error = m_writer.autosave();
                    if (!error.isEmpty())
                        return finish(End::Error, error);
                }
            }
            // The page's rows are written before its error ends the run.
            if (!data.error.isEmpty())
                return finish(End::Error, data.error);
        }
        call(m_reporter.progress, i + 1);
        call(m_reporter.processEvents);
    }
    return finish(End::AllRead);
}

OlderSearchRun::ItemPage OlderSearchRun::waitForItemPage(const QString& link, const QString& orders,
                                                         ProductFieldList* fields)
{
    // The page is opened without waiting; the loop then polls it once per pause until it decides.
    m_source.open(link);
    for (;;) {
        if (myabort == 1)
            return ItemPage::Aborted;
        m_source.pause();
        const QString page = m_source.html();
        // A captcha goes to the user, and the page is read again after the hand-over.
        if (IsCaptchaPage(page, CaptchaKind::PunishLink)) {
            m_source.handOverCaptcha(CaptchaKind::PunishLink);
            continue;
        }
        m_source.captchaPassed();
        // A stop during the pause or the hand-over ends the wait before parsing.
        if (myabort == 1)
            return ItemPage::Aborted;
        *fields = m_parse ? m_parse(page, orders) : ProductFieldList();
        if (saysNotFound(page))
            return ItemPage::NotFound;
        // A page that neither says not found nor carries a title is read again after the next
        // pause.
        if (fields->value(QStringLiteral("title")) != notGivenText)
            return ItemPage::Found;
    }
}
