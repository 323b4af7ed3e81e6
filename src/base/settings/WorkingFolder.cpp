#include "base/settings/WorkingFolder.h"

#include "base/settings/Settings.h"
#include "platform/core/DialogProvider.h"

#include <QUrl>

QString SaveWorkingDir(const QString& settingsFile, const QString& workingDir)
{
    Settings settings(settingsFile);
    if (settings.writeString(SettingKey::WorkingDirectory, workingDir))
        return {};
    Settings::warn(settings.lastError());
    return settings.lastError();
}

QString LastWorkingDir(const QString& settingsFile, const QString& workingDir)
{
    const Settings settings(settingsFile);
    Settings::warn(settings.readError());
    const QString none = QStringLiteral("NONE");
    const QString stored = settings.readString(SettingKey::WorkingDirectory, none);
    return stored == none || stored.trimmed().isEmpty() ? workingDir : stored;
}

void OpenWorkingDir(const QString& settingsFile, const QString& workingDir)
{
    DialogProvider::instance().openUrl(QUrl::fromLocalFile(LastWorkingDir(settingsFile, workingDir)));
}
