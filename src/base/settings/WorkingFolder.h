#pragma once

#include <QString>

// The last folder the user worked in (the global WorkingDir), kept in the settings file.

// Stores WorkingDir under "WorkingDir". A failed write is shown as a warning and returned.
QString SaveWorkingDir();

// The folder "Open last working folder" opens: the stored one, else WorkingDir.
QString LastWorkingDir();

// Opens LastWorkingDir() in the desktop's file browser.
void OpenWorkingDir();
