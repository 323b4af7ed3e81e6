/*
 * Thin wrappers send message boxes and yes/no questions through the DialogProvider instance and
 * open addresses and local paths through TMisc. They also move text to and from the clipboard,
 * trimmed of characters with codes 0 to 32.
 */
#include "ui/common/DesktopHelpers.h"

#include "base/settings/Settings.h"
#include "platform/core/DialogProvider.h"
#include "ui/common/TMisc.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace {
// Trimming drops characters with codes 0 to 32 only (not every Unicode blank).
QString trimControls(const QString& text)
{
    // Example: "\t abc \n" gives "abc"; a text made only of such characters gives an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

QClipboard* clipboard()
{
    // A clipboard exists only under a QGuiApplication. Under a plain core application this returns
    // null, so copying does nothing and pasting returns an empty string.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    return gui ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

void ShowWarningMessage(const QString& Msg)
{
    DialogProvider::instance().showMessage(MessageKind::Warning, Msg);
}

void ShowInfoMessage(const QString& Msg)
{
    DialogProvider::instance().showMessage(MessageKind::Information, Msg);
}

void ShowErrorMessage(const QString& Msg)
{
    DialogProvider::instance().showMessage(MessageKind::Error, Msg);
}

bool ConfirmMessage(const QString& Msg)
{
    return DialogProvider::instance().confirm(Msg);
}

void ShowSettingsWarning(const QString& problem)
{
    // recordWarning decides whether the text is shown; a text it has already recorded shows
    // nothing.
    if (Settings::recordWarning(problem))
        ShowWarningMessage(problem);
}

void ShowWebpage(const QString& URL)
{
    TMisc::Open(URL);
}

void ShellOpen(const QString& Path)
{
    // An empty path opens nothing and shows no warning.
    if (Path.isEmpty())
        return;
    // A file URL carries any character of the name; no shell quoting is involved.
    TMisc::OpenOrWarn(QUrl::fromLocalFile(QFileInfo(Path).absoluteFilePath()));
}

void OpenDataFolder(const QString& dataDir)
{
    ShellOpen(dataDir);
}

void CopyToClip(const QString& Text)
{
    if (QClipboard* board = clipboard())
        board->setText(trimControls(Text));
}

QString PasteFromClip()
{
    if (QClipboard* board = clipboard())
        return trimControls(board->text());
    return {};
}
