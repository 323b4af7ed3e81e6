/*
 * Gathers the settings that start-up needs and loads the hosts list. Both fall back to defaults
 * when the settings file cannot be read, and both return its message.
 */
#include "base/settings/StartupSettings.h"

#include "base/settings/Settings.h"
#include "platform/core/Hosts.h"
#include "platform/core/IniFile.h"

StartupSettings ReadStartupSettings(const QString& iniPath, const QString& documentsDir)
{
    StartupSettings s;
    // When the file is missing or unreadable, s returns early with workingDir set to documentsDir.
    // Every other field keeps its initial value, and error holds the read message.
    s.workingDir = documentsDir;
    const Settings settings(iniPath);
    s.error = settings.readError();
    if (!s.error.isEmpty() || !settings.fileExists())
        return s;

    // A stored empty folder would leave the dialogs in whatever folder the process runs in.
    const QString dir = settings.readString(SettingKey::WorkingDirectory, documentsDir);
    // A stored text of spaces only is rejected as well, so "  " keeps documentsDir.
    if (!dir.trimmed().isEmpty())
        s.workingDir = dir;
    s.kgAutoSave = settings.readBool(SettingKey::KG_AutoSaveCB);
    s.bsAutoSave = settings.readBool(SettingKey::BS_AutoSaveCB);
    s.ksAutoSave = settings.readBool(SettingKey::KS_AutoSaveCB);
    s.bsCols = settings.readString(SettingKey::BSColsCCBX);
    s.ksCols = settings.readString(SettingKey::KSColsCCBX);
    s.favsCols = settings.readString(SettingKey::FavsColsCCBX);
    return s;
}

QString LoadHostsFromSettings(const QString& iniPath)
{
    const QString error = Settings(iniPath).readError();
    if (!error.isEmpty()) {
        // With an unreadable file, the hosts go back to their defaults instead of keeping an
        // earlier load, and the message goes to the caller.
        Hosts::resetDefaults();
        return error;
    }
    // A readable file, or a missing one, goes to Hosts::load.
    Hosts::load(IniFile(iniPath));
    return {};
}
