#pragma once

#include <QString>

// The state the windows own and share: the run flags and the open favourites group. Windowless
// code never reads these; a window hands it what it needs.

// Run flags: myabort 1 = stop; isRunning while an engine runs.
extern int myabort;
extern bool isRunning;
extern bool isShiftDown;
extern bool doMessages;
extern bool doOrders;          // item pages give the orders (else the row's Orders cell)
extern bool useBrowserScraper; // fetches go through the login browser for the rest of the session
extern int defaultColWidth;    // the width "Reset column widths" gives a column the layout lacks
