// Start-up: FormCreate's steps in their order, and FormShow.
#include "ui/main/MainFrm.h"

#include "base/settings/AutosaveRecovery.h"
#include "base/settings/DefaultTables.h"
#include "base/settings/Folders.h"
#include "base/settings/Settings.h"
#include "base/settings/StartupSettings.h"
#include "grids/FavoriteGroups.h"
#include "maker/RemoteData.h"
#include "maker/VersionCheck.h"
#include "platform/core/GridTextFile.h"
#include "platform/gui/BusyIndicator.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/main/RunState.h"
#include "ui/messages/TessaryMessagesFrm.h"
#include "ui/shell/SplashFrm.h"
#include "ui/shell/VersionDownloadFrm.h"
#include "ui/shell/WelcomeTab.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

// Start-up steps run in a fixed order. The only early exit is a failed ReadRemoteData. It returns
// false before m_created is set, so FormDestroy then skips FreeDefaultTables.
bool TMainForm::FormCreate()
{
    SetRunGlobalsAtStart();
    ShowSplash();
    SetWindowBasics();
    PrepareFolderGlobals();
    if (!ReadRemoteData())
        return false;
    ResetStatusAndSearchBars();
    ApplyStartupSettings();
    FillTables();
    PrepareWelcomeTab();
    BuildEmptyGrids();
    ReloadAutosaves();
    LoadCategoryTree();
    LoadGroups();
    ClearSelectionGlobals();
    // m_created is set last, after every step has run.
    m_created = true;
    return true;
}

// Resets the run flags for a fresh start and allows autosave writes again; finishClose is what
// turns them off at close.
void TMainForm::SetRunGlobalsAtStart()
{
    doMessages = true;
    isRunning = false;
    isShiftDown = false;
    myabort = 0;
    SetAutosaveWritesAllowed(true);
}

void TMainForm::ShowSplash()
{
    // The splash form is created only when none exists yet; an existing one is reused.
    if (!SplashForm)
        SplashForm = new TSplashForm;
    SplashForm->VersionLabel->setText(QStringLiteral("Version: ") + SOFTVERSION);
    SplashForm->show();
}

void TMainForm::SetWindowBasics()
{
    setMinimumSize(800, 630);
    setWindowTitle(QStringLiteral("Pelorin - v") + SOFTVERSION);
    SoftwareUpdatesMI->setText(QStringLiteral("Download and Version Info"));
}

void TMainForm::PrepareFolderGlobals()
{
    AppFolders folders;
    // Errors from preparing the folders are held as start-up warnings instead of being shown under
    // the splash.
    const OldDataCopy copied = PrepareFolders(&folders);
    SetFolderGlobals(folders);
    for (const QString& error : copied.errors)
        m_startupWarnings << error;
    // The outside hosts may be set in the settings file (the maker's server among them).
    ShowSettingsProblem(LoadHostsFromSettings(SoftIniFile));
}

// Before FormShow the problem is added to the held list only when Settings::recordWarning returns
// true. After FormShow sets m_startupWarningsShown, the problem is shown in a box at once.
void TMainForm::ShowSettingsProblem(const QString& problem)
{
    // Under the splash a box would hide behind it: the problem waits with the other start-up ones.
    if (m_startupWarningsShown)
        ShowSettingsWarning(problem);
    else if (Settings::recordWarning(problem))
        m_startupWarnings << problem;
}

bool TMainForm::ReadRemoteData()
{
    // The splash is hidden before the message box, so the box that ends the program is not covered
    // by it.
    if (ReadRemoteSoftwareData() == RemoteDataResult::StopProgram) {
        if (SplashForm)
            SplashForm->hide();
        ShowInfoMessage(serverNotRespondingText());
        return false;
    }
    defaultColWidth = 80;
    ReadAppDataValues();
    return true;
}

