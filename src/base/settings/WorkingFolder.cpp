#include "base/settings/WorkingFolder.h"

#include "base/settings/Globals.h"
#include "base/settings/Settings.h"
#include "platform/core/DialogProvider.h"

#include <QUrl>

QString SaveWorkingDir()
{
    Settings settings;
    if (settings.writeString(SettingKey::WorkingDirectory, WorkingDir))
        return {};
    Settings::warn(settings.lastError());
    return settings.lastError();
}

QString LastWorkingDir()
{
    const Settings settings;
    Settings::warn(settings.readError());
    const QString none = QStringLiteral("NONE");
    const QString stored = settings.readString(SettingKey::WorkingDirectory, none);
    return stored == none || stored.trimmed().isEmpty() ? WorkingDir : stored;
}

void OpenWorkingDir()
{
    DialogProvider::instance().openUrl(QUrl::fromLocalFile(LastWorkingDir()));
}
