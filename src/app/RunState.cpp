/*
 * Allows one run at a time through the global isRunning flag; a refused start warns the user. Also
 * holds the switch that allows or blocks autosave writes.
 */
#include "app/RunState.h"

#include "app/DesktopHelpers.h"
#include "app/Globals.h"

namespace {
bool g_autosaveWritesAllowed = true;
}

QString RunRefusedMessage()
{
    return QStringLiteral("Another extraction is still running. Wait until it ends, or stop it first.");
}

bool BeginRun()
{
    if (isRunning) {
        ShowWarningMessage(RunRefusedMessage());
        return false;
    }
    isRunning = true;
    // Clears any stop request left from an earlier run, so the new run does not end at once.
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
