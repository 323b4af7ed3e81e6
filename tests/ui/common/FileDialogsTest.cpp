// The save and load commands' file dialogs: the working folder they open in, forced extensions,
// and the working folder kept after a file was chosen.
#include "ui/common/FileDialogs.h"

#include "base/settings/Folders.h"
#include "base/settings/Settings.h"
#include "grids/FavoriteGroups.h"
#include "grids/FileCommands.h"
#include "platform/core/SaveFile.h"
#include "support/DialogRecorder.h"
#include "ui/common/AppGlobals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Points the WorkingDir and SoftIniFile globals into a fresh temporary folder and restores their
// earlier values in TearDown, so other tests see the originals.
class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = {WorkingDir, SoftIniFile};
        WorkingDir = dir.path() + QLatin1Char('/');
        SoftIniFile = dir.filePath(QStringLiteral("pelorin2.ini"));
    }
    void TearDown() override
    {
        WorkingDir = m_saved.at(0);
        SoftIniFile = m_saved.at(1);
    }

    // SaveFile::write returns an empty string on success. A failure is reported, but the path is
    // returned anyway.
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(SaveFile::write(path, bytes), QString());
        return path;
    }

    QTemporaryDir dir;

private:
    // Index 0 holds WorkingDir and index 1 holds SoftIniFile, in the order TearDown reads them
    // back.
    QStringList m_saved;
};

// Everything from the first dot on is replaced by the forced extension, so "my.project" becomes
// "my.csv". When the forced name already exists, a confirm box asks first: no gives an empty
// result and yes gives the forced path.
TEST_F(FileDialogs, SaveNamesGetTheirExtensionAndAForcedNameThatExistsIsConfirmed)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    dialogs.path(dir.filePath(QStringLiteral("my.project")));
    EXPECT_EQ(AskSaveFileName(kCsvFilter, QStringLiteral("untitled.csv"), QStringLiteral("csv")),
              dir.filePath(QStringLiteral("my.csv")));

    // "shop v1.2 final.plbs" is written as "shop v1.plbs": asked before that other file goes.
    write("shop v1.plbs", QByteArray("keep"));
    dialogs.path(dir.filePath(QStringLiteral("shop v1.2 final.plbs"))).no();
    EXPECT_EQ(
        AskSaveFileName(kBestSellersProjectFilter, QStringLiteral("untitled.plbs"), QStringLiteral("plbs")),
        QString());
    dialogs.path(dir.filePath(QStringLiteral("shop v1.2 final.plbs"))).yes();
    EXPECT_EQ(
        AskSaveFileName(kBestSellersProjectFilter, QStringLiteral("untitled.plbs"), QStringLiteral("plbs")),
        dir.filePath(QStringLiteral("shop v1.plbs")));
    EXPECT_EQ(dialogs.shown().last().kind, QStringLiteral("confirm"));
    // An empty chosen path stands for a cancelled dialog, which returns an empty name.
    dialogs.path(QString());
    EXPECT_EQ(AskSaveFileName(kCsvFilter, QStringLiteral("untitled.csv"), QStringLiteral("csv")), QString());
}

// The chosen file's folder, with a trailing slash, goes into both the global and the settings
// file.
TEST_F(FileDialogs, AChosenFilesFolderBecomesTheStoredWorkingFolder)
{
    const QString sub = dir.filePath(QStringLiteral("projects"));
    RememberWorkingDir(sub + QStringLiteral("/shop.plbs"));
    EXPECT_EQ(WorkingDir, sub + QLatin1Char('/'));
    EXPECT_EQ(Settings(SoftIniFile).readString(SettingKey::WorkingDirectory), sub + QLatin1Char('/'));
}

