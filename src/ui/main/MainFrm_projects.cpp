// Project files of the result tabs: save, load (several files, with progress and abort), and the
// clearing of a tab's grid.
#include "ui/common/AppGlobals.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"
#include "ui/main/TabLoads.h"

#include "base/settings/AutosaveRecovery.h"
#include "base/settings/Settings.h"
#include "base/text/TextHelpers.h"
#include "grids/AutosaveWriter.h"
#include "grids/FileCommands.h"
#include "grids/GridExports.h"
#include "grids/ProjectFiles.h"
#include "platform/core/GridModel.h"
#include "platform/core/SaveFile.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/FileExtensionChecks.h"
#include "ui/main/IdColumns.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <atomic>
#include <memory>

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

void TMainForm::KS_SaveValues(ResultGrid* aGrid, const QString& filetype)
{
    saveValues(aGrid, filetype);
}

// One project load of several files: each is read on a worker thread while the window goes on,
// then its rows go into the tab in one step.
struct TMainForm::ProjectLoad {
    ResultGrid* view = nullptr;
    ProjectTabRules rules;
    QStringList files;
    int next = 0;
    bool nested = false; // started inside a run: its stop and Abort button are kept
    bool abortWasEnabled = false;
    ProjectLoadResult result;
    GridModel rows;
    bool incomplete = false; // the file last read held fewer rows than it says
    std::atomic<bool> stop = false;
    QMetaObject::Connection abortClicks;
    // The progress the worker reports, shown once per turn of the event loop.
    std::atomic<int> progress = 0;
    std::atomic<bool> progressPosted = false;
};

bool TMainForm::tabLoading(const ResultGrid* grid) const
{
    return m_tabLoads && grid && m_tabLoads->loading(grid->grid());
}

bool TMainForm::anyTabLoading() const
{
    return m_tabLoads && m_tabLoads->any();
}

TabLoads* TMainForm::tabLoads()
{
    if (!m_tabLoads)
        m_tabLoads = new TabLoads(this);
    return m_tabLoads;
}

bool TMainForm::refuseWhileLoading(const ResultGrid* grid)
{
    if (!tabLoading(grid))
        return false;
    ShowWarningMessage(RowsLoadingMessage());
    return true;
}

void TMainForm::loadProjectFiles(ResultGrid* view)
{
    if (refuseWhileLoading(view))
        return;
    auto load = std::make_shared<ProjectLoad>();
    load->view = view;
    // Inside a running search the load keeps the run's pending stop and its Abort button.
    load->nested = isRunning;
    load->abortWasEnabled = AbortBtn->isEnabled();
    if (!load->nested)
        myabort = 0;
    SetBusy(true, {}, -1, false); // the Abort button alone

    load->rules = ProjectRulesFor(view->objectName());
    load->rules.tabColumns = view->grid()->columnCount();
    load->files = AskOpenFileNames(load->rules.filter, true);
    if (load->files.isEmpty()) {
        endProjectLoad(*load);
        return;
    }
    tabLoads()->hold(view->grid());
    std::weak_ptr<ProjectLoad> weak = load;
    load->abortClicks = connect(AbortBtn, &QToolButton::clicked, this, [weak] {
        if (const auto l = weak.lock())
            l->stop = true;
    });
    loadNextProjectFile(load);
}

void TMainForm::loadNextProjectFile(const std::shared_ptr<ProjectLoad>& load)
{
    if (load->next == load->files.size()) {
        const QString error = WriteTabAutosave(load->view);
        if (!error.isEmpty())
            ShowWarningMessage(error);
        endProjectLoad(*load);
        return;
    }
    const QString file = load->files.at(load->next++);
    if (!CheckFileExtention(file, load->rules.extension)) {
        load->result.extensionRejected = true;
        endProjectLoad(*load);
        return;
    }
    // A stop asked for before this file copies none of its rows.
    load->stop = load->stop || myabort == 1;

    // The worker's progress reaches the window through queued calls.
    // The worker holds no share of the load: the window's done step outlives it.
    ProjectLoad* l = load.get();
    RunReporter reporter;
    reporter.progressStart = [this](int maximum) {
        QMetaObject::invokeMethod(this, [this, maximum] { StartProgress(qMax(maximum, 1)); });
    };
    reporter.progress = [this, l](int value) {
        l->progress = value;
        if (l->progressPosted.exchange(true))
            return;
        QMetaObject::invokeMethod(this, [this, l] {
            l->progressPosted = false;
            SetProgress(l->progress);
            if (myabort == 1)
                l->stop = true;
        });
    };
    reporter.status = [this](const QString& text) {
        QMetaObject::invokeMethod(this, [this, text] { StatusLabel2->setText(text); });
    };
    tabLoads()->start(
        load->view->grid(),
        [l, file, reporter] {
            l->result.error = ReadProjectFileRows(
                l->rows, file, l->rules, reporter, [l] { return l->stop.load(); }, &l->incomplete);
        },
        [this, load, file] {
            if (!load->result.error.isEmpty()) {
                endProjectLoad(*load);
                return;
            }
            AppendProjectRows(*load->view->grid(), load->rows);
            load->rows.clear();
            fitIdColumns(load->view);
            EndProgress();
            SetProgress(0);
            RememberWorkingDir(file);
            ++load->result.filesLoaded;
            if (load->incomplete)
                load->result.incompleteFiles << file;
            loadNextProjectFile(load);
        });
}

void TMainForm::endProjectLoad(const ProjectLoad& load)
{
    disconnect(load.abortClicks);
    OpenDialogMultiSelect = false;
    // A run that the load went on inside keeps its Abort button.
    if (!(load.nested && isRunning && load.abortWasEnabled))
        SetBusy(false, {}, -1, false);
    StatusLabel2->setText(QStringLiteral("Done"));
    if (!load.result.error.isEmpty())
        ShowErrorMessage(load.result.error);
    QStringList incomplete;
    for (const QString& file : load.result.incompleteFiles)
        incomplete << IncompleteLoadMessage(QStringLiteral("project file"), file);
    if (!incomplete.isEmpty())
        ShowWarningMessage(incomplete.join(QLatin1Char('\n')));
    if (!load.files.isEmpty())
        tabLoads()->release(load.view->grid());
}

void TMainForm::KS_LoadProjectFileMIClick()
{
    // Favorites load into the open group.
    if (KSFilePopupGrid() == FavsGrid) {
        TabItem3->FavoritesLoadProjectFile();
        return;
    }
    loadProjectFiles(KSGrid);
}

void TMainForm::clearTabGrid(ResultGrid* view, bool always, QLineEdit* searchEdit, QWidget* searchLayout,
                             const QCheckBox* autoSaveBox, const QString& autosaveFile)
{
    if (refuseWhileLoading(view))
        return;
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
