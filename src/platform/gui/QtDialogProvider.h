#pragma once

#include "platform/core/DialogProvider.h"

class QWidget;

// The window the boxes and file dialogs belong to: the DialogOwner's window while it is shown,
// else the modal window on top, else the active window.
QWidget* DialogParent();

// The real dialogs: QMessageBox, QFileDialog and QDesktopServices.
class QtDialogProvider : public DialogProvider {
public:
    void showMessage(MessageKind kind, const QString& text) override;
    bool confirm(const QString& text) override;
    QString openFileName(const QString& title, const QString& dir, const QString& filter) override;
    QStringList openFileNames(const QString& title, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& dir, const QString& filter,
                         const QString& defaultName) override;
    QString folderName(const QString& title, const QString& dir) override;
    bool openUrl(const QUrl& url) override;
};
