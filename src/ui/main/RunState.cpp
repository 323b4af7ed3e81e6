/*
 * Keeps the program's run flag and its row-loading and autosave switches. BeginRun refuses a start
 * while rows load or a run is going, and shows a warning. Otherwise it claims isRunning and clears
 * myabort until EndRun. The switches are plain file-level flags, read and set only through these
 * functions.
 */
#include "ui/main/RunState.h"

#include "base/desktop/RunControl.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"

namespace {
// Starts true. Nothing in this file sets it back once the close has cleared it.
bool g_autosaveWritesAllowed = true;
bool g_rowsLoading = false;
} // namespace

QString RunRefusedMessage()
{
    return QStringLiteral("Another extraction is still running. Wait until it ends, or stop it first.");
}

QString RowsLoadingMessage()
{
    return QStringLiteral("Rows are still loading into the tab. Wait until they are in.");
}

void SetRowsLoading(bool loading)
{
    g_rowsLoading = loading;
}

bool RowsLoading()
{
    return g_rowsLoading;
}

bool BeginRun()
{
    // Loading rows is checked first, so when both hold the user sees the loading warning.
    if (g_rowsLoading) {
        ShowWarningMessage(RowsLoadingMessage());
        return false;
    }
    if (isRunning) {
        ShowWarningMessage(RunRefusedMessage());
        return false;
    }
    isRunning = true;
    myabort = 0;
    return true;
}

void EndRun()
{
    isRunning = false;
}

bool AutosaveWritesAllowed()
{
    return g_autosaveWritesAllowed;
}

void SetAutosaveWritesAllowed(bool allowed)
{
    g_autosaveWritesAllowed = allowed;
}

RunControl& ProgramRunControl()
{
    // Made on the first call and shared by every later caller.
    static RunControl control(myabort, isRunning);
    return control;
}
