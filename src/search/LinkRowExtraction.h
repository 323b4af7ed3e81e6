#pragma once

#include "base/desktop/RunControl.h"
#include "search/ItemPageLoad.h"

class KnownLinks;

// One product link of a web-search or manual-links run: a link not seen yet is loaded and, when
// the product exists, written as a new row; it is then known. False when the run was aborted.
bool ExtractLinkRow(const RunControl& control, GridModel& grid, const QString& link, KnownLinks& known,
                    const ItemPageLoad& load, const PageRowWriter& write, ProductFieldList& fields,
                    LinkRunResult& result);

// Counts a page whose product was read, and whether the review service gave its figures.
void CountProductRead(const ProductFieldList& fields, LinkRunResult& result);

// What a link run that was not aborted adds to its end status: how many of its `pages` pages (called
// `what`) answered with an error, how many did not answer within the time-out, and for how many products the
// reviews could not be read.
QStringList LinkRunNotes(const LinkRunResult& result, int pages, const QString& what);

// The end status of a run over product pages (More Data, web search): "Done", or for a run that
// was not aborted how many of the result pages asked for could not be read and why, how many of
// the product pages asked for did not answer within the time-out and for how many products read
// the reviews could not be read.
QString ProductPagesEndStatus(const LinkRunResult& result);
