// The tabs' autosave files: reloaded at start-up, written by the runs and at close.
#include "ui/main/MainFrm.h"

#include "base/settings/AutosaveRecovery.h"
#include "grids/AutosaveWriter.h"
#include "grids/GridServices.h"
#include "platform/core/GridModel.h"
#include "platform/core/WaitUnit.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/main/RunState.h"
#include "ui/main/TabLoads.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include <memory>

QList<TMainForm::AutosaveTab> TMainForm::autosaveTabs() const
{
    return {{TabItem1->KG_AutoSaveCB, KGGrid, KeywordGeneratorFile},
            {TabItem2->BS_AutoSaveCB, DataGrid, BestSellersFile},
            {TabItem4->KS_AutoSaveCB, KSGrid, KeywordSearchFile}};
}

QString TMainForm::WriteTabAutosave(ResultGrid* grid)
{
    const QList<AutosaveTab> tabs = autosaveTabs();
    for (const AutosaveTab& tab : tabs) {
        // A tab still reloading its file would write it without its rows.
        if (tab.grid != grid || !tab.box->isChecked() || !AutosaveWritesAllowed() || reloadingAutosave(tab))
            continue;
        // A run writes in the background at most once per interval; a single command at once.
        const QString error = autosaveWriter()->request(*tab.grid->grid(), tab.file);
        return isRunning || !error.isEmpty() ? error : autosaveWriter()->flush();
    }
    return {};
}

QString TMainForm::FlushAutosaves()
{
    return autosaveWriter()->flush();
}

bool TMainForm::reloadingAutosave(const AutosaveTab& tab) const
{
    return m_tabLoads && m_tabLoads->loading(tab.box);
}

AutosaveWriter* TMainForm::autosaveWriter()
{
    // Two of the program's seconds between writes of one file (tests shorten the second).
    if (!m_autosaveWriter)
        m_autosaveWriter = new AutosaveWriter(2 * WaitUnit::secondMs(), this);
    return m_autosaveWriter;
}

void TMainForm::ReloadAutosaves()
{
    // Each file is read on a worker thread, so the window opens at once; the tab takes its rows
    // when they are in and refuses edits until then.
    const QList<AutosaveTab> tabs = autosaveTabs();
    for (const AutosaveTab& tab : tabs) {
        if (!tab.box->isChecked() || !QFileInfo(tab.file).isFile())
            continue;
        auto rows = std::make_shared<GridModel>();
        LoadGridShape(*tab.grid->grid(), *rows);
        auto reload = std::make_shared<AutosaveReload>();
        ++m_autosaveReloads;
        // The switch is held too: it tells this reload from a project load of the same tab.
        tabLoads()->hold(tab.box);
        tabLoads()->hold(tab.grid->grid());
        // The reading starts once the event loop runs: the window's opening keeps the machine.
        QTimer::singleShot(0, this, [this, tab, rows, reload] {
            tabLoads()->start(
                tab.grid->grid(),
                [rows = rows.get(), reload = reload.get(), file = tab.file] {
                    *reload = ReloadAutosaveFile(true, file, [rows](const QString& f, bool* incomplete) {
                        return ::LoadAutoSaveData(*rows, f, incomplete);
                    });
                },
                [this, tab, rows, reload] {
                    autosaveReloaded(tab, *reload, *rows);
                    tabLoads()->release(tab.box);
                });
            tabLoads()->release(tab.grid->grid());
        });
    }
    if (m_autosaveReloads > 0) {
        StatusLabel2->setText(QStringLiteral("Loading the autosaved rows"));
        StartProgress(0); // no maximum: the bar runs as a busy animation
    }
}

void TMainForm::autosaveReloaded(const AutosaveTab& tab, const AutosaveReload& r, GridModel& rows)
{
    if (r.result == AutosaveReload::Result::Loaded || r.result == AutosaveReload::Result::Incomplete)
        TakeLoadedGrid(*tab.grid->grid(), rows);
    if (r.result == AutosaveReload::Result::Incomplete)
        m_autosaveWarnings << IncompleteFileMessage(QStringLiteral("autosave file"), tab.file, r);
    if (r.result == AutosaveReload::Result::Damaged) {
        // What a failed load left in the grid is no part of the user's data.
        rebuildGridEmpty(tab.grid);
        // Unticking stores the switch, so the next start does not try again.
        tab.box->setChecked(false);
        m_autosaveWarnings << DamagedAutosaveMessage(tab.file, r);
    }
    if (--m_autosaveReloads > 0)
        return;
    EndProgress();
    SetProgress(0, 1);
    StatusLabel2->clear();
    // Before the window's first show the warnings join the other start-up problems.
    const QStringList warnings = std::exchange(m_autosaveWarnings, {});
    if (!m_startupWarningsShown)
        m_startupWarnings << warnings;
    else if (!warnings.isEmpty())
        ShowWarningMessage(warnings.join(QStringLiteral("\n\n")));
}

bool TMainForm::writeAutosavesAtClose()
{
    autosaveWriter()->flush(AutosaveWriter::Wait::Blocking);
    const QList<AutosaveTab> tabs = autosaveTabs();
    for (const AutosaveTab& tab : tabs) {
        if (!tab.box->isChecked() || reloadingAutosave(tab))
            continue;
        const QString error = saveGridToFile(tab.grid, tab.file);
        if (error.isEmpty())
            continue;
        // A lost autosave loses the tab's rows: the user decides whether to close anyway.
        const QString question = QStringLiteral("The autosave file %1 could not be written: %2\n\n"
                                                "Close anyway? The rows of this tab will be lost.")
                                     .arg(QDir::toNativeSeparators(tab.file), error);
        if (!ConfirmMessage(question))
            return false;
    }
    return true;
}
