#pragma once

#include <QStringList>

// The program's windows: created once at start-up, the main window first, and kept until the end.

enum class StartResult {
    Running, // the main window is shown; run the event loop
    Ended    // start-up ended the program (no maker's server, a required update)
};

// Creates the main window and runs its start-up; then, unless the start-up ended the program, the
// other windows in their fixed order; shows the main window and runs its show steps.
StartResult StartProgram();

// Deletes every window StartProgram created and clears their globals.
void DestroyAppWindows();

// The object names of the windows created, in creation order.
QStringList CreatedWindowNames();
