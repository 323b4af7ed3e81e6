#pragma once

#include "base/desktop/RunControl.h"
#include "search/ItemPageLoad.h"

class KnownLinks;

// One product link of a web-search or manual-links run: a link not seen yet is loaded and, when
// the product exists, written as a new row; it is then known. False when the run was aborted.
bool ExtractLinkRow(const RunControl& control, GridModel& grid, const QString& link, KnownLinks& known,
                    const ItemPageLoad& load, const PageRowWriter& write, ProductFieldList& fields,
                    LinkRunResult& result);
