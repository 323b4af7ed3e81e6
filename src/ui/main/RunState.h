#pragma once

#include <QString>

#include "base/desktop/RunControl.h"

// The program runs one extraction at a time. Every run starts with BeginRun and ends with EndRun
// (or holds a RunGuard), so a second start while one is going is refused instead of running inside
// the first run's waits and sharing its abort flag and browser.

// The warning shown when a run is refused.
QString RunRefusedMessage();

// While rows load into a result tab, runs are refused (they would write beside rows still on their
// way) with this warning, and so are the commands that change that tab's rows.
QString RowsLoadingMessage();
void SetRowsLoading(bool loading);
bool RowsLoading();

// Starts a run: while another runs, or rows are loading, shows the warning and returns false. Otherwise sets
// isRunning, clears the abort flag and returns true.
bool BeginRun();
// Ends the run started by BeginRun.
void EndRun();

// Autosave writes are allowed until the main window's close has written the autosave files; after
// that, nothing may write them again (the close's copy is the one the next start reloads).
bool AutosaveWritesAllowed();
void SetAutosaveWritesAllowed(bool allowed);

// The run control bound to the program's flags (myabort, isRunning), which every run of the main
// window is handed.
RunControl& ProgramRunControl();
