/*
 * Tests the settings file layer: per-key defaults, the ini-style writer, ReadStartupSettings,
 * storing and reading the working folder, the once-per-text warning record, and the [HOSTS]
 * section that overrides the Hosts table. The folder globals at namespace scope mirror those the
 * window passes in. SetUp rebuilds them from FoldersFor for a fixed install path and the home
 * folder, creates the data folders, and clears the shared warning list, so each test starts from
 * the same state. Failures are expected as returned text, never as a dialog, which DialogRecorder
 * confirms.
 */
#include "base/settings/Settings.h"
#include "base/settings/Folders.h"
#include "base/settings/StartupSettings.h"
#include "base/settings/WorkingFolder.h"
#include "platform/core/Hosts.h"

#include "support/DialogRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {
// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folder first. The ASSERT returns from this void helper when the open fails.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The folders and the working folder the window hands in; each test's SetUp sets them.
AppFolders folders;
// Tests reassign it, and SetUp resets it to the documents folder.
QString WorkingDir;
// These are references to members of folders, so they follow the values each SetUp assigns.
const QString& SoftIniFile = folders.settingsFile;
const QString& DocumentsDir = folders.documentsDir;
const QString& DataDir = folders.dataDir;
const QString& TessaryDir = folders.tessaryDir;

class SettingsFile : public ::testing::Test {
protected:
    // The warnings are static and shared across tests, hence the reset.
    void SetUp() override
    {
        Settings::resetWarnings();
        folders = FoldersFor(QStringLiteral("/opt/pelorin/"), QDir::homePath(),
                             QDir::homePath() + QStringLiteral("/Documents"));
        WorkingDir = folders.documentsDir;
        ASSERT_TRUE(CreateDataFolders(folders));
    }
    void TearDown() override { Hosts::resetDefaults(); }
};
} // namespace

TEST_F(SettingsFile, EveryKeyHasItsDefaultWhenTheFileOrTheKeyIsMissing)
{
    struct Expected {
        SettingKey key;
        const char* name;
        const char* text;
    };
    const Expected expected[] = {
        {SettingKey::WorkingDirectory, "WorkingDir", ""},
        {SettingKey::KG_AutoSaveCB, "KG_AutoSaveCB", "0"},
        {SettingKey::BS_AutoSaveCB, "BS_AutoSaveCB", "0"},
        {SettingKey::KS_AutoSaveCB, "KS_AutoSaveCB", "0"},
        {SettingKey::BSColsCCBX, "BSColsCCBX", ""},
        {SettingKey::KSColsCCBX, "KSColsCCBX", ""},
        {SettingKey::FavsColsCCBX, "FavsColsCCBX", ""},
        {SettingKey::AliExpressUsername, "AliExpressUsername", ""},
        {SettingKey::AliExpressPassword, "AliExpressPassword", ""},
        {SettingKey::AutoCloseCB, "AutoCloseCB", "1"},
        {SettingKey::AppMessagesAlertVolume, "AppMessagesAlertVolume", "13"},
    };
    // The table must list every definition, so adding a key without adding a row here fails the
    // test.
    ASSERT_EQ(Settings::definitions().size(), std::size(expected));

    const Settings missingFile(SoftIniFile);
    // KG_AutoSaveCB sits only under [HOSTS] here, so it must not count as a [SETTINGS] value.
    writeAll(DataDir + QStringLiteral("other.ini"),
             "[SETTINGS]\nSomethingElse=1\n[HOSTS]\nKG_AutoSaveCB=1\n");
    const Settings missingKey(DataDir + QStringLiteral("other.ini"));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(Settings::name(e.key), QString::fromLatin1(e.name));
        for (const Settings* s : {&missingFile, &missingKey}) {
            EXPECT_FALSE(s->contains(e.key));
            EXPECT_TRUE(s->readError().isEmpty());
            // The definition's type picks the reader. For booleans the expected text "1" means
            // true.
            switch (Settings::definition(e.key).type) {
            case SettingType::Boolean:
                EXPECT_EQ(s->readBool(e.key), qstrcmp(e.text, "1") == 0);
                break;
            case SettingType::Integer:
                EXPECT_EQ(s->readInteger(e.key), QByteArray(e.text).toInt());
                break;
            case SettingType::Text:
                EXPECT_EQ(s->readString(e.key), QString::fromLatin1(e.text));
                break;
            }
        }
    }
}

