#include "base/settings/Folders.h"

#include "platform/core/DialogProvider.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

const QString SysDirSeparator = QStringLiteral("/");
const QString SoftwareName = QStringLiteral("pelorin2");
const QString AppFolderName = QStringLiteral("Pelorin 2");
const QString DefaultFileName = QStringLiteral("untitled");
QString SysHomePath;

namespace {
QString withSeparator(QString dir)
{
    if (!dir.endsWith(SysDirSeparator))
        dir += SysDirSeparator;
    return dir;
}

// The old installation kept its data straight in this home subfolder.
QString oldDataDir()
{
    return SysHomePath + SysDirSeparator + QStringLiteral("Pelorin2") + SysDirSeparator;
}

bool copyIfMissing(const QString& source, const QString& target, OldDataCopy& result)
{
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    QFile file(source);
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
    QString dir = withSeparator(QDir::fromNativeSeparators(executableDir));
    const QString sep = SysDirSeparator;
    if (dir.toLower().contains(sep + QStringLiteral("contents") + sep + QStringLiteral("macos") + sep)) {
        const int at = dir.toLower().indexOf(SoftwareName + QStringLiteral(".app"));
        dir = at < 0 ? QString() : dir.left(at);
    }
    if (dir.toLower().contains(sep + QStringLiteral("private") + sep + QStringLiteral("var") + sep))
        dir = sep + QStringLiteral("Applications") + sep;
    return dir;
}

void SetFolderGlobals(const QString& homePath, const QString& documentsPath)
{
    DocumentsDir =
        documentsPath.isEmpty() ? CurDir : withSeparator(QDir::fromNativeSeparators(documentsPath));
    SysHomePath = homePath.isEmpty() ? CurDir : QDir::fromNativeSeparators(homePath);
    while (SysHomePath.size() > 1 && SysHomePath.endsWith(SysDirSeparator))
        SysHomePath.chop(1);

    TessaryDir = SysHomePath + SysDirSeparator + QStringLiteral("Tessary") + SysDirSeparator;
    DataDir = TessaryDir + AppFolderName + SysDirSeparator;
    FavsDir = DataDir + QStringLiteral("favorites") + SysDirSeparator;

    SoftIniFile = DataDir + SoftwareName + QStringLiteral(".ini");
    ReportsHTMLFile = DataDir + QStringLiteral("reports-preview.html");
    KeywordGeneratorFile = DataDir + QStringLiteral("keyword-generator-autosave.plkg");
    BestSellersFile = DataDir + QStringLiteral("best-sellers-autosave.plbs");
    KeywordSearchFile = DataDir + QStringLiteral("product-search-autosave.plpf");
    GroupsFile = FavsDir + QStringLiteral("groups.plgf");

    WorkingDir = DocumentsDir;
}

bool CreateDataFolders()
{
    bool ok = true;
    for (const QString& dir : {TessaryDir, DataDir, FavsDir})
        if (!QFileInfo(dir).isDir() && !QDir().mkdir(dir))
            ok = false;
    return ok;
}

OldDataCopy CopyOldDataFiles()
{
    OldDataCopy result;
    const QString old = oldDataDir();

    const QStringList dataFiles{SoftIniFile, KeywordGeneratorFile, BestSellersFile, KeywordSearchFile,
                                DataDir + QStringLiteral("favorites-autosave.plpf")};
    for (const QString& target : dataFiles) {
        const QString source = old + QFileInfo(target).fileName();
        if (QFileInfo(source).isFile())
            copyIfMissing(source, target, result);
    }

    // The old favourites folder may hold subfolders; their files all land in FavsDir.
    const QString oldFavs = old + QStringLiteral("favorites");
    if (QFileInfo::exists(GroupsFile) || !QFileInfo(oldFavs).isDir())
        return result;
    QStringList sources;
    QDirIterator it(oldFavs, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        sources << it.next();
    // Same-named files in several subfolders: the shallowest (then the first by name) wins.
    std::sort(sources.begin(), sources.end(), [](const QString& a, const QString& b) {
        const auto da = a.count(QLatin1Char('/'));
        const auto db = b.count(QLatin1Char('/'));
        return da != db ? da < db : a < b;
    });
    for (const QString& source : sources)
        copyIfMissing(source, FavsDir + QFileInfo(source).fileName(), result);
    return result;
}

OldDataCopy PrepareFolders()
{
    CurDir = ProgramFolder(QCoreApplication::applicationDirPath());
    SetFolderGlobals(QDir::homePath(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    CreateDataFolders();
    return CopyOldDataFiles();
}

void OpenDataFolder()
{
    DialogProvider::instance().openUrl(QUrl::fromLocalFile(DataDir));
}
