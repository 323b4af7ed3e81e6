/*
 * Keeps the working folder under one settings key: SaveWorkingDir writes it and LastWorkingDir
 * reads it back, each opening the settings file anew through Settings.
 */
#include "base/settings/WorkingFolder.h"

#include "base/settings/Settings.h"

QString SaveWorkingDir(const QString& settingsFile, const QString& workingDir)
{
    Settings settings(settingsFile);
    if (settings.writeString(SettingKey::WorkingDirectory, workingDir))
        return {};
    return settings.lastError();
}

QString LastWorkingDir(const QString& settingsFile, const QString& workingDir, QString* readError)
{
    const Settings settings(settingsFile);
    if (readError)
        *readError = settings.readError();
    const QString none = QStringLiteral("NONE");
    // A missing key gives back the sentinel, so it falls back to workingDir, as does a stored
    // blank value or a stored literal "NONE"; a stored folder is returned untrimmed.
    const QString stored = settings.readString(SettingKey::WorkingDirectory, none);
    return stored == none || stored.trimmed().isEmpty() ? workingDir : stored;
}
