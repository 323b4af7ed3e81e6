/*
 * Tests how the program works out its folders and how it brings data over from the older
 * home-folder layout. The fixture builds an AppFolders value from a fixed program folder, the real
 * home path and its Documents folder, after resetting Settings warnings. The tests then call
 * PrepareFolders, CreateDataFolders and CopyOldDataFiles on it and check the files on disk. The
 * old layout lives under home + "/Pelorin2/" and the new one under home + "/Tessary/Pelorin 2/",
 * both in the real home directory rather than a temporary one.
 */
#include "base/settings/Folders.h"
#include "base/settings/Settings.h"
#include "base/settings/StartupSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, so it compares like an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    // Creates the parent folders first, so nested targets such as "favorites/a/b/g2.plgf" can be
    // written.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed ASSERT here returns from writeAll only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class Folders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings warnings live across tests, so each test starts without those of earlier ones.
        Settings::resetWarnings();
        f = FoldersFor(QStringLiteral("/opt/pelorin/"), home(), home() + QStringLiteral("/Documents"));
    }

    static QString home() { return QDir::homePath(); }
    static QString old(const QString& name) { return home() + QStringLiteral("/Pelorin2/") + name; }

    AppFolders f;
};
} // namespace

TEST(ProgramFolder, BundleAndTranslocationRules)
{
    struct Case {
        const char* exeDir;
        const char* expected;
    };
    // A bundle named pelorin2.app in any case gives "/Applications/", while any other bundle gives
    // empty. Paths under /private/var/, translocated or not, also give "/Applications/", but
    // /var/private does not. Plain folders come back with a trailing slash.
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
    const OldDataCopy copy = PrepareFolders(&f);
    EXPECT_TRUE(copy.copied.isEmpty());
    EXPECT_TRUE(copy.errors.isEmpty());

    const QString h = home();
    EXPECT_EQ(f.homePath, h);
    EXPECT_EQ(f.documentsDir, h + QStringLiteral("/Documents/"));
    EXPECT_EQ(f.tessaryDir, h + QStringLiteral("/Tessary/"));
    EXPECT_EQ(f.dataDir, h + QStringLiteral("/Tessary/Pelorin 2/"));
    EXPECT_EQ(f.favsDir, h + QStringLiteral("/Tessary/Pelorin 2/favorites/"));
    EXPECT_EQ(f.oldFavsDir, h + QStringLiteral("/Pelorin2/favorites/"));
    EXPECT_EQ(f.settingsFile, f.dataDir + QStringLiteral("pelorin2.ini"));
    EXPECT_EQ(f.reportsHtmlFile, f.dataDir + QStringLiteral("reports-preview.html"));
    EXPECT_EQ(f.keywordGeneratorFile, f.dataDir + QStringLiteral("keyword-generator-autosave.plkg"));
    EXPECT_EQ(f.bestSellersFile, f.dataDir + QStringLiteral("best-sellers-autosave.plbs"));
    EXPECT_EQ(f.keywordSearchFile, f.dataDir + QStringLiteral("product-search-autosave.plpf"));
    EXPECT_EQ(f.groupsFile, f.favsDir + QStringLiteral("groups.plgf"));
    for (const QString& dir : {f.tessaryDir, f.dataDir, f.favsDir})
        EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
    // Nothing is written until a setting changes.
    EXPECT_FALSE(QFileInfo::exists(f.settingsFile));

    // With no settings file the reader reports no error and falls back to the documents folder,
    // with autosave off and no columns.
    const StartupSettings s = ReadStartupSettings(f.settingsFile, f.documentsDir);
    EXPECT_TRUE(s.error.isEmpty());
    EXPECT_EQ(s.workingDir, f.documentsDir);
    EXPECT_FALSE(s.kgAutoSave || s.bsAutoSave || s.ksAutoSave);
    EXPECT_TRUE(s.bsCols.isEmpty() && s.ksCols.isEmpty() && s.favsCols.isEmpty());

    // A second start finds everything in place.
    EXPECT_TRUE(CreateDataFolders(f));
}