TEST_F(SettingsFile, WritesPlainKeyValueLinesWithNumericBooleans)
{
    // The existing [HOSTS] section must survive. The new [SETTINGS] section is appended after a
    // blank line.
    writeAll(SoftIniFile, "[HOSTS]\ndesktop=http://127.0.0.1:9\n");
    Settings s(SoftIniFile);
    ASSERT_TRUE(s.writeString(SettingKey::WorkingDirectory, QStringLiteral("/home/me/Docs/Café/")));
    ASSERT_TRUE(s.writeBool(SettingKey::KG_AutoSaveCB, true));
    ASSERT_TRUE(s.writeBool(SettingKey::AutoCloseCB, false));
    ASSERT_TRUE(s.writeInteger(SettingKey::AppMessagesAlertVolume, 7));
    // Writing a key a second time rewrites its line in place, so KG_AutoSaveCB keeps its first
    // position with the value 0.
    ASSERT_TRUE(s.writeBool(SettingKey::KG_AutoSaveCB, false));
    ASSERT_TRUE(s.writeValue(QStringLiteral("BSColsCCBX"), QStringLiteral("1,0,")));
    EXPECT_TRUE(s.lastError().isEmpty());
    // Booleans are stored as 0 and 1, and é is written as its two UTF-8 bytes.
    EXPECT_EQ(readAll(SoftIniFile), QByteArray("[HOSTS]\ndesktop=http://127.0.0.1:9\n\n"
                                               "[SETTINGS]\nWorkingDir=/home/me/Docs/Caf\xC3\xA9/\n"
                                               "KG_AutoSaveCB=0\nAutoCloseCB=0\nAppMessagesAlertVolume=7\n"
                                               "BSColsCCBX=1,0,\n\n"));
    EXPECT_FALSE(s.readBool(SettingKey::AutoCloseCB));
    EXPECT_EQ(s.readInteger(SettingKey::AppMessagesAlertVolume), 7);
}

