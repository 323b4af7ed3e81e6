// Project files of the result tabs: save, load (several files, with progress and abort), and the
// tabs' Clear buttons.
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include "base/DesktopHelpers.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "grids/AutosaveWriter.h"
#include "grids/FileCommands.h"
#include "grids/GridExports.h"
#include "grids/ProjectFiles.h"
#include "platform/core/GridModel.h"
#include "platform/core/SaveFile.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

ResultGrid* TMainForm::KSFilePopupGrid() const
{
    return KSFilePopupOpener == TabItem3->FavsFileBtn ? FavsGrid : KSGrid;
}

void TMainForm::saveValues(ResultGrid* view, const QString& filetype)
{
    const GridModel& grid = *view->grid();
    if (IsEmptyForSave(grid, 1)) {
        ShowWarningMessage(kEmptyTableMessage);
        return;
    }
    const QString file =
        AskSaveFileName(SaveFilterFor(filetype), DefaultFileName + QLatin1Char('.') + filetype, filetype);
    if (file.isEmpty())
        return;
    QByteArray bytes;
    if (filetype == QLatin1String("csv") || filetype == QLatin1String("txt"))
        bytes = view == KGGrid ? KeywordGridCsv(grid) : ProductGridCsv(grid, view != DataGrid);
    else
        bytes = ProjectFileBytes(grid);
    const QString error = SaveFile::write(file, bytes);
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    RememberWorkingDir(file);
}

void TMainForm::BS_SaveValues(const QString& filetype)
{
    saveValues(DataGrid, filetype);
}

void TMainForm::KS_SaveValues(ResultGrid* aGrid, const QString& filetype)
{
    saveValues(aGrid, filetype);
}

void TMainForm::KG_SaveValues(const QString& filetype)
{
    saveValues(KGGrid, filetype);
}

void TMainForm::loadProjectFiles(ResultGrid* view)
{
    // Inside a running search the load keeps the run's pending stop and its Abort button.
    const bool nested = isRunning;
    const bool abortWasEnabled = AbortBtn->isEnabled();
    AbortBtn->setEnabled(true);
    if (!nested)
        myabort = 0;

    const ProjectTabRules rules = ProjectRulesFor(view->objectName());
    const QStringList files = AskOpenFileNames(rules.filter, true);
    ProjectLoadResult result;
    if (!files.isEmpty()) {
        RunReporter reporter;
        reporter.progressStart = [this](int maximum) {
            ProgressBar1->setRange(0, qMax(maximum, 1));
            ProgressBar1->setValue(0);
            ProgressBar1->show();
        };
        reporter.progress = [this](int value) { ProgressBar1->setValue(value); };
        reporter.progressEnd = [this] {
            ProgressBar1->hide();
            ProgressBar1->setValue(0);
        };
        reporter.status = [this](const QString& text) { StatusLabel2->setText(text); };
        reporter.processEvents = [] { QCoreApplication::processEvents(); };
        result =
            LoadProjectFiles(*view->grid(), *TempGrid->grid(), rules, files, reporter, ProgramRunControl());
        if (!result.extensionRejected && result.error.isEmpty()) {
            const QString error = WriteTabAutosave(view);
            if (!error.isEmpty())
                ShowWarningMessage(error);
        }
    }

    OpenDialogMultiSelect = false;
    AbortBtn->setEnabled(nested && abortWasEnabled);
    StatusLabel2->setText(QStringLiteral("Done"));
    if (!result.error.isEmpty())
        ShowErrorMessage(result.error);
}

void TMainForm::BS_LoadProjectFileMIClick()
{
    loadProjectFiles(DataGrid);
}

void TMainForm::KS_LoadProjectFileMIClick()
{
    // Favorites load into the open group (the favourites commands).
    if (KSFilePopupGrid() == FavsGrid)
        return;
    loadProjectFiles(KSGrid);
}

void TMainForm::MenuItem8Click()
{
    loadProjectFiles(KGGrid);
}

