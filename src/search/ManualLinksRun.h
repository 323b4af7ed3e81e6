#pragma once

#include "search/ItemPageLoad.h"

#include <QString>
#include <QStringList>

class GridModel;

// Manual links: turns the lines of the manual links memo (marketplace product links or bare
// product ids, one a line) into rows. Each product not yet in the grid (by its item link) has its
// item page loaded and parsed, and a complete row appended, exactly as a web-search result.
// Blank lines count in the status text and the progress but load nothing.
class ManualLinksRun {
public:
    ManualLinksRun(RunControl& control, GridModel& grid, ItemPageLoad load, RunReporter reporter = {});

    // Default: WritePageRow.
    void setRowWriter(PageRowWriter writer) { m_write = std::move(writer); }

    // Works through the lines until the last or until a stop is requested. No checks, no messages:
    // an empty list ends at once. The end steps run on every exit; the last status says how the
    // run ended (endStatus).
    LinkRunResult run(const QStringList& lines);

    // "Done", or what kept a finished run from rows: a list without links, or how many of the
    // products the list names were not found and how many did not answer within the time-out,
    // and for how many of the products read the reviews could not be read.
    static QString endStatus(const LinkRunResult& result, int products);

    // The memo's lines as the memo counts them: split at every line break; a break that ends the
    // text starts no further line.
    static QStringList memoLines(const QString& memoText);
    // The item link of a memo line (trimmed; "" for a blank line): the text from the first "?" on
    // is cut; a line without the marketplace's domain is a product id and becomes its desktop item
    // link; a link is normalised by FixAliexpressLink.
    static QString linkFromLine(const QString& line);

private:
    void work(const QStringList& lines, LinkRunResult& result);
    void endSteps(const QString& status);

    RunControl& m_control;
    GridModel& m_grid;
    ItemPageLoad m_load;
    RunReporter m_reporter;
    PageRowWriter m_write;
    int m_products = 0; // different product links among the lines
};
