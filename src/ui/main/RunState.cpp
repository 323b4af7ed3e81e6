#include "ui/main/RunState.h"

#include "base/DesktopHelpers.h"
#include "base/Globals.h"
#include "base/RunControl.h"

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
    static RunControl control(myabort, isRunning);
    return control;
}
