#include "ui/common/AppGlobals.h"

int myabort = 0;
bool isRunning = false;
bool isShiftDown = false;
bool doMessages = true;
bool doOrders = true;
bool useBrowserScraper = false;
int defaultColWidth = 80;