void TMainForm::ResetStatusAndSearchBars()
{
    EndProgress();
    StatusLabel1->clear();
    StatusLabel2->clear();
    StatusLabel3->clear();
    // All four search-in-results bars start hidden.
    for (QWidget* bar : {TabItem2->SearchLayout, TabItem1->KGSearchLayout, TabItem3->FavsSearchLayout,
                         TabItem4->KSSearchLayout})
        bar->hide();
    ReportCodeMemo->hide();
    // No control opens the maintainer's category download.
    CatsMemo->hide();
    DownloadCategoriesBtn->hide();
}

void TMainForm::FillTables()
{
    FillDefaultTables();
}

void TMainForm::PrepareWelcomeTab()
{
    WelcomeTab->LoadWelcomeContent(appData);
}

// "all" makes SetGrid rebuild every result grid empty; finishClose calls this again at shut-down.
void TMainForm::BuildEmptyGrids()
{
    SetGrid(QStringLiteral("all"));
}

// Reloads the favorite groups into an empty groups table. An incomplete load keeps the rows it
// read and adds a warning. A damaged file resets the table to empty. In that case the warning also
// names where the file was moved, when r.movedTo is set.
void TMainForm::LoadGroups()
{
    SetGroupsGrid();
    const AutosaveReload r =
        ReloadAutosaveFile(true, AppFavorites.GroupsFile, [this](const QString& file, bool* incomplete) {
            return GridTextFile::loadFromFile(*TabItem3->GroupsGrid->grid(), file, incomplete);
        });
    if (r.result == AutosaveReload::Result::Incomplete)
        m_startupWarnings << IncompleteFileMessage(QStringLiteral("favorite groups file"),
                                                   AppFavorites.GroupsFile, r);
    if (r.result != AutosaveReload::Result::Damaged)
        return;
    // A groups file that does not load is kept aside, so that saving a group later cannot write
    // over it; the groups table starts empty.
    SetGroupsGrid();
    QString text = QStringLiteral("The favorite groups file %1 could not be loaded (%2).")
                       .arg(QDir::toNativeSeparators(AppFavorites.GroupsFile), r.error);
    if (!r.movedTo.isEmpty())
        text += QStringLiteral(" It was kept as %1.").arg(QDir::toNativeSeparators(r.movedTo));
    m_startupWarnings << text;
}

void TMainForm::ClearSelectionGlobals()
{
    AppFavorites.SelectedGroupData.clear();
    doOrders = true;
    useBrowserScraper = false;
}

// Returns false when the program must end: when an update is required, or when the version check
// reports EndProgram.
bool TMainForm::FormShow()
{
    if (SplashForm) {
        SplashForm->close();
        SplashForm->deleteLater();
        SplashForm = nullptr;
    }
    // Start-up problems wait until the splash is gone, so no box hides behind it; those of the
    // autosave reloads still going are shown when they end.
    m_startupWarningsShown = true;
    // std::exchange empties the held list while taking it, so these warnings are shown once.
    // Problems that come up later skip the list and are shown straight away.
    const QStringList warnings = std::exchange(m_startupWarnings, {});
    if (!warnings.isEmpty())
        ShowWarningMessage(warnings.join(QStringLiteral("\n\n")));

    // The callback opens the download dialog when it exists and reports whether the program must
    // end. With no dialog it returns false, and the program goes on.
    const VersionCheckResult version = CheckVersion([] {
        if (!VersionDownloadForm)
            return false;
        VersionDownloadForm->exec();
        return VersionDownloadForm->programMustEnd();
    });
    if (version == VersionCheckResult::UpdateRequired) {
        ShowInfoMessage(requiredUpdateMessage());
        ShowWebpage(versionPageUrl());
        return false;
    }
    if (version == VersionCheckResult::EndProgram)
        return false;

    if (doMessages && TessaryMessagesForm)
        TessaryMessagesForm->StartUnreadCheck();
    return true;
}

void TMainForm::HelpVideosMIClick()
{
    ShowWebpage(HelpURL);
}

void TMainForm::SoftwareUpdatesMIClick()
{
    ShowWebpage(versionPageUrl());
}

void TMainForm::FormDestroy()
{
    // The m_created check means a start that never completed, or a second call, does not free the
    // default tables.
    if (!m_created)
        return;
    m_created = false;
    FreeDefaultTables();
}
