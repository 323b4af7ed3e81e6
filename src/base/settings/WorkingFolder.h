#pragma once

#include <QString>

// The last folder the user worked in (the window's working folder), kept in the settings file.

// Stores workingDir under "WorkingDir". Returns the error of a failed write ("" when stored).
QString SaveWorkingDir(const QString& settingsFile, const QString& workingDir);

// The folder "Open last working folder" opens: the stored one, else workingDir. A settings file
// that cannot be read gives workingDir, and *readError says why.
QString LastWorkingDir(const QString& settingsFile, const QString& workingDir, QString* readError = nullptr);
