/*
 * Checks a chosen file's extension before a loader uses it: a wrong one shows a warning and fails,
 * and a link project file may carry either of two extensions.
 */
#include "ui/common/FileExtensionChecks.h"

#include "base/text/TextHelpers.h"
#include "grids/ManualLinks.h"
#include "ui/common/DesktopHelpers.h"

bool CheckFileExtention(const QString& fileName, const QString& ext)
{
    if (HasFileExtension(fileName, ext))
        return true;
    ShowWarningMessage(UnrecognizedFileMessage(ext));
    return false;
}

bool CheckLinkProjectExtension(const QString& fileName)
{
    if (IsLinkProjectFile(fileName))
        return true;
    CheckFileExtention(fileName, QStringLiteral("plpf"));
    CheckFileExtention(fileName, QStringLiteral("plbs"));
    return false;
}
