#pragma once

#include "engines/LinkRunSeams.h"

#include <QString>

class TMainForm;

// The main window's side of the link-driven runs: the status line (StatusLabel2, StatusLabel3) and
// ProgressBar1. The busy switches are left to the caller, as each run switches other controls.
RunReporter MainFormRunReporter(TMainForm& form);

// The text of the "Mark up %:" box of the Product Search tab's sub-tab shown now (AliExpress, Bing,
// Manual Input): the mark-up the product-page parser works with, whichever grid a run fills.
QString ActiveMarkupText(const TMainForm& form);
