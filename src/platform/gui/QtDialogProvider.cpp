/*
 * Implements the program's message boxes, file and folder choosers and address opening with Qt
 * dialogs and QDesktopServices. Every dialog is parented to the window DialogParent picks, so it
 * appears over the window that asked for it.
 */
#include "platform/gui/QtDialogProvider.h"

#include "platform/core/DialogOwner.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

// Prefers the visible window of the current DialogOwner widget, then the active modal widget, then
// the active window. The result can be null, in which case the dialog has no parent.
QWidget* DialogParent()
{
    if (auto* owner = qobject_cast<QWidget*>(DialogOwner::current())) {
        QWidget* window = owner->window();
        if (window->isVisible())
            return window;
    }
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void QtDialogProvider::showMessage(MessageKind kind, const QString& text)
{
    // Any kind other than Information or Error shows the warning icon.
    QMessageBox::Icon icon = QMessageBox::Warning;
    if (kind == MessageKind::Information)
        icon = QMessageBox::Information;
    else if (kind == MessageKind::Error)
        icon = QMessageBox::Critical;
    QMessageBox box(icon, QString(), text, QMessageBox::Ok, DialogParent());
    box.exec();
}

bool QtDialogProvider::confirm(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No,
                    DialogParent());
    // Only Yes confirms; any other result, such as No, gives false.
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogProvider::openFileName(const QString& title, const QString& dir, const QString& filter)
{
    // Qt returns an empty string when the user cancels.
    return QFileDialog::getOpenFileName(DialogParent(), title, dir, filter);
}

QStringList QtDialogProvider::openFileNames(const QString& title, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileNames(DialogParent(), title, dir, filter);
}

QString QtDialogProvider::saveFileName(const QString& title, const QString& dir, const QString& filter,
                                       const QString& defaultName)
{
    const QString start = defaultName.isEmpty() ? dir : QDir(dir).filePath(defaultName);
    return QFileDialog::getSaveFileName(DialogParent(), title, start, filter);
}

QString QtDialogProvider::folderName(const QString& title, const QString& dir)
{
    return QFileDialog::getExistingDirectory(DialogParent(), title, dir);
}

bool QtDialogProvider::openUrl(const QUrl& url)
{
    // Returns whether the desktop could open the address.
    return QDesktopServices::openUrl(url);
}
