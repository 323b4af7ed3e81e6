/*
 * Handles one link of a link run against the KnownLinks set and tallies each page's outcome in
 * LinkRunResult. The notes and end statuses of such runs are built from these counts.
 */
#include "search/LinkRowExtraction.h"

#include "base/text/RunEndNotes.h"
#include "search/KnownLinks.h"
#include "search/ProductFieldList.h"

bool ExtractLinkRow(const RunControl& control, GridModel& grid, const QString& link, KnownLinks& known,
                    const ItemPageLoad& load, const PageRowWriter& write, ProductFieldList& fields,
                    LinkRunResult& result)
{
    // Empty and known links return true with no count changed, so the caller moves on to the next
    // link.
    if (link.isEmpty() || known.contains(link))
        return true;
    // Counted before loading, so a page whose load ends in an abort counts as loaded too.
    ++result.pagesLoaded;
    const ItemPageOutcome outcome = load(link, QString(), fields);
    // An abort leaves the link unknown and writes no row.
    if (outcome == ItemPageOutcome::Aborted || control.stopRequested()) {
        result.aborted = true;
        return false;
    }
    if (outcome == ItemPageOutcome::Found) {
        CountProductRead(fields, result);
        write(grid, link, fields);
        ++result.rowsWritten;
    } else if (outcome == ItemPageOutcome::TimedOut) {
        ++result.pagesTimedOut;
    } else if (outcome == ItemPageOutcome::Failed) {
        ++result.pagesFailed;
    } else {
        // Any other outcome counts as not found.
        ++result.pagesNotFound;
    }
    // Every outcome except an abort makes the link known, so a later line with the same link is
    // not loaded again in this run.
    known.add(link);
    return true;
}

void CountProductRead(const ProductFieldList& fields, LinkRunResult& result)
{
    ++result.productsRead;
    if (!fields.reviewsRead())
        ++result.reviewsNotRead;
}

QStringList LinkRunNotes(const LinkRunResult& result, int pages, const QString& what)
{
    return {NotReadNote(result.pagesFailed, pages, what, QStringLiteral("an error answer")),
            TimedOutNote(result.pagesTimedOut, pages, what),
            ReviewsNotReadNote(result.reviewsNotRead, result.productsRead)};
}

QString ProductPagesEndStatus(const LinkRunResult& result)
{
    // An aborted run gets no notes.
    if (result.aborted)
        return QStringLiteral("Done");
    return EndStatusWithNotes(
        QStringList{NotReadNote(result.listPagesNotRead, result.listPagesAsked,
                                QStringLiteral("result pages"), result.listPagesReason)} +
        LinkRunNotes(result, result.pagesLoaded, QStringLiteral("product pages")));
}
