/*
 * Reads and writes the "SETTINGS" section of one ini file through IniFile, opening the file afresh
 * on each call. Each key's name and default come from a table indexed by SettingKey's value. Typed
 * reads turn the table's text default into a bool or an int. Every write ends in writeValue, which
 * leaves an unreadable file untouched and keeps a message for the user in m_error. A process-wide
 * list gathers each distinct warning text once per run.
 */
#include "base/settings/Settings.h"

#include "platform/core/IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace {
// Every key of the section, its type and its default when the file or the key is missing.
// "WorkingDir" has no fixed default: start-up falls back to the Documents folder and
// OpenWorkingDir to the working folder in use. A picker key's empty default ticks every item.
constexpr std::array kSettings{
    SettingDef{SettingKey::WorkingDirectory, "WorkingDir", SettingType::Text, ""},
    SettingDef{SettingKey::KG_AutoSaveCB, "KG_AutoSaveCB", SettingType::Boolean, "0"},
    SettingDef{SettingKey::BS_AutoSaveCB, "BS_AutoSaveCB", SettingType::Boolean, "0"},
    SettingDef{SettingKey::KS_AutoSaveCB, "KS_AutoSaveCB", SettingType::Boolean, "0"},
    SettingDef{SettingKey::BSColsCCBX, "BSColsCCBX", SettingType::Text, ""},
    SettingDef{SettingKey::KSColsCCBX, "KSColsCCBX", SettingType::Text, ""},
    SettingDef{SettingKey::FavsColsCCBX, "FavsColsCCBX", SettingType::Text, ""},
    SettingDef{SettingKey::AliExpressUsername, "AliExpressUsername", SettingType::Text, ""},
    SettingDef{SettingKey::AliExpressPassword, "AliExpressPassword", SettingType::Text, ""},
    SettingDef{SettingKey::AutoCloseCB, "AutoCloseCB", SettingType::Boolean, "1"},
    SettingDef{SettingKey::AppMessagesAlertVolume, "AppMessagesAlertVolume", SettingType::Integer, "13"},
};

// definition() indexes the table by the enum's value, so a moved row would return another key's
// name and default; the static_assert stops such a build.
constexpr bool tableInKeyOrder()
{
    for (std::size_t i = 0; i < kSettings.size(); ++i)
        if (static_cast<std::size_t>(kSettings[i].key) != i)
            return false;
    return true;
}
static_assert(tableInKeyOrder(), "the settings table lists the keys in the order of SettingKey");

// A function-local static is made on first use and shared by every Settings object in the process.
QStringList& recordedWarnings()
{
    static QStringList recorded;
    return recorded;
}
} // namespace

const QString Settings::Section = QStringLiteral("SETTINGS");

Settings::Settings(QString path) : m_path(std::move(path)) {}

std::span<const SettingDef> Settings::definitions()
{
    return kSettings;
}

const SettingDef& Settings::definition(SettingKey key)
{
    return kSettings[static_cast<std::size_t>(key)];
}

QString Settings::name(SettingKey key)
{
    return QString::fromLatin1(definition(key).name);
}

bool Settings::fileExists() const
{
    return QFileInfo::exists(m_path);
}

QString Settings::readError() const
{
    const QFileInfo info(m_path);
    // A missing file is no error. A dangling link falls through to the open below, fails, and gets
    // a message.
    if (!info.exists() && !info.isSymLink())
        return {};
    QFile file(m_path);
    // Opening read-only is the whole test; the QFile closes when it goes out of scope.
    if (file.open(QIODevice::ReadOnly))
        return {};
    return QStringLiteral("The settings file \"%1\" cannot be read (%2). The default settings are used.")
        .arg(m_path, file.errorString());
}

bool Settings::contains(SettingKey key) const
{
    return IniFile(m_path).valueExists(Section, name(key));
}

QString Settings::readString(SettingKey key) const
{
    return readString(key, QString::fromLatin1(definition(key).defaultValue));
}

QString Settings::readString(SettingKey key, const QString& def) const
{
    return readValue(name(key), def);
}

QString Settings::readValue(const QString& keyName, const QString& def) const
{
    return IniFile(m_path).readString(Section, keyName, def);
}

bool Settings::readBool(SettingKey key) const
{
    // The default is true only for the exact text "1", so AutoCloseCB reads true when the key is
    // absent.
    return IniFile(m_path).readBool(Section, name(key), qstrcmp(definition(key).defaultValue, "1") == 0);
}

int Settings::readInteger(SettingKey key) const
{
    // The default text is parsed as a decimal, so "13" gives 13.
    return IniFile(m_path).readInteger(Section, name(key), QByteArray(definition(key).defaultValue).toInt());
}

bool Settings::writeString(SettingKey key, const QString& value)
{
    return writeValue(name(key), value);
}

bool Settings::writeValue(const QString& keyName, const QString& value)
{
    // A file we cannot read would be rewritten with this one key alone: leave it as it is.
    const QString unreadable = readError();
    IniFile ini(m_path);
    if (unreadable.isEmpty() && ini.writeString(Section, keyName, value)) {
        m_error.clear();
        return true;
    }
    // The read error takes precedence over IniFile's error. m_error is cleared only by a
    // successful write, so it describes the latest failure.
    const QString reason = unreadable.isEmpty() ? ini.lastError() : unreadable;
    m_error = QStringLiteral("The settings could not be saved, so this change will be lost when the program "
                             "ends.\n%1")
                  .arg(reason);
    return false;
}

bool Settings::writeBool(SettingKey key, bool value)
{
    // Stores "1" or "0", the same texts that readBool's default test uses.
    return writeString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Settings::writeInteger(SettingKey key, int value)
{
    return writeString(key, QString::number(value));
}

bool Settings::recordWarning(const QString& problem)
{
    // Duplicates are found by exact text, so two wordings of one problem are both recorded.
    if (problem.isEmpty() || recordedWarnings().contains(problem))
        return false;
    recordedWarnings().append(problem);
    return true;
}

QStringList Settings::warnings()
{
    return recordedWarnings();
}

void Settings::resetWarnings()
{
    recordedWarnings().clear();
}
