#pragma once

#include <QString>

// The last folder the user worked in (the window's working folder), kept in the settings file.

// Stores workingDir under "WorkingDir". A failed write is shown as a warning and returned.
QString SaveWorkingDir(const QString& settingsFile, const QString& workingDir);

// The folder "Open last working folder" opens: the stored one, else workingDir.
QString LastWorkingDir(const QString& settingsFile, const QString& workingDir);

// Opens LastWorkingDir() in the desktop's file browser.
void OpenWorkingDir(const QString& settingsFile, const QString& workingDir);