TEST_F(SettingsFile, StartUpValuesFromTheFile)
{
    const QString docs = DocumentsDir;
    struct Case {
        const char* name;
        const char* file; // nullptr: no settings file
        StartupSettings expected;
    };
    // The file with every key uses CR LF line ends. An empty WorkingDir falls back to the
    // documents folder, as a missing one does.
    const Case cases[] = {
        {"no file", nullptr, {docs, false, false, false, {}, {}, {}, {}}},
        {"every key",
         "[SETTINGS]\r\nWorkingDir=/data/work/\r\nKG_AutoSaveCB=1\r\nBS_AutoSaveCB=0\r\nKS_AutoSaveCB=1\r\n"
         "BSColsCCBX=1,0,\r\nKSColsCCBX=0,\r\nFavsColsCCBX=1,1,1,\r\n",
         {QStringLiteral("/data/work/"),
          true,
          false,
          true,
          QStringLiteral("1,0,"),
          QStringLiteral("0,"),
          QStringLiteral("1,1,1,"),
          {}}},
        {"keys missing", "[SETTINGS]\nKS_AutoSaveCB=1\n", {docs, false, false, true, {}, {}, {}, {}}},
        {"empty working folder", "[SETTINGS]\nWorkingDir=\n", {docs, false, false, false, {}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case removes the file first, so the previous case's file cannot leak into this one.
        QFile::remove(SoftIniFile);
        if (c.file)
            writeAll(SoftIniFile, c.file);
        const StartupSettings s = ReadStartupSettings(SoftIniFile, docs);
        EXPECT_EQ(s.workingDir, c.expected.workingDir);
        EXPECT_EQ(s.kgAutoSave, c.expected.kgAutoSave);
        EXPECT_EQ(s.bsAutoSave, c.expected.bsAutoSave);
        EXPECT_EQ(s.ksAutoSave, c.expected.ksAutoSave);
        EXPECT_EQ(s.bsCols, c.expected.bsCols);
        EXPECT_EQ(s.ksCols, c.expected.ksCols);
        EXPECT_EQ(s.favsCols, c.expected.favsCols);
        EXPECT_TRUE(s.error.isEmpty());
    }
}

TEST_F(SettingsFile, WorkingFolderIsStoredAndReadBack)
{
    // Nothing stored yet: the folder in use.
    QString readError = QStringLiteral("unset");
    // With nothing stored, the folder in use comes back and the read error is set to empty,
    // overwriting "unset".
    EXPECT_EQ(LastWorkingDir(SoftIniFile, WorkingDir, &readError), DocumentsDir);
    EXPECT_EQ(readError, QString());

    WorkingDir = QDir::homePath() + QStringLiteral("/projects/");
    EXPECT_TRUE(SaveWorkingDir(SoftIniFile, WorkingDir).isEmpty());
    EXPECT_EQ(readAll(SoftIniFile),
              (QStringLiteral("[SETTINGS]\nWorkingDir=") + WorkingDir + QStringLiteral("\n\n")).toUtf8());

    // The stored folder wins over the one in use.
    const QString saved = WorkingDir;
    WorkingDir = QStringLiteral("/elsewhere/");
    EXPECT_EQ(LastWorkingDir(SoftIniFile, WorkingDir), saved);

    // A stored "NONE" counts as nothing stored, so the folder in use wins.
    writeAll(SoftIniFile, "[SETTINGS]\nWorkingDir=NONE\n");
    EXPECT_EQ(LastWorkingDir(SoftIniFile, WorkingDir), QStringLiteral("/elsewhere/"));
}

TEST_F(SettingsFile, AFileThatCannotBeUsedGivesAWarningAndTheDefaults)
{
    struct Case {
        const char* name;
        void (*breakIt)();
        bool readFails;
    };
    // In the first case reading fails. In the second there is no file to read, so reading
    // succeeds, but a plain file named Tessary in the home folder blocks the data folder and
    // saving fails.
    const Case cases[] = {
        {"a folder stands in place of the file", [] { QDir().mkpath(SoftIniFile); }, true},
        {"the data folder cannot be created",
         [] {
             QDir(TessaryDir).removeRecursively();
             QFile f(QDir::homePath() + QStringLiteral("/Tessary"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again for each case, to rebuild the folders and clear the warnings before the
        // next break.
        SetUp();
        c.breakIt();
        DialogRecorder& dialogs = DialogRecorder::current();
        dialogs.clear();

        const StartupSettings s = ReadStartupSettings(SoftIniFile, DocumentsDir);
        EXPECT_EQ(s.error.isEmpty(), !c.readFails);
        // Whatever broke, the startup values fall back to the documents folder and unset flags.
        EXPECT_EQ(s.workingDir, DocumentsDir);
        EXPECT_FALSE(s.kgAutoSave || s.bsAutoSave || s.ksAutoSave);
        if (c.readFails) {
            EXPECT_TRUE(s.error.contains(SoftIniFile));
            // The first record of a text returns true, and the list then holds just that text.
            EXPECT_TRUE(Settings::recordWarning(s.error));
            EXPECT_EQ(Settings::warnings(), QStringList{s.error});
            EXPECT_TRUE(dialogs.shown().isEmpty());
            // Reading the hosts fails with a message, and Desktop keeps its built-in default.
            EXPECT_FALSE(LoadHostsFromSettings(SoftIniFile).isEmpty());
            EXPECT_EQ(Hosts::value(Hosts::Desktop), QStringLiteral("https://www.aliexpress.com"));
        }

        // The failed write is returned, not shown: the window shows it.
        dialogs.clear();
        WorkingDir = QStringLiteral("/work/");
        const QString error = SaveWorkingDir(SoftIniFile, WorkingDir);
        EXPECT_TRUE(error.contains(QStringLiteral("could not be saved")));
        EXPECT_TRUE(error.contains(SoftIniFile));
        EXPECT_TRUE(dialogs.shown().isEmpty());
        // Opening the last folder still works from the folder in use.
        QString readError;
        // The folder in use is still returned, and the read error reflects only whether the file
        // could be read.
        EXPECT_EQ(LastWorkingDir(SoftIniFile, WorkingDir, &readError), QStringLiteral("/work/"));
        EXPECT_EQ(readError.isEmpty(), !c.readFails);
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
}

TEST_F(SettingsFile, ProblemsAreRecordedOncePerTextWithoutABox)
{
    const QString readOnly = QStringLiteral("The settings could not be saved.\nread-only");
    const QString missing = QStringLiteral("The settings file cannot be read.");
    struct Step {
        QString problem;
        bool isNew;
    };
    // The empty text is never recorded. Each non-empty text is new only the first time, and the
    // list keeps the order of first sight.
    const Step steps[] = {{QString(), false}, {readOnly, true},  {readOnly, false},
                          {missing, true},    {readOnly, false}, {missing, false}};
    DialogRecorder::current().clear();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.problem.toStdString());
        EXPECT_EQ(Settings::recordWarning(step.problem), step.isNew);
    }
    EXPECT_EQ(Settings::warnings(), (QStringList{readOnly, missing}));
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());

    Settings::resetWarnings();
    EXPECT_TRUE(Settings::warnings().isEmpty());
    // After the reset, the same text counts as new again.
    EXPECT_TRUE(Settings::recordWarning(readOnly));
}

TEST_F(SettingsFile, UnreadableFileIsNeverOverwritten)
{
    // Root can read a write-only file, so the read failure could not be produced.
    if (getuid() == 0)
        GTEST_SKIP() << "root reads every file";
    writeAll(SoftIniFile, "[SETTINGS]\nKG_AutoSaveCB=1\nWorkingDir=/keep/\n");
    // Write-only permissions make reading fail, and saving must then refuse to replace content it
    // could not read.
    QFile::setPermissions(SoftIniFile, QFileDevice::WriteOwner);
    const StartupSettings s = ReadStartupSettings(SoftIniFile, DocumentsDir);
    EXPECT_FALSE(s.error.isEmpty());
    EXPECT_FALSE(s.kgAutoSave);
    EXPECT_FALSE(SaveWorkingDir(SoftIniFile, WorkingDir).isEmpty());
    // Read permission is restored before the bytes are compared.
    QFile::setPermissions(SoftIniFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readAll(SoftIniFile), QByteArray("[SETTINGS]\nKG_AutoSaveCB=1\nWorkingDir=/keep/\n"));
}

TEST_F(SettingsFile, HostsSectionOverridesTheHostTable)
{
    // The URL literal is split only by string concatenation. The trailing slash of the desktop
    // value is stripped when it is loaded.
    writeAll(SoftIniFile, "[SETTINGS]\nKG_AutoSaveCB=1\n[HOSTS]\ndesktop=http://127.0.0.1:8123/\nmaker=http:/"
                          "/127.0.0.1:8124\n");
    EXPECT_TRUE(LoadHostsFromSettings(SoftIniFile).isEmpty());
    EXPECT_EQ(Hosts::value(Hosts::Desktop), QStringLiteral("http://127.0.0.1:8123"));
    EXPECT_EQ(Hosts::value(Hosts::Maker), QStringLiteral("http://127.0.0.1:8124"));
    // A host the file does not name keeps its default.
    EXPECT_EQ(Hosts::value(Hosts::Mobile), QStringLiteral("https://m.aliexpress.com"));

    QFile::remove(SoftIniFile);
    // A missing file is no error and resets the table to its defaults.
    EXPECT_TRUE(LoadHostsFromSettings(SoftIniFile).isEmpty());
    EXPECT_EQ(Hosts::value(Hosts::Desktop), QStringLiteral("https://www.aliexpress.com"));
}