void TMainForm::clearTabGrid(ResultGrid* view, bool always, QLineEdit* searchEdit, QWidget* searchLayout,
                             const QCheckBox* autoSaveBox, const QString& autosaveFile)
{
    if (!always && !gridHoldsData(view))
        return;
    if (!ConfirmMessage(QStringLiteral("Clear all data?")))
        return;
    ClearFilters(view);
    SetGrid(view->objectName());
    searchEdit->clear();
    searchLayout->hide();
    // A write still waiting or in flight must not bring the deleted file back.
    autosaveWriter()->cancel(autosaveFile);
    if (autoSaveBox->isChecked() && QFile::exists(autosaveFile))
        QFile::remove(autosaveFile);
}

void TMainForm::KGGridClearBtnClick()
{
    clearTabGrid(KGGrid, false, TabItem1->KGInstantSearchEdit, TabItem1->KGSearchLayout,
                 TabItem1->KG_AutoSaveCB, KeywordGeneratorFile);
}

void TMainForm::BSClearGridBtnClick()
{
    clearTabGrid(DataGrid, false, TabItem2->InstantSearchEdit, TabItem2->SearchLayout,
                 TabItem2->BS_AutoSaveCB, BestSellersFile);
}

void TMainForm::KSClearBtnClick()
{
    clearTabGrid(KSGrid, true, TabItem4->KSInstantSearchEdit, TabItem4->KSSearchLayout,
                 TabItem4->KS_AutoSaveCB, KeywordSearchFile);
}

void TMainForm::FavsAutoSaveCB_SAVEDChange()
{
    // Bound to no control; it only opens the settings file.
    [[maybe_unused]] const Settings settings;
}

void TMainForm::bindFileCommands()
{
    connect(BS_SaveProjectFileMI, &QAction::triggered, this,
            [this] { BS_SaveValues(QStringLiteral("plbs")); });
    connect(BS_SaveCSVMI, &QAction::triggered, this, [this] { BS_SaveValues(QStringLiteral("csv")); });
    connect(BS_SaveTXTMI, &QAction::triggered, this, [this] { BS_SaveValues(QStringLiteral("txt")); });
    connect(BS_LoadProjectFileMI, &QAction::triggered, this, &TMainForm::BS_LoadProjectFileMIClick);
    connect(KS_SaveProjectFileMI, &QAction::triggered, this,
            [this] { KS_SaveValues(KSFilePopupGrid(), QStringLiteral("plpf")); });
    connect(KS_SaveCSVMI, &QAction::triggered, this,
            [this] { KS_SaveValues(KSFilePopupGrid(), QStringLiteral("csv")); });
    connect(KS_SaveTXTMI, &QAction::triggered, this,
            [this] { KS_SaveValues(KSFilePopupGrid(), QStringLiteral("txt")); });
    connect(KS_LoadProjectFileMI, &QAction::triggered, this, &TMainForm::KS_LoadProjectFileMIClick);
    connect(KG_SaveProjectFileMI, &QAction::triggered, this,
            [this] { KG_SaveValues(QStringLiteral("plkg")); });
    connect(KG_SaveCSVMI, &QAction::triggered, this, [this] { KG_SaveValues(QStringLiteral("csv")); });
    connect(KG_SaveTXTMI, &QAction::triggered, this, [this] { KG_SaveValues(QStringLiteral("txt")); });
    connect(MenuItem8, &QAction::triggered, this, &TMainForm::MenuItem8Click);
    connect(TabItem1->KGGridClearBtn, &QPushButton::clicked, this, &TMainForm::KGGridClearBtnClick);
    connect(TabItem2->BSClearGridBtn, &QPushButton::clicked, this, &TMainForm::BSClearGridBtnClick);
    connect(TabItem4->KSClearBtn, &QPushButton::clicked, this, &TMainForm::KSClearBtnClick);
    bindReports();
}
