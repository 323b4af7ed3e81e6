/*
 * Defines the run flags, folder and file paths and favourites places shared by the windows, with
 * their start-up values. SetFolderGlobals copies a whole AppFolders record into them in one call.
 */
#include "ui/common/AppGlobals.h"

#include "base/settings/Folders.h"
#include "grids/FavoriteGroups.h"

// 0 means no stop has been asked for; AbortBtnClick sets it to 1.
int myabort = 0;
bool isRunning = false;
bool isShiftDown = false;
bool doMessages = true;
bool doOrders = true;
bool useBrowserScraper = false;
int defaultColWidth = 80;

QString TessaryDir;
QString DataDir;
QString CurDir;
QString DocumentsDir;
QString WorkingDir;
QString SoftIniFile;
QString KeywordGeneratorFile;
QString BestSellersFile;
QString KeywordSearchFile;
QString ReportsHTMLFile;
FavoritePlaces AppFavorites;

void SetFolderGlobals(const AppFolders& folders)
{
    CurDir = folders.curDir;
    DocumentsDir = folders.documentsDir;
    TessaryDir = folders.tessaryDir;
    DataDir = folders.dataDir;
    AppFavorites.FavsDir = folders.favsDir;
    AppFavorites.OldFavsDir = folders.oldFavsDir;
    SoftIniFile = folders.settingsFile;
    ReportsHTMLFile = folders.reportsHtmlFile;
    KeywordGeneratorFile = folders.keywordGeneratorFile;
    BestSellersFile = folders.bestSellersFile;
    KeywordSearchFile = folders.keywordSearchFile;
    AppFavorites.GroupsFile = folders.groupsFile;
    // AppFolders has no working folder, so WorkingDir starts at the Documents folder;
    // RememberWorkingDir moves it later.
    WorkingDir = DocumentsDir;
}
