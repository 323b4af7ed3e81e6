#pragma once

#include "search/ItemPageLoad.h"

#include <QString>

#include <functional>

class QLineEdit;
class GridView;
class TMainForm;

// The main window's side of the link-driven runs: the status line (StatusLabel2, StatusLabel3),
// ProgressBar1 and the information and warning boxes. The busy switches are left to the caller, as
// each run switches other controls.
RunReporter MainFormRunReporter(TMainForm& form);

// The text of the "Mark up %:" box of the Product Search tab's sub-tab shown now (AliExpress, Bing,
// Manual Input).
QString ActiveMarkupText(const TMainForm& form);

// The "Mark up %:" box that prices the figures of grid: DataGrid's rows take the Best Sellers tab's
// own box, every other grid's the box of the Product Search tab's sub-tab shown now. A run reads it
// once, when it starts, so one run's rows share one mark-up whatever the user switches meanwhile.
QLineEdit* MarkupBoxFor(const TMainForm& form, const GridView* grid);
// The box's name for the status line: "Best Sellers", or the sub-tab's ("AliExpress", "Bing",
// "Manual Input") after "Product Search".
QString MarkupBoxName(const TMainForm& form, const QLineEdit* box);

// Calls run; an exception that leaves it (its end steps have run by then) is shown in an error box
// with its message, so that none reaches the event loop.
void RunShowingErrors(const std::function<void()>& run);
