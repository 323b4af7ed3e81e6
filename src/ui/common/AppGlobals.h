#pragma once

#include <QString>

struct AppFolders;
struct FavoritePlaces;

// The state the windows own and share: the run flags and the program's folders. Windowless
// code never reads these; a window hands it what it needs.

// Run flags: myabort 1 = stop; isRunning while an engine runs.
extern int myabort;
extern bool isRunning;
extern bool isShiftDown;
extern bool doMessages;
extern bool doOrders;          // item pages give the orders (else the row's Orders cell)
extern bool useBrowserScraper; // fetches go through the login browser for the rest of the session
extern int defaultColWidth;    // the width "Reset column widths" gives a column the layout lacks

// Folders and files, set at start-up (every folder ends with "/").
extern QString TessaryDir;
extern QString DataDir;
extern QString CurDir;
extern QString DocumentsDir;
extern QString WorkingDir; // the folder the file dialogs open in; follows the user's last choice
extern QString SoftIniFile;
extern QString KeywordGeneratorFile;
extern QString BestSellersFile;
extern QString KeywordSearchFile;
extern QString ReportsHTMLFile;

// The favorites folder, the groups file and the open group; the favorites functions take it.
extern FavoritePlaces AppFavorites;

// Sets the folder and file globals (AppFavorites' folder and groups file too) from folders; WorkingDir starts
// at the Documents folder.
void SetFolderGlobals(const AppFolders& folders);
