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
