#pragma once

#include <QString>
#include <QStringList>

// The file dialogs of the save and load commands, in the working folder (WorkingDir).

// The save dialog with proposedName; the chosen name gets the extension ext (ForceExtension).
// When that changed the name and a file of the new name exists, the user is asked before it is
// replaced (the dialog asked only about the name chosen). "" when cancelled.
QString AskSaveFileName(const QString& filter, const QString& proposedName, const QString& ext);

// The open dialog: several files when multi is set, else one. Empty: cancelled.
QStringList AskOpenFileNames(const QString& filter, bool multi);

// WorkingDir becomes the file's folder, stored in the settings.
void RememberWorkingDir(const QString& fileName);

// Stores workingDir in the settings file; a failed write is shown as a warning and returned.
QString StoreWorkingDir(const QString& settingsFile, const QString& workingDir);

// Opens the stored working folder (else workingDir) in the desktop's file browser, after a
// warning when the settings file cannot be read.
void OpenWorkingDir(const QString& settingsFile, const QString& workingDir);
