#pragma once

#include "base/settings/Globals.h"

#include <QString>
#include <QStringList>

// The program's folders and data files. Every folder value ends with "/".

extern const QString SysDirSeparator; // "/": Qt paths use it on every platform
extern const QString SoftwareName;    // "pelorin2": base name of the settings file and the bundle
extern const QString AppFolderName;   // "Pelorin 2": the data folder's name
extern const QString DefaultFileName; // "untitled": proposed name in the grids' save dialogs
extern QString SysHomePath;           // the home folder, no trailing "/"

// The folder that holds the program, from the folder of its executable: inside a macOS bundle
// the folder holding "pelorin2.app" (empty for a bundle of another name); anywhere below
// /private/var/ (a translocated bundle) "/Applications/".
QString ProgramFolder(const QString& executableDir);

// Sets SysHomePath, DocumentsDir, TessaryDir, DataDir, FavsDir, the data file names and
// WorkingDir (= DocumentsDir). An empty home or Documents folder falls back to CurDir.
void SetFolderGlobals(const QString& homePath, const QString& documentsPath);

// Creates TessaryDir, DataDir and FavsDir when missing, one level at a time. False when one of
// them is missing afterwards; later writes into it then fail where they happen.
bool CreateDataFolders();

// What the carry-over from the old home folder "Pelorin2" did.
struct OldDataCopy {
    QStringList copied; // target paths
    QStringList errors; // one text per file that could not be copied
};

// Copies the data of an older installation ("~/Pelorin2/") into DataDir and FavsDir. Only files
// missing in the new folders are copied; a file already there is never replaced.
OldDataCopy CopyOldDataFiles();

// Start-up's folder work in one call: CurDir from the running executable, the folder globals from
// the home and Documents folders, the folders created and the old data carried over.
OldDataCopy PrepareFolders();

// Opens DataDir in the desktop's file browser ("Open data folder").
void OpenDataFolder();
