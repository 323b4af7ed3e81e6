#pragma once

#include <QString>
#include <QStringList>

// The program's folders and data files. Every folder value ends with "/".

extern const QString SysDirSeparator; // "/": Qt paths use it on every platform
extern const QString SoftwareName;    // "pelorin2": base name of the settings file and the bundle
extern const QString AppFolderName;   // "Pelorin 2": the data folder's name
extern const QString DefaultFileName; // "untitled": proposed name in the grids' save dialogs

// The folder that holds the program, from the folder of its executable: inside a macOS bundle
// the folder holding "pelorin2.app" (empty for a bundle of another name); anywhere below
// /private/var/ (a translocated bundle) "/Applications/".
QString ProgramFolder(const QString& executableDir);

// Where the program keeps its data, worked out once at start-up; the window keeps it and hands
// windowless code the paths it needs.
struct AppFolders {
    QString curDir;       // the program's folder
    QString homePath;     // the home folder, no trailing "/"
    QString documentsDir; // the first working folder
    QString tessaryDir;
    QString dataDir;
    QString favsDir;
    QString oldFavsDir;   // the older installation's favorites folder ("~/Pelorin2/favorites/")
    QString settingsFile; // the settings file
    QString reportsHtmlFile;
    QString keywordGeneratorFile;
    QString bestSellersFile;
    QString keywordSearchFile;
    QString groupsFile;
};

// The folders and data file names under the home and Documents folders. An empty home or
// Documents folder falls back to curDir.
AppFolders FoldersFor(const QString& curDir, const QString& homePath, const QString& documentsPath);

// Creates tessaryDir, dataDir and favsDir when missing, one level at a time. False when one of
// them is missing afterwards; later writes into it then fail where they happen.
bool CreateDataFolders(const AppFolders& folders);

// What the carry-over from the old home folder "Pelorin2" did.
struct OldDataCopy {
    QStringList copied; // target paths
    QStringList errors; // one text per file that could not be copied
};

// Copies the data of an older installation ("~/Pelorin2/") into dataDir and favsDir. Only files
// missing in the new folders are copied; a file already there is never replaced.
OldDataCopy CopyOldDataFiles(const AppFolders& folders);

// Start-up's folder work in one call: CurDir from the running executable, the folders from the
// home and Documents folders (into *folders), the folders created and the old data carried over.
OldDataCopy PrepareFolders(AppFolders* folders);
