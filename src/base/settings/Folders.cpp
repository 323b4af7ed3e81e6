/*
 * Works out where the program and its data live, and carries data over from the older home-folder
 * layout. The program folder comes from the executable's folder, and every data path is then built
 * from the home and Documents folders by plain concatenation. That concatenation relies on
 * withSeparator, which keeps each folder value ending in "/". PrepareFolders runs the steps in a
 * fixed order: paths, then folder creation, then the copy. The copy writes into the new folders,
 * so they must exist first.
 */
#include "base/settings/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

const QString SysDirSeparator = QStringLiteral("/");
const QString SoftwareName = QStringLiteral("pelorin2");
const QString AppFolderName = QStringLiteral("Pelorin 2");
const QString DefaultFileName = QStringLiteral("untitled");

namespace {
// Appends "/" only when it is missing, so "a/b" and "a/b/" both give "a/b/", and an empty text
// gives "/".
QString withSeparator(QString dir)
{
    if (!dir.endsWith(SysDirSeparator))
        dir += SysDirSeparator;
    return dir;
}

// The old installation kept its data straight in this home subfolder.
QString oldDataDir(const AppFolders& folders)
{
    return folders.homePath + SysDirSeparator + QStringLiteral("Pelorin2") + SysDirSeparator;
}

bool copyIfMissing(const QString& source, const QString& target, OldDataCopy& result)
{
    // A target that exists is left alone. So is a dangling link, which exists() reports as absent.
    // Either case counts neither as copied nor as an error.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    QFile file(source);
    // Only a successful copy is listed; a failure records the source, the target and QFile's error
    // text.
    if (file.copy(target)) {
        result.copied << target;
        return true;
    }
    result.errors << QStringLiteral("Cannot copy %1 to %2: %3").arg(source, target, file.errorString());
    return false;
}
} // namespace

QString ProgramFolder(const QString& executableDir)
{
    // Native separators become "/" first, so the bundle tests below match either style. Example:
    // "/Applications/pelorin2.app/Contents/MacOS" becomes
    // "/Applications/pelorin2.app/Contents/MacOS/", then "/Applications/".
    QString dir = withSeparator(QDir::fromNativeSeparators(executableDir));
    const QString sep = SysDirSeparator;
    if (dir.toLower().contains(sep + QStringLiteral("contents") + sep + QStringLiteral("macos") + sep)) {
        // The bundle name is matched case-insensitively, but the prefix keeps its original case.
        const int at = dir.toLower().indexOf(SoftwareName + QStringLiteral(".app"));
        dir = at < 0 ? QString() : dir.left(at);
    }
    // This test runs after the bundle step, so any path under /private/var/ ends as
    // "/Applications/", whatever the bundle step gave.
    if (dir.toLower().contains(sep + QStringLiteral("private") + sep + QStringLiteral("var") + sep))
        dir = sep + QStringLiteral("Applications") + sep;
    return dir;
}

AppFolders FoldersFor(const QString& curDir, const QString& homePath, const QString& documentsPath)
{
    AppFolders f;
    f.curDir = curDir;
    // An empty Documents path falls back to curDir as given, without adding a separator.
    f.documentsDir =
        documentsPath.isEmpty() ? curDir : withSeparator(QDir::fromNativeSeparators(documentsPath));
    f.homePath = homePath.isEmpty() ? curDir : QDir::fromNativeSeparators(homePath);
    // Strips every trailing "/" but keeps a lone "/", so "/home/u//" becomes "/home/u".
    while (f.homePath.size() > 1 && f.homePath.endsWith(SysDirSeparator))
        f.homePath.chop(1);

    // Example: homePath "/home/u" gives "/home/u/Tessary/", then "/home/u/Tessary/Pelorin 2/",
    // then "/home/u/Tessary/Pelorin 2/favorites/".
    f.tessaryDir = f.homePath + SysDirSeparator + QStringLiteral("Tessary") + SysDirSeparator;
    f.dataDir = f.tessaryDir + AppFolderName + SysDirSeparator;
    f.favsDir = f.dataDir + QStringLiteral("favorites") + SysDirSeparator;
    f.oldFavsDir = oldDataDir(f) + QStringLiteral("favorites") + SysDirSeparator;

    f.settingsFile = f.dataDir + SoftwareName + QStringLiteral(".ini");
    f.reportsHtmlFile = f.dataDir + QStringLiteral("reports-preview.html");
    f.keywordGeneratorFile = f.dataDir + QStringLiteral("keyword-generator-autosave.plkg");
    f.bestSellersFile = f.dataDir + QStringLiteral("best-sellers-autosave.plbs");
    f.keywordSearchFile = f.dataDir + QStringLiteral("product-search-autosave.plpf");
    f.groupsFile = f.favsDir + QStringLiteral("groups.plgf");
    return f;
}

bool CreateDataFolders(const AppFolders& folders)
{
    bool ok = true;
    // The order runs parent before child because mkdir makes one level only. If tessaryDir fails,
    // the other two fail with it; the loop still tries every folder.
    for (const QString& dir : {folders.tessaryDir, folders.dataDir, folders.favsDir})
        if (!QFileInfo(dir).isDir() && !QDir().mkdir(dir))
            ok = false;
    return ok;
}

OldDataCopy CopyOldDataFiles(const AppFolders& folders)
{
    OldDataCopy result;
    const QString old = oldDataDir(folders);

    // These are the five files carried over by name. The favorites autosave has no AppFolders
    // field, so its path is built here.
    const QStringList dataFiles{folders.settingsFile, folders.keywordGeneratorFile, folders.bestSellersFile,
                                folders.keywordSearchFile,
                                folders.dataDir + QStringLiteral("favorites-autosave.plpf")};
    for (const QString& target : dataFiles) {
        // Each source is the old folder plus the target's file name, so the old and new files
        // share a name.
        const QString source = old + QFileInfo(target).fileName();
        if (QFileInfo(source).isFile())
            copyIfMissing(source, target, result);
    }

    // The old favorites folder may hold subfolders; their files all land in folders.favsDir.
    const QString oldFavs = QDir::cleanPath(folders.oldFavsDir);
    // The whole favorites carry-over is skipped once the new groups file exists, or when there is
    // no old favorites folder.
    if (QFileInfo::exists(folders.groupsFile) || !QFileInfo(oldFavs).isDir())
        return result;
    QStringList sources;
    // Walks every subfolder and takes hidden files too; only files are listed, not folders.
    QDirIterator it(oldFavs, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        sources << it.next();
    // Same-named files in several subfolders: the shallowest (then the first by name) wins.
    std::sort(sources.begin(), sources.end(), [](const QString& a, const QString& b) {
        // Depth is the count of "/" in the full path. All paths share the oldFavs prefix, so this
        // compares depth below it: "favorites/a.plpf" sorts before "favorites/sub/a.plpf".
        const auto da = a.count(QLatin1Char('/'));
        const auto db = b.count(QLatin1Char('/'));
        return da != db ? da < db : a < b;
    });
    // After the first file of a name is copied, copyIfMissing finds the target present and
    // silently skips any later file of that name.
    for (const QString& source : sources)
        copyIfMissing(source, folders.favsDir + QFileInfo(source).fileName(), result);
    return result;
}

// folders must not be null, and it is overwritten whole. The result of CreateDataFolders is not
// checked; a missing folder shows up as copy errors in the returned list.
OldDataCopy PrepareFolders(AppFolders* folders)
{
    *folders = FoldersFor(ProgramFolder(QCoreApplication::applicationDirPath()), QDir::homePath(),
                          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    CreateDataFolders(*folders);
    return CopyOldDataFiles(*folders);
}
