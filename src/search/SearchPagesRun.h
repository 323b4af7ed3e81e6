#pragma once

#include "search/SearchInputChecks.h"
#include "search/SearchRowWriter.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class SearchPageSource;

// The page loop of the search-page runs (the keyword search and the best sellers): for each page
// it loads the address (the source hands a captcha to the user), reads the page data and the
// ship-to country, and writes every product whose id is not present yet; with autosave on, the
// grid is written after every item. The run clears the stop request, holds the running flag and ends on a
// stop, on a first page without products, on a page whose data is broken, or after the last page; rows
// written stay. A page that does not load within the time-out is passed over and counted in the end
// status, as is a page that loads without search data (an error page, a verification page, an
// empty page). The window's controls are the caller's.
class SearchPagesRun {
public:
    enum class Kind { KeywordSearch, BestSellers };

    // The pages of one category, in reading order; a keyword search has exactly one.
    struct Category {
        QString name;              // the rows' "Category" text
        QStringList addresses;     // one per page
        SearchPageList pages = {}; // when there are no addresses: the pages, built as they are read
        int pageCount() const { return addresses.isEmpty() ? pages.count() : int(addresses.size()); }
        QString pageAddress(int i) const { return addresses.isEmpty() ? pages.address(i) : addresses.at(i); }
    };

    struct Setup {
        Kind kind = Kind::KeywordSearch;
        QList<Category> categories;
        QString searchPhrase;     // trimmed; "" for best sellers
        QString shipFrom;         // "All", "China", "United States" or "Turkey"
        QSet<QString> presentIds; // product ids already in the grid
        bool autosave = false;
        // The ship-to table ("<name> (<code>)"); Countries in the program.
        QStringList countries;
    };

    enum class End {
        AllRead,    // every page read, or a later page had no products
        Aborted,    // a stop was requested
        NoProducts, // a first page had no products: the information box was shown, a stop is requested
        Error,      // broken page data, a failed autosave or an address not loaded: error says what
    };

    struct Result {
        End end = End::AllRead;
        QString error;
        int rowsWritten = 0;
        int pagesRead = 0;     // pages done with, those given up on included
        int pagesTimedOut = 0; // of those, pages that did not load within the time-out: not read
        int pagesNotRead = 0;  // of those, pages that loaded without search data
        QString notReadReason; // why the first of those was not read
    };

    static QString noProductsMessage();
    // "done" ("Done" for best sellers), or for a run that was not aborted how many of its pages
    // did not load within the time-out and how many loaded without search data, and why.
    static QString endStatus(Kind kind, const Result& result);
    // The error of an address the browser does not load (a desktop host set without http/https).
    static QString refusedMessage(const QString& address);
    // Why a loaded search page gave no search data, as far as its HTML tells.
    static QString noDataReason(const QString& html);

    SearchPagesRun(RunControl& control, SearchPageSource& source, SearchRowWriter writer,
                   RunReporter reporter);

    Result run(const Setup& setup);

private:
    enum class PageOutcome { Next, EndCategory, EndRun };
    PageOutcome readPage(const Setup& setup, const QString& address, bool firstPage, Result& result);
    void beginUpdate();
    void endUpdate();
    void processEvents();

    RunControl& m_control;
    SearchPageSource& m_source;
    SearchRowWriter m_writer;
    RunReporter m_reporter;
    QSet<QString> m_present;
    // The search's texts for the rows: phrase, category, ship-from and the latest ship-to.
    SearchRowValues m_texts;
    bool m_inUpdate = false;
};
