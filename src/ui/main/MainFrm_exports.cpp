// HTML reports of the product grids: the Preview buttons and "Export to interactive HTML file".
#include "ui/main/MainFrm.h"

#include "base/DesktopHelpers.h"
#include "base/Globals.h"
#include "grids/FileCommands.h"
#include "grids/HtmlReport.h"
#include "platform/core/DialogProvider.h"
#include "platform/core/GridModel.h"
#include "platform/core/SaveFile.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

void TMainForm::previewGrid(ResultGrid* view)
{
    const GridModel& grid = *view->grid();
    if (IsEmptyForSave(grid, 1)) {
        ShowWarningMessage(kEmptyTableMessage);
        return;
    }
    const QString page = MyBuildHTMLData(grid, ReportCodeMemo->toPlainText());
    const QString error = SaveFile::write(ReportsHTMLFile, HtmlFileBytes(page));
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    // A file URL: blanks travel as %20, nothing reaches a shell.
    DialogProvider::instance().openUrl(QUrl::fromLocalFile(ReportsHTMLFile));
}

void TMainForm::KSPreviewBtnClick()
{
    previewGrid(KSGrid);
}

void TMainForm::exportHtml(ResultGrid* view, int emptyCol, const QString& proposedName)
{
    const GridModel& grid = *view->grid();
    if (IsEmptyForSave(grid, emptyCol)) {
        ShowWarningMessage(kEmptyTableMessage);
        return;
    }
    const QString templ = ReportCodeMemo->toPlainText();
    const QString page = view == DataGrid ? BuildHTMLData(grid, templ) : MyBuildHTMLData(grid, templ);
    const QString file = AskSaveFileName(kHtmlFilter, proposedName, QStringLiteral("html"));
    if (file.isEmpty())
        return;
    const QString error = SaveFile::write(file, HtmlFileBytes(page));
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    RememberWorkingDir(file);
}

void TMainForm::BS_HTMLFileMIClick()
{
    exportHtml(DataGrid, 1, QStringLiteral("bestsellers-report.html"));
}

void TMainForm::KS_HTMLFileMIClick()
{
    exportHtml(KSFilePopupGrid(), 2, QStringLiteral("search-report.html"));
}

void TMainForm::bindReports()
{
    ReportCodeMemo->setPlainText(ReportTemplate());
    connect(KSPreviewBtn, &QPushButton::clicked, this, &TMainForm::KSPreviewBtnClick);
    connect(BS_HTMLFileMI, &QAction::triggered, this, &TMainForm::BS_HTMLFileMIClick);
    connect(KS_HTMLFileMI, &QAction::triggered, this, &TMainForm::KS_HTMLFileMIClick);
}
