// HTML reports of the product grids: the Preview buttons and "Export to interactive HTML file".
#include "ui/main/MainFrm.h"

#include "grids/FileCommands.h"
#include "grids/HtmlReport.h"
#include "platform/core/GridModel.h"
#include "platform/core/SaveFile.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FileDialogs.h"

#include <QAction>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// A report is being written: the window keeps taking clicks meanwhile; a second one is not started.
bool writingReport = false;

// Writes the report of the rows to file off the window thread; the window keeps painting.
QString saveReport(const QString& file, const GridSnapshot& rows, const QString& reportTemplate,
                   HtmlReportLayout layout)
{
    writingReport = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = SaveFile::writeInBackground(
        file, [&](QIODevice& device) { return WriteHtmlReport(device, rows, reportTemplate, layout); });
    QGuiApplication::restoreOverrideCursor();
    writingReport = false;
    return error;
}
} // namespace

void TMainForm::previewGrid(ResultGrid* view)
{
    if (writingReport)
        return;
    const GridModel& grid = *view->grid();
    if (IsEmptyForSave(grid, 1)) {
        ShowWarningMessage(kEmptyTableMessage);
        return;
    }
    const QString error = saveReport(ReportsHTMLFile, grid.snapshot(false), ReportCodeMemo->toPlainText(),
                                     HtmlReportLayout::Preview);
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    ShellOpen(ReportsHTMLFile);
}

void TMainForm::exportHtml(ResultGrid* view, int emptyCol, const QString& proposedName)
{
    if (writingReport)
        return;
    const GridModel& grid = *view->grid();
    if (IsEmptyForSave(grid, emptyCol)) {
        ShowWarningMessage(kEmptyTableMessage);
        return;
    }
    // The rows as they are now: the page is what the grid showed when the command was given.
    const GridSnapshot rows = grid.snapshot(false);
    const QString templ = ReportCodeMemo->toPlainText();
    const QString file = AskSaveFileName(kHtmlFilter, proposedName, QStringLiteral("html"));
    if (file.isEmpty())
        return;
    const QString error = saveReport(
        file, rows, templ, view == DataGrid ? HtmlReportLayout::BestSellers : HtmlReportLayout::Preview);
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    RememberWorkingDir(file);
}

void TMainForm::KS_HTMLFileMIClick()
{
    exportHtml(KSFilePopupGrid(), 2, QStringLiteral("search-report.html"));
}

void TMainForm::fillReportTemplate()
{
    ReportCodeMemo->setPlainText(ReportTemplate());
}
