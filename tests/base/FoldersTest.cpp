#include "base/settings/Folders.h"
#include "base/settings/Settings.h"
#include "base/settings/StartupSettings.h"

#include "support/DialogRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class Folders : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::resetWarnings();
        CurDir = QStringLiteral("/opt/pelorin/");
        SetFolderGlobals(home(), home() + QStringLiteral("/Documents"));
    }

    static QString home() { return QDir::homePath(); }
    static QString old(const QString& name) { return home() + QStringLiteral("/Pelorin2/") + name; }
};
} // namespace

TEST(ProgramFolder, BundleAndTranslocationRules)
{
    struct Case {
        const char* exeDir;
        const char* expected;
    };
    const Case cases[] = {
        {"/opt/pelorin/bin", "/opt/pelorin/bin/"},
        {"/Applications/pelorin2.app/Contents/MacOS", "/Applications/"},
        {"/Applications/Pelorin2.app/Contents/MacOS/", "/Applications/"},
        {"/Users/me/Apps/Other.app/Contents/MacOS", ""},
        {"/private/var/folders/T/AppTranslocation/X/d/pelorin2.app/Contents/MacOS", "/Applications/"},
        {"/private/var/lib/pelorin", "/Applications/"},
        {"/var/private/pelorin", "/var/private/pelorin/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exeDir);
        EXPECT_EQ(ProgramFolder(QString::fromUtf8(c.exeDir)), QString::fromUtf8(c.expected));
    }
}

TEST_F(Folders, FirstStartCreatesTheFoldersAndNamesTheFiles)
{
    const OldDataCopy copy = PrepareFolders();
    EXPECT_TRUE(copy.copied.isEmpty());
    EXPECT_TRUE(copy.errors.isEmpty());

    const QString h = home();
    EXPECT_EQ(SysHomePath, h);
    EXPECT_EQ(DocumentsDir, h + QStringLiteral("/Documents/"));
    EXPECT_EQ(WorkingDir, DocumentsDir);
    EXPECT_EQ(TessaryDir, h + QStringLiteral("/Tessary/"));
    EXPECT_EQ(DataDir, h + QStringLiteral("/Tessary/Pelorin 2/"));
    EXPECT_EQ(FavsDir, h + QStringLiteral("/Tessary/Pelorin 2/favorites/"));
    EXPECT_EQ(SoftIniFile, DataDir + QStringLiteral("pelorin2.ini"));
    EXPECT_EQ(ReportsHTMLFile, DataDir + QStringLiteral("reports-preview.html"));
    EXPECT_EQ(KeywordGeneratorFile, DataDir + QStringLiteral("keyword-generator-autosave.plkg"));
    EXPECT_EQ(BestSellersFile, DataDir + QStringLiteral("best-sellers-autosave.plbs"));
    EXPECT_EQ(KeywordSearchFile, DataDir + QStringLiteral("product-search-autosave.plpf"));
    EXPECT_EQ(GroupsFile, FavsDir + QStringLiteral("groups.plgf"));
    for (const QString& dir : {TessaryDir, DataDir, FavsDir})
        EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
    // Nothing is written until a setting changes.
    EXPECT_FALSE(QFileInfo::exists(SoftIniFile));

    const StartupSettings s = ReadStartupSettings(SoftIniFile, DocumentsDir);
    EXPECT_TRUE(s.error.isEmpty());
    EXPECT_EQ(s.workingDir, DocumentsDir);
    EXPECT_FALSE(s.kgAutoSave || s.bsAutoSave || s.ksAutoSave);
    EXPECT_TRUE(s.bsCols.isEmpty() && s.ksCols.isEmpty() && s.favsCols.isEmpty());

    // A second start finds everything in place.
    EXPECT_TRUE(CreateDataFolders());
}

TEST_F(Folders, NoHomeOrDocumentsFallsBackToTheProgramFolder)
{
    SetFolderGlobals(QString(), QString());
    EXPECT_EQ(DocumentsDir, QStringLiteral("/opt/pelorin/"));
    EXPECT_EQ(WorkingDir, DocumentsDir);
    EXPECT_EQ(DataDir, QStringLiteral("/opt/pelorin/Tessary/Pelorin 2/"));
}

TEST_F(Folders, OldInstallationCopiesOnlyMissingFilesAndFlattensFavourites)
{
    ASSERT_TRUE(CreateDataFolders());
    writeAll(old(QStringLiteral("pelorin2.ini")), "[SETTINGS]\nKG_AutoSaveCB=1\n");
    writeAll(old(QStringLiteral("keyword-generator-autosave.plkg")), "old kg");
    writeAll(old(QStringLiteral("best-sellers-autosave.plbs")), "old bs");
    writeAll(old(QStringLiteral("favorites-autosave.plpf")), "old favs");
    writeAll(old(QStringLiteral("unrelated.txt")), "not ours");
    writeAll(old(QStringLiteral("favorites/groups.plgf")), "old groups");
    writeAll(old(QStringLiteral("favorites/g1.plgf")), "old g1");
    writeAll(old(QStringLiteral("favorites/a/b/g2.plgf")), "old g2");
    writeAll(old(QStringLiteral("favorites/a/g4.plgf")), "old g4 deep");
    writeAll(old(QStringLiteral("favorites/g4.plgf")), "old g4 top");
    // Already in the new folders: must stay as they are.
    writeAll(BestSellersFile, "new bs");
    writeAll(FavsDir + QStringLiteral("g1.plgf"), "new g1");

    const OldDataCopy copy = CopyOldDataFiles();
    EXPECT_TRUE(copy.errors.isEmpty()) << copy.errors.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(readAll(SoftIniFile), QByteArray("[SETTINGS]\nKG_AutoSaveCB=1\n"));
    EXPECT_EQ(readAll(KeywordGeneratorFile), QByteArray("old kg"));
    EXPECT_EQ(readAll(BestSellersFile), QByteArray("new bs"));
    EXPECT_FALSE(QFileInfo::exists(KeywordSearchFile));
    EXPECT_EQ(readAll(DataDir + QStringLiteral("favorites-autosave.plpf")), QByteArray("old favs"));
    EXPECT_FALSE(QFileInfo::exists(DataDir + QStringLiteral("unrelated.txt")));
    EXPECT_EQ(readAll(GroupsFile), QByteArray("old groups"));
    EXPECT_EQ(readAll(FavsDir + QStringLiteral("g1.plgf")), QByteArray("new g1"));
    EXPECT_EQ(readAll(FavsDir + QStringLiteral("g2.plgf")), QByteArray("old g2"));
    EXPECT_EQ(readAll(FavsDir + QStringLiteral("g4.plgf")), QByteArray("old g4 top"));
    EXPECT_FALSE(QFileInfo::exists(FavsDir + QStringLiteral("a")));
    EXPECT_EQ(copy.copied.size(), 6);

    // The next start copies nothing: every target exists now.
    writeAll(old(QStringLiteral("pelorin2.ini")), "[SETTINGS]\nKG_AutoSaveCB=0\n");
    writeAll(old(QStringLiteral("favorites/g5.plgf")), "old g5");
    const OldDataCopy again = CopyOldDataFiles();
    EXPECT_TRUE(again.copied.isEmpty());
    EXPECT_EQ(readAll(SoftIniFile), QByteArray("[SETTINGS]\nKG_AutoSaveCB=1\n"));
    EXPECT_FALSE(QFileInfo::exists(FavsDir + QStringLiteral("g5.plgf")));
}

TEST_F(Folders, OldCopyThatFailsIsReportedAndStartUpGoesOn)
{
    ASSERT_TRUE(CreateDataFolders());
    writeAll(old(QStringLiteral("pelorin2.ini")), "[SETTINGS]\n");
    writeAll(old(QStringLiteral("keyword-generator-autosave.plkg")), "old kg");
    // The data folder is gone (a file stands in its place), so no copy can land.
    QDir(DataDir).removeRecursively();
    writeAll(home() + QStringLiteral("/Tessary/Pelorin 2"), "in the way");

    const OldDataCopy copy = CopyOldDataFiles();
    EXPECT_TRUE(copy.copied.isEmpty());
    EXPECT_EQ(copy.errors.size(), 2);
    EXPECT_FALSE(CreateDataFolders());
}

TEST_F(Folders, OpenDataFolderOpensTheDataFolder)
{
    OpenDataFolder();
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_EQ(DialogRecorder::current().openedUrls().first(), QUrl::fromLocalFile(DataDir));
}
