#pragma once

#include <QString>

// The state the windows own and share: the run flags and the open favourites group. Windowless
// code never reads these; a window hands it what it needs.

// Run flags: myabort 1 = stop; isRunning while an engine runs.
extern int myabort;
extern bool isRunning;
extern bool isShiftDown;
extern bool doMessages;
