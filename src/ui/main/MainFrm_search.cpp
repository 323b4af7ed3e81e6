// The search runs the tabs share: the opening checks, the search pages into a tab's grid, and what
// the runs show on the status bar.
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include "base/settings/DefaultTables.h"
#include "base/text/TextHelpers.h"
#include "base/web/PageFetchers.h"
#include "maker/RemoteData.h"
#include "platform/core/GridModel.h"
#include "platform/gui/BusyIndicator.h"
#include "search/CategoryList.h"
#include "search/OlderSearchRow.h"
#include "search/OlderSearchRun.h"
#include "search/ProductPageParser.h"
#include "search/ResultRow.h"
#include "search/SearchAddresses.h"
#include "search/SearchInputChecks.h"
#include "search/SearchPagesRun.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/browser/ScrapeBrowserPageSource.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/main/MainFormRunReporter.h"
#include "ui/main/RunGuard.h"
#include "ui/search/CatFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

// Builds the reporter the search runs use. Status text goes to StatusLabel2, hints go to
// StatusLabel3, progress goes to the progress bar and info goes to a message box. processEvents
// pumps the Qt event loop, so the window keeps repainting and taking clicks between steps of a
// run.
RunReporter TMainForm::searchRunReporter()
{
    RunReporter r;
    r.status = [this](const QString& text) { StatusLabel2->setText(text); };
    r.hint = [this](const QString& text) { StatusLabel3->setText(text); };
    // qMax keeps the bar's maximum at 1 or more, so a run that reports 0 steps still starts a bar
    // with a nonzero range: 0 becomes 1, and 25 stays 25.
    r.progressStart = [this](int maximum) { StartProgress(qMax(maximum, 1)); };
    r.progress = [this](int value) { SetProgress(value); };
    r.info = [](const QString& text) { ShowInfoMessage(text); };
    r.processEvents = [] { QCoreApplication::processEvents(); };
    return r;
}

// Decides whether a search may start. A nonempty warning from the input checks is shown, and the
// search does not start. With no scrape browser window there is nothing to load pages through, so
// the search does not start either. Otherwise the caller's guard is built in place, and its
// started() result is the answer.
bool TMainForm::SearchMayStart(const QString& warning, std::optional<RunGuard>& guard)
{
    if (!warning.isEmpty()) {
        ShowWarningMessage(warning);
        return false;
    }
    if (!ScrapeBrowserForm)
        return false;
    // The guard lives in the caller's optional rather than here, so it stays held for as long as
    // the caller's run lasts.
    guard.emplace();
    return guard->started();
}

// Runs the paged search into the given tab's grid and returns the one error to show. The run's own
// error comes first, then the error from flushing the autosaves. An empty string means both
// succeeded.
QString TMainForm::RunSearchPages(const SearchPagesRun::Setup& setup, ResultGrid* tab,
                                  const QString& markupText)
{
    GridModel& grid = *tab->grid();
    SearchRowWriter writer;
    writer.beginUpdate = [&grid] { grid.beginUpdate(); };
    writer.endUpdate = [&grid] { grid.endUpdate(); };
    // markupText is captured by value, so every row written during the run uses the markup text
    // passed in at the start.
    writer.writeRow = [&grid, markupText](const SearchRowValues& row) {
        WriteSearchRow(grid, row, markupText, affURL);
    };
    // The autosave callback writes the tab being filled, which is captured here, and not whichever
    // tab is showing when the callback fires.
    writer.autosave = [this, tab] { return WriteTabAutosave(tab); };

    ScrapeBrowserPageSource source(*ScrapeBrowserForm);
    // The searching tab's controls go off, and Abort on, once the run has cleared its stop.
    const QList<QWidget*> runControls =
        tab == DataGrid ? QList<QWidget*>{TabItem2->BSLeftLayout, TabItem2->BSBottomLayout,
                                          TabItem2->BSMoreBtn, TabItem2->BS_AutoSaveCB}
                        : QList<QWidget*>{TabItem4->KSLeftLayout, TabItem4->KSBottomLayout,
                                          TabItem4->KSMoreBtn, TabItem4->KS_AutoSaveCB};
    RunReporter reporter = searchRunReporter();
    // Busy switches only the controls in runControls, so the other tabs stay usable while this tab
    // searches.
    reporter.busy = [this, runControls](bool on) { SetBusy(on, runControls); };
    SearchPagesRun run(ProgramRunControl(), source, writer, reporter);
    const SearchPagesRun::Result result = run.run(setup);
    // The flush runs whether the search failed or not, so rows already written still reach the
    // autosave files after an error.
    const QString saveError = FlushAutosaves();
    // A failed run with a failed save reports the run's error. A good run with a failed save
    // reports the save error.
    return result.error.isEmpty() ? saveError : result.error;
}
