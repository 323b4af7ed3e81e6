#include "search/OlderSearchRun.h"

#include "base/Globals.h"
#include "base/LinkHelpers.h"
#include "search/SearchPageSource.h"
#include "search/SearchPagesRun.h"
#include "search/SearchRunHooks.h"
#include "search/SearchRunSupport.h"

#include <utility>

OlderSearchRun::OlderSearchRun(SearchPageSource& source, Parser parser, Writer writer,
                               const SearchRunReporter& reporter)
    : m_source(source), m_parse(std::move(parser)), m_writer(std::move(writer)), m_reporter(reporter)
{
}

OlderSearchRun::Result OlderSearchRun::run(const Setup& setup)
{
    Result result;
    RunningFlag running;
    myabort = 0;
    QSet<QString> present = setup.presentIds;
    const int pages = setup.pageCount();
    callIfSet(m_reporter.progressStart, pages);
    callIfSet(m_reporter.status, QStringLiteral("Extracting data"));
    callIfSet(m_reporter.processEvents);

    auto finish = [&](End end, const QString& error = QString()) {
        result.end = end;
        result.error = error;
        callIfSet(m_reporter.status, QStringLiteral("done"));
        return result;
    };

    for (int i = 0; i < pages; ++i) {
        if (myabort == 1)
            return finish(End::Aborted);
        // The search page itself gets no captcha test of its own beyond the source's.
        const QString address = setup.pageAddress(i);
        switch (m_source.load(address)) {
        case SearchPageSource::Load::Loaded:
            break;
        case SearchPageSource::Load::Aborted:
            return finish(End::Aborted);
        case SearchPageSource::Load::Refused:
            return finish(End::Error, SearchPagesRun::refusedMessage(address));
        }
        const SearchPageData data = ParseSearchPageData(m_source.pageData());
        if (data.isObject) {
            if (data.totalResults == QLatin1String("0")) {
                if (i > 0)
                    return finish(End::AllRead);
                callIfSet(m_reporter.info, SearchPagesRun::noProductsMessage());
                myabort = 1;
                return finish(End::NoProducts);
            }
            for (const SearchPageItem& listed : data.items) {
                if (myabort == 1)
                    return finish(End::Aborted);
                ProductFieldList fields;
                const QString link = DesktopItemLink(listed.productId);
                const SearchPageSource::Item page = m_source.loadItem(link, [&](const QString& html) {
                    fields = m_parse ? m_parse(html, listed.orders) : ProductFieldList();
                    return fields.value(QStringLiteral("title")) != notGivenText;
                });
                if (page == SearchPageSource::Item::Aborted)
                    return finish(End::Aborted);
                if (page == SearchPageSource::Item::Refused)
                    return finish(End::Error, SearchPagesRun::refusedMessage(link));
                ++result.itemPagesRead;
                if (page == SearchPageSource::Item::Found && !present.contains(listed.productId)) {
                    present.insert(listed.productId);
                    SearchPageItem item = listed;
                    item.searchPhrase = setup.searchPhrase;
                    item.category = setup.category;
                    item.shipFromCountry = setup.shipFrom;
                    callIfSet(m_writer.writeRow, item, fields);
                    ++result.rowsWritten;
                }
                if (setup.autosave && m_writer.autosave) {
                    const QString error = m_writer.autosave();
                    if (!error.isEmpty())
                        return finish(End::Error, error);
                }
            }
            if (!data.error.isEmpty())
                return finish(End::Error, data.error);
        }
        callIfSet(m_reporter.progress, i + 1);
        callIfSet(m_reporter.processEvents);
    }
    return finish(End::AllRead);
}
