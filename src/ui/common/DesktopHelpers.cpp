#include "ui/common/DesktopHelpers.h"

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
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    return gui ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

void ShowWebpage(const QString& URL)
{
    TMisc::Open(URL);
}

void ShellOpen(const QString& Path)
{
    if (Path.isEmpty())
        return;
    // A file URL carries any character of the name; no shell quoting is involved.
    DialogProvider::instance().openUrl(QUrl::fromLocalFile(QFileInfo(Path).absoluteFilePath()));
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
