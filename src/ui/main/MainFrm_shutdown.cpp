// Shut-down: the save question, a run stopped before the close, the autosave files, the settings.
#include "ui/main/MainFrm.h"

#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/main/RunState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>

namespace {
const char* const kSaveQuestion =
    "Do you want to save your data? Click \"YES\" and use the Save button to save "
    "the data, or click \"NO\" to close the software.";
}

void TMainForm::CloseBtnClick()
{
    close();
}

bool TMainForm::anyResultGridHoldsData() const
{
    return gridHoldsData(KGGrid) || gridHoldsData(DataGrid) || gridHoldsData(KSGrid);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (m_closedForGood) {
        event->accept();
        return;
    }
    if (!m_closeConfirmed) {
        if (anyResultGridHoldsData() && ConfirmMessage(QString::fromUtf8(kSaveQuestion))) {
            event->ignore(); // Yes: the window stays open so the user can save
            return;
        }
        m_closeConfirmed = true;
    }
    if (isRunning || anyTabLoading()) {
        // Stop the run as the abort button does; the close goes on once the run has unwound (its
        // own loop is below this handler on the stack, so it cannot end while we wait here) and
        // the rows still loading into a tab are in, so that the autosave files get them.
        event->ignore();
        if (!m_closePending) {
            m_closePending = true;
            centralWidget()->setEnabled(false); // no new run while the close waits
            if (isRunning)
                AbortBtnClick();
            m_closeWaitTimer.start();
        }
        return;
    }
    // Input queued while the autosave files are written reaches the controls only once they are
    // off: nothing may start after those files are written.
    centralWidget()->setEnabled(false);
    if (!finishClose()) {
        event->ignore();
        m_closeConfirmed = false;
        centralWidget()->setEnabled(true);
        return;
    }
    m_closedForGood = true;
    event->accept();
    Q_EMIT closedForGood();
}

void TMainForm::waitForRunThenClose()
{
    if (isRunning || anyTabLoading())
        return;
    m_closeWaitTimer.stop();
    m_closePending = false;
    close();
}

bool TMainForm::finishClose()
{
    if (!writeAutosavesAtClose())
        return false;
    // No run may write an autosave file after this: the copy just written is the one the next
    // start reloads.
    SetAutosaveWritesAllowed(false);
    BuildEmptyGrids();
    QCoreApplication::processEvents();
    SaveWorkingDir();
    disconnectHttpClients();
    return true;
}
