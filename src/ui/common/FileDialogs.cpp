/*
 * The file dialogs go through DialogProvider and open in WorkingDir. A chosen folder is kept in
 * WorkingDir and in the settings file, and any settings problem is shown once as a warning.
 */
#include "ui/common/FileDialogs.h"

#include "base/settings/Settings.h"
#include "base/settings/WorkingFolder.h"
#include "base/text/TextHelpers.h"
#include "grids/FileCommands.h"
#include "platform/core/DialogProvider.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"

#include <QDir>
#include <QFileInfo>

QString AskSaveFileName(const QString& filter, const QString& proposedName, const QString& ext)
{
    const QString chosen =
        DialogProvider::instance().saveFileName(QString(), WorkingDir, DialogFilter(filter), proposedName);
    if (chosen.isEmpty())
        return QString();
    // The name is checked again only when ForceExtension changed it and a file with the new name
    // already exists; answering No cancels with an empty result.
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
    // With a single choice the name is wrapped in a list; cancelling gives an empty list, never a
    // list holding an empty name.
    return one.isEmpty() ? QStringList() : QStringList{one};
}

void RememberWorkingDir(const QString& fileName)
{
    QString folder = QFileInfo(fileName).absolutePath();
    // A trailing "/" is added, the same rule the folder globals follow.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    WorkingDir = folder;
    // The new folder is also written to the settings file at once, and a failed write is warned
    // about.
    StoreWorkingDir(SoftIniFile, WorkingDir);
}

QString StoreWorkingDir(const QString& settingsFile, const QString& workingDir)
{
    const QString error = SaveWorkingDir(settingsFile, workingDir);
    ShowSettingsWarning(error);
    return error;
}

void OpenWorkingDir(const QString& settingsFile, const QString& workingDir)
{
    QString readError;
    // The folder is read through LastWorkingDir with workingDir passed in. A read problem is
    // warned about, and then the folder is opened; ShellOpen skips an empty path.
    const QString folder = LastWorkingDir(settingsFile, workingDir, &readError);
    ShowSettingsWarning(readError);
    ShellOpen(folder);
}
