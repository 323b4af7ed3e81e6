#pragma once

#include "search/ItemPageLoad.h"

#include <QString>

#include <functional>

class TMainForm;

// The main window's side of the link-driven runs: the status line (StatusLabel2, StatusLabel3),
// ProgressBar1 and the information and warning boxes. The busy switches are left to the caller, as
// each run switches other controls.
RunReporter MainFormRunReporter(TMainForm& form);

// The text of the "Mark up %:" box of the Product Search tab's sub-tab shown now (AliExpress, Bing,
// Manual Input): the mark-up the product-page parser works with, whichever grid a run fills.
QString ActiveMarkupText(const TMainForm& form);

// Calls run; an exception that leaves it (its end steps have run by then) is shown in an error box
// with its message, so that none reaches the event loop.
void RunShowingErrors(const std::function<void()>& run);
