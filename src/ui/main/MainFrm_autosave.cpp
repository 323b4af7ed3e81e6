// The tabs' autosave files: reloaded at start-up, written by the runs and at close.
#include "ui/main/MainFrm.h"

#include "base/AutosaveRecovery.h"
#include "base/DesktopHelpers.h"
#include "grids/AutosaveWriter.h"
#include "grids/GridServices.h"
#include "platform/core/WaitUnit.h"
#include "ui/main/RunState.h"

#include <QCheckBox>
#include <QDir>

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
        if (tab.grid != grid || !tab.box->isChecked() || !AutosaveWritesAllowed())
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

AutosaveWriter* TMainForm::autosaveWriter()
{
    // Two of the program's seconds between writes of one file (tests shorten the second).
    if (!m_autosaveWriter)
        m_autosaveWriter = new AutosaveWriter(2 * WaitUnit::secondMs(), this);
    return m_autosaveWriter;
}

void TMainForm::ReloadAutosaves()
{
    const QList<AutosaveTab> tabs = autosaveTabs();
    for (const AutosaveTab& tab : tabs) {
        const AutosaveReload r =
            ReloadAutosaveFile(tab.box->isChecked(), tab.file, [&tab](const QString& file, bool* incomplete) {
                return ::LoadAutoSaveData(*tab.grid->grid(), file, incomplete);
            });
        if (r.result == AutosaveReload::Result::Incomplete)
            m_startupWarnings << IncompleteFileMessage(QStringLiteral("autosave file"), tab.file, r);
        if (r.result != AutosaveReload::Result::Damaged)
            continue;
        // What a failed load left in the grid is no part of the user's data.
        rebuildGridEmpty(tab.grid);
        // Unticking stores the switch, so the next start does not try again.
        tab.box->setChecked(false);
        m_startupWarnings << DamagedAutosaveMessage(tab.file, r);
    }
}

bool TMainForm::writeAutosavesAtClose()
{
    autosaveWriter()->flush(AutosaveWriter::Wait::Blocking);
    const QList<AutosaveTab> tabs = autosaveTabs();
    for (const AutosaveTab& tab : tabs) {
        if (!tab.box->isChecked())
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
