#include "grids/FileCommands.h"

#include "base/desktop/DesktopHelpers.h"
#include "base/settings/Globals.h"
#include "base/settings/WorkingFolder.h"
#include "base/text/TextHelpers.h"
#include "platform/core/DialogProvider.h"
#include "platform/core/GridModel.h"

#include <QDir>
#include <QFileInfo>

QString SaveFilterFor(const QString& fileType)
{
    const QString type = LowerAscii(fileType);
    if (type == QLatin1String("csv"))
        return kCsvFilter;
    if (type == QLatin1String("txt"))
        return kTxtFilter;
    if (type == QLatin1String("plbs"))
        return kBestSellersProjectFilter;
    if (type == QLatin1String("plpf"))
        return kProductSearchProjectFilter;
    if (type == QLatin1String("plkg"))
        return kKeywordProjectFilter;
    if (type == QLatin1String("html"))
        return kHtmlFilter;
    return QStringLiteral("All Files|*.*");
}

QString AskSaveFileName(const QString& filter, const QString& proposedName, const QString& ext)
{
    const QString chosen =
        DialogProvider::instance().saveFileName(QString(), WorkingDir, DialogFilter(filter), proposedName);
    if (chosen.isEmpty())
        return QString();
    const QString forced = ForceExtension(chosen, ext);
    if (forced != chosen && QFileInfo::exists(forced) &&
        !ConfirmMessage(QStringLiteral("The file ") + QDir::toNativeSeparators(forced) +
                        QStringLiteral(" already exists. Do you want to replace it?")))
        return QString();
    return forced;
}

QStringList AskOpenFileNames(const QString& filter, bool multi)
{
    DialogProvider& dialogs = DialogProvider::instance();
    if (multi)
        return dialogs.openFileNames(QString(), WorkingDir, DialogFilter(filter));
    const QString one = dialogs.openFileName(QString(), WorkingDir, DialogFilter(filter));
    return one.isEmpty() ? QStringList() : QStringList{one};
}

void RememberWorkingDir(const QString& fileName)
{
    QString folder = QFileInfo(fileName).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    WorkingDir = folder;
    SaveWorkingDir();
}

bool IsEmptyForSave(const GridModel& grid, int col)
{
    return grid.rowCount() == 2 && grid.cell(col, 1).isEmpty();
}
