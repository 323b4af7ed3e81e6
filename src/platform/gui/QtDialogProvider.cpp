#include "platform/gui/QtDialogProvider.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {
QWidget* dialogParent()
{
    return QApplication::activeWindow();
}
} // namespace

void QtDialogProvider::showMessage(MessageKind kind, const QString& text)
{
    QMessageBox::Icon icon = QMessageBox::Warning;
    if (kind == MessageKind::Information)
        icon = QMessageBox::Information;
    else if (kind == MessageKind::Error)
        icon = QMessageBox::Critical;
    QMessageBox box(icon, QString(), text, QMessageBox::Ok, dialogParent());
    box.exec();
}

bool QtDialogProvider::confirm(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No,
                    dialogParent());
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogProvider::openFileName(const QString& title, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(dialogParent(), title, dir, filter);
}

QStringList QtDialogProvider::openFileNames(const QString& title, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileNames(dialogParent(), title, dir, filter);
}

QString QtDialogProvider::saveFileName(const QString& title, const QString& dir, const QString& filter,
                                       const QString& defaultName)
{
    const QString start = defaultName.isEmpty() ? dir : QDir(dir).filePath(defaultName);
    return QFileDialog::getSaveFileName(dialogParent(), title, start, filter);
}

QString QtDialogProvider::folderName(const QString& title, const QString& dir)
{
    return QFileDialog::getExistingDirectory(dialogParent(), title, dir);
}

bool QtDialogProvider::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
