#include "search/LinkRowExtraction.h"

#include "search/KnownLinks.h"
#include "search/ProductFieldList.h"

bool ExtractLinkRow(const RunControl& control, GridModel& grid, const QString& link, KnownLinks& known,
                    const ItemPageLoad& load, const PageRowWriter& write, ProductFieldList& fields,
                    LinkRunResult& result)
{
    if (link.isEmpty() || known.contains(link))
        return true;
    ++result.pagesLoaded;
    const ItemPageOutcome outcome = load(link, QString(), fields);
    if (outcome == ItemPageOutcome::Aborted || control.stopRequested()) {
        result.aborted = true;
        return false;
    }
    if (outcome == ItemPageOutcome::Found) {
        write(grid, link, fields);
        ++result.rowsWritten;
    } else if (outcome == ItemPageOutcome::TimedOut) {
        ++result.pagesTimedOut;
    } else {
        ++result.pagesNotFound;
    }
    known.add(link);
    return true;
}