TEST_F(Folders, NoHomeOrDocumentsFallsBackToTheProgramFolder)
{
    // Without a home or Documents folder, the program folder serves as the documents folder and
    // the data tree is placed below it.
    f = FoldersFor(QStringLiteral("/opt/pelorin/"), QString(), QString());
    EXPECT_EQ(f.documentsDir, QStringLiteral("/opt/pelorin/"));
    EXPECT_EQ(f.dataDir, QStringLiteral("/opt/pelorin/Tessary/Pelorin 2/"));
}

TEST_F(Folders, OldInstallationCopiesOnlyMissingFilesAndFlattensFavorites)
{
    ASSERT_TRUE(CreateDataFolders(f));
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
    writeAll(f.bestSellersFile, "new bs");
    writeAll(f.favsDir + QStringLiteral("g1.plgf"), "new g1");

    // Only the known data files are copied (unrelated.txt is not), files already in the new
    // folders are kept, and favorites are flattened into one folder; on a name clash the top-level
    // g4 wins over a/g4.
    const OldDataCopy copy = CopyOldDataFiles(f);
    EXPECT_TRUE(copy.errors.isEmpty()) << copy.errors.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(readAll(f.settingsFile), QByteArray("[SETTINGS]\nKG_AutoSaveCB=1\n"));
    EXPECT_EQ(readAll(f.keywordGeneratorFile), QByteArray("old kg"));
    EXPECT_EQ(readAll(f.bestSellersFile), QByteArray("new bs"));
    // The old favorites-autosave.plpf is copied under its own name, so the product-search autosave
    // file stays absent.
    EXPECT_FALSE(QFileInfo::exists(f.keywordSearchFile));
    EXPECT_EQ(readAll(f.dataDir + QStringLiteral("favorites-autosave.plpf")), QByteArray("old favs"));
    EXPECT_FALSE(QFileInfo::exists(f.dataDir + QStringLiteral("unrelated.txt")));
    EXPECT_EQ(readAll(f.groupsFile), QByteArray("old groups"));
    EXPECT_EQ(readAll(f.favsDir + QStringLiteral("g1.plgf")), QByteArray("new g1"));
    EXPECT_EQ(readAll(f.favsDir + QStringLiteral("g2.plgf")), QByteArray("old g2"));
    EXPECT_EQ(readAll(f.favsDir + QStringLiteral("g4.plgf")), QByteArray("old g4 top"));
    EXPECT_FALSE(QFileInfo::exists(f.favsDir + QStringLiteral("a")));
    // The six copies are pelorin2.ini, the keyword-generator file, favorites-autosave.plpf,
    // groups.plgf, g2 and g4; the best-sellers file and g1 already existed.
    EXPECT_EQ(copy.copied.size(), 6);

    // The next start copies nothing: every target exists now.
    writeAll(old(QStringLiteral("pelorin2.ini")), "[SETTINGS]\nKG_AutoSaveCB=0\n");
    writeAll(old(QStringLiteral("favorites/g5.plgf")), "old g5");
    // g5 is new in the old folder yet is still not copied, so a later run does not pick up
    // favorites added to the old layout after the first copy.
    const OldDataCopy again = CopyOldDataFiles(f);
    EXPECT_TRUE(again.copied.isEmpty());
    EXPECT_EQ(readAll(f.settingsFile), QByteArray("[SETTINGS]\nKG_AutoSaveCB=1\n"));
    EXPECT_FALSE(QFileInfo::exists(f.favsDir + QStringLiteral("g5.plgf")));
}

TEST_F(Folders, OldCopyThatFailsIsReportedAndStartUpGoesOn)
{
    ASSERT_TRUE(CreateDataFolders(f));
    writeAll(old(QStringLiteral("pelorin2.ini")), "[SETTINGS]\n");
    writeAll(old(QStringLiteral("keyword-generator-autosave.plkg")), "old kg");
    // The data folder is gone (a file stands in its place), so no copy can land.
    QDir(f.dataDir).removeRecursively();
    // A plain file now occupies the data folder's path, so neither old file can land and each one
    // adds an error.
    writeAll(home() + QStringLiteral("/Tessary/Pelorin 2"), "in the way");

    const OldDataCopy copy = CopyOldDataFiles(f);
    EXPECT_TRUE(copy.copied.isEmpty());
    EXPECT_EQ(copy.errors.size(), 2);
    // The folder cannot be created over that file either.
    EXPECT_FALSE(CreateDataFolders(f));
}
