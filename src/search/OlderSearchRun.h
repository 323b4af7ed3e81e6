#pragma once

#include "base/desktop/RunControl.h"
#include "base/desktop/RunReporter.h"
#include "search/ProductFieldList.h"
#include "search/SearchInputChecks.h"
#include "search/SearchPageData.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class SearchPageSource;
struct RunReporter;

// The older keyword search: it reads the same search pages as the keyword search, but loads every
// listed product's item page and parses it before it decides on a row, so its rows hold the
// product page's details at once. An item page showing the punish page is handed to the user;
// one that says the product does not exist gives no row. Every item page is loaded, also for a
// product already in the grid: the id is compared after the page was read. A page that does not
// answer within the time-out, a search page without search data (an error, verification or empty
// page) and a product page that answers with an error are passed over and counted in the end
// status.
class OlderSearchRun {
public:
    struct Setup {
        QStringList addresses;     // the search pages, one per page
        SearchPageList pages = {}; // when there are no addresses: the pages, built as they are read
        int pageCount() const { return addresses.isEmpty() ? pages.count() : int(addresses.size()); }
        QString pageAddress(int i) const { return addresses.isEmpty() ? pages.address(i) : addresses.at(i); }
        QString searchPhrase; // trimmed
        QString category;     // the category box's text
        QString shipFrom;     // "All", "China", "United States" or "Turkey"
        QSet<QString> presentIds;
        bool autosave = false;
    };

    // The rows are the writer's; each callback may be missing.
    struct Writer {
        // A found product with a new id: the search page's item (with the run's texts filled in)
        // and the parsed product page.
        std::function<void(const SearchPageItem& item, const ProductFieldList& fields)> writeRow;
        std::function<QString()> autosave; // the error text, "" when written
    };

    // Parses an item page; orders is the item's order count from the search page.
    using Parser = std::function<ProductFieldList(const QString& page, const QString& orders)>;

    enum class End { AllRead, Aborted, NoProducts, Error };
    struct Result {
        End end = End::AllRead;
        QString error;
        int rowsWritten = 0;
        int itemPagesRead = 0;
        int searchPagesAsked = 0;
        int searchPagesTimedOut = 0; // of those, pages that did not load within the time-out: not read
        int searchPagesNotRead = 0;  // of those, pages that loaded without search data
        QString searchPagesReason;   // why the first of those was not read
        int itemPagesTimedOut = 0;   // of itemPagesRead, pages that did not get ready within the time-out
        int itemPagesFailed = 0;     // of itemPagesRead, pages that answered with an error
        int productsRead = 0;        // of itemPagesRead, pages whose product was read
        int reviewsNotRead = 0;      // of those, products whose review figures the service did not give
    };

    // "done", or for a run that was not aborted how many search and product pages did not answer
    // within the time-out or could not be read (and why), and for how many products read the
    // reviews could not be read.
    static QString endStatus(const Result& result);

    OlderSearchRun(RunControl& control, SearchPageSource& source, Parser parser, Writer writer,
                   const RunReporter& reporter);

    Result run(const Setup& setup);

private:
    RunControl& m_control;
    SearchPageSource& m_source;
    Parser m_parse;
    Writer m_writer;
    const RunReporter& m_reporter;
};