// With nothing stored, the folder passed in opens. Once a folder is stored, the stored one wins
// over the argument.
TEST_F(FileDialogs, TheWorkingFolderOpensFromTheSettingsAndItsProblemsAreShownOnce)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    Settings::resetWarnings();
    // Nothing stored yet: the folder in use.
    OpenWorkingDir(SoftIniFile, WorkingDir);
    ASSERT_EQ(dialogs.openedUrls().size(), 1);
    EXPECT_EQ(dialogs.openedUrls().last(), QUrl::fromLocalFile(WorkingDir));
    const QString saved = dir.filePath(QStringLiteral("projects/"));
    EXPECT_EQ(StoreWorkingDir(SoftIniFile, saved), QString());
    OpenWorkingDir(SoftIniFile, QStringLiteral("/elsewhere/"));
    EXPECT_EQ(dialogs.openedUrls().last(), QUrl::fromLocalFile(saved));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A folder in place of the settings file: one warning for the write, one for the read, each
    // once in the run (no further answer is queued).
    QFile::remove(SoftIniFile);
    // A folder where the settings file should be makes both the write and the read fail.
    ASSERT_TRUE(QDir().mkpath(SoftIniFile));
    // Two answers are queued, one for the write warning and one for the read warning.
    dialogs.ok().ok();
    const QString error = StoreWorkingDir(SoftIniFile, saved);
    EXPECT_TRUE(error.contains(QStringLiteral("could not be saved")));
    // The repeated failure returns the same error text but adds no box.
    EXPECT_EQ(StoreWorkingDir(SoftIniFile, saved), error);
    OpenWorkingDir(SoftIniFile, QStringLiteral("/elsewhere/"));
    OpenWorkingDir(SoftIniFile, QStringLiteral("/elsewhere/"));
    // When the settings cannot be read, the folder passed in is the one that opens.
    EXPECT_EQ(dialogs.openedUrls().last(), QUrl::fromLocalFile(QStringLiteral("/elsewhere/")));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).kind, QStringLiteral("warning"));
    EXPECT_EQ(dialogs.shown().at(0).text, error);
    EXPECT_TRUE(dialogs.shown().at(1).text.contains(QStringLiteral("cannot be read")));
    Settings::resetWarnings();
}

// Every folder global is captured first, so the globals can be restored once the derived folders
// have been checked.
TEST_F(FileDialogs, StartUpFoldersStartTheWorkingFolderAtTheDocumentsFolder)
{
    const AppFolders before{CurDir,
                            QString(),
                            DocumentsDir,
                            TessaryDir,
                            DataDir,
                            AppFavorites.FavsDir,
                            AppFavorites.OldFavsDir,
                            SoftIniFile,
                            ReportsHTMLFile,
                            KeywordGeneratorFile,
                            BestSellersFile,
                            KeywordSearchFile,
                            AppFavorites.GroupsFile};
    // The arguments are the application folder, the home folder and the documents folder. The data
    // folder and the old favorites folder are derived from the home folder, and the working folder
    // starts at the documents folder.
    const AppFolders folders = FoldersFor(QStringLiteral("/opt/pelorin/"), QStringLiteral("/home/me"),
                                          QStringLiteral("/home/me/Documents"));
    SetFolderGlobals(folders);
    EXPECT_EQ(WorkingDir, QStringLiteral("/home/me/Documents/"));
    EXPECT_EQ(DocumentsDir, WorkingDir);
    EXPECT_EQ(CurDir, QStringLiteral("/opt/pelorin/"));
    EXPECT_EQ(DataDir, QStringLiteral("/home/me/Tessary/Pelorin 2/"));
    EXPECT_EQ(SoftIniFile, DataDir + QStringLiteral("pelorin2.ini"));
    EXPECT_EQ(AppFavorites.FavsDir, DataDir + QStringLiteral("favorites/"));
    EXPECT_EQ(AppFavorites.GroupsFile, AppFavorites.FavsDir + QStringLiteral("groups.plgf"));
    EXPECT_EQ(AppFavorites.OldFavsDir, QStringLiteral("/home/me/Pelorin2/favorites/"));
    EXPECT_EQ(ReportsHTMLFile, folders.reportsHtmlFile);
    EXPECT_EQ(KeywordGeneratorFile, folders.keywordGeneratorFile);
    EXPECT_EQ(BestSellersFile, folders.bestSellersFile);
    EXPECT_EQ(KeywordSearchFile, folders.keywordSearchFile);
    EXPECT_EQ(TessaryDir, folders.tessaryDir);
    SetFolderGlobals(before); // the fixture puts the working folder back
}

} // namespace
