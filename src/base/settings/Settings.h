#pragma once

#include <QString>
#include <QStringList>

#include <span>

// Keys of the settings file's section "SETTINGS" that the shell, the web helpers and the engines
// keep. Their names, types and defaults are the table in Settings.cpp.
enum class SettingKey {
    WorkingDirectory,
    KG_AutoSaveCB,
    BS_AutoSaveCB,
    KS_AutoSaveCB,
    BSColsCCBX,
    KSColsCCBX,
    FavsColsCCBX,
    AliExpressUsername,
    AliExpressPassword,
    AutoCloseCB,
    AppMessagesAlertVolume,
};

enum class SettingType { Text, Boolean, Integer };

struct SettingDef {
    SettingKey key;
    const char* name; // the key as written in the file
    SettingType type;
    const char* defaultValue; // as the file would hold it: "0"/"1", decimal text, text
};

// A settings file, opened for every read and write.
// Reads of a missing file or key give the table's default; a file that exists but cannot be read
// gives the defaults too, and readError() says why. Writes return false with lastError() set.
class Settings {
public:
    static const QString Section; // "SETTINGS"

    explicit Settings(QString path);

    const QString& path() const { return m_path; }
    bool fileExists() const;
    // Empty when the file is missing or readable; otherwise a message for the user.
    QString readError() const;

    bool contains(SettingKey key) const;
    QString readString(SettingKey key) const;
    QString readString(SettingKey key, const QString& def) const;
    bool readBool(SettingKey key) const;
    int readInteger(SettingKey key) const;

    bool writeString(SettingKey key, const QString& value);
    bool writeBool(SettingKey key, bool value);
    bool writeInteger(SettingKey key, int value);
    // Any key of the section by its name (a picker's key is the picker's name).
    QString readValue(const QString& keyName, const QString& def) const;
    bool writeValue(const QString& keyName, const QString& value);
    // A message for the user about the last failed write; empty after a good one.
    const QString& lastError() const { return m_error; }

    static std::span<const SettingDef> definitions();
    static const SettingDef& definition(SettingKey key);
    static QString name(SettingKey key);

    // Records a settings problem for the window to show as a warning. True only the first time a
    // text comes up in a run, so a read-only settings file does not answer every click with a box;
    // empty text is never recorded.
    [[nodiscard]] static bool recordWarning(const QString& problem);
    // The problems recorded so far in the run, oldest first.
    static QStringList warnings();
    static void resetWarnings();

private:
    QString m_path;
    QString m_error;
};
