#pragma once

#include "search/ItemPageLoad.h"

#include <QString>
#include <QStringList>

class GridModel;

// Web-search results: asks the web search engine for result pages restricted to the
// marketplace's item pages that match a phrase, takes the product links of each page, loads every
// product not yet in the grid and appends a complete row for it.
//
// Result page p is asked for once; page 1 alone, when it says "there are no results for", is asked
// once more with a new random value before the run gives up with a warning to the reporter. A later
// page without results ends the run quietly, as does abort. Products already in the grid (by their
// item link) and products handled earlier in the run are not loaded again.
class WebSearchRun {
public:
    static constexpr int kResultsPerPage = 25;
    static constexpr int kRandomLength = 32;

    WebSearchRun(RunControl& control, GridModel& grid, WebSearchFetch fetch, ItemPageLoad load,
                 RunReporter reporter = {});

    // Default: WritePageRow.
    void setRowWriter(PageRowWriter writer) { m_write = std::move(writer); }

    // Checks the mark-up box's text (a whole number) and the phrase (not blank), each failure a
    // warning to the reporter; then reads up to maxPages result pages. The end steps run on every
    // exit.
    LinkRunResult run(const QString& phrase, const QString& markupText, int maxPages);

    // The "first" value of result page p: 0 for page 1, else (p - 1) x 25 + 1.
    static int resultOffset(int page);
    // The address of result page p on the search engine of the Hosts table: path "/search", the
    // site restriction to the marketplace's item pages and the phrase (trimmed, percent-encoded),
    // 25 results from resultOffset(page), "rdr=1" and the random value rdrig.
    static QString resultPageUrl(const QString& phrase, int page, const QString& rdrig);
    // The product links of a result page, each once (case ignored), as canonical item links, in
    // the order found. The search engine's "<strong>" highlights are dropped first.
    static QStringList productLinks(const QString& resultPage);
    // The page says the search found nothing.
    static bool isNoResultsPage(const QString& resultPage);

private:
    void work(const QString& phrase, const QString& markupText, int maxPages, LinkRunResult& result);
    void endSteps(const QString& status);

    RunControl& m_control;
    GridModel& m_grid;
    WebSearchFetch m_fetch;
    ItemPageLoad m_load;
    RunReporter m_reporter;
    PageRowWriter m_write;
};
