#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Every message box, confirmation, file dialog and desktop "open" goes through one provider.
// The program installs the Qt one; tests install a recorder that answers and records.
enum class MessageKind { Warning, Information, Error };

class DialogProvider {
public:
    virtual ~DialogProvider() = default;

    virtual void showMessage(MessageKind kind, const QString& text) = 0;
    // Yes/No question; true only for Yes.
    virtual bool confirm(const QString& text) = 0;

    // Empty result: the user cancelled.
    virtual QString openFileName(const QString& title, const QString& dir, const QString& filter) = 0;
    virtual QStringList openFileNames(const QString& title, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& dir, const QString& filter,
                                 const QString& defaultName) = 0;
    virtual QString folderName(const QString& title, const QString& dir) = 0;

    // Opens a web address or a local file/folder with the desktop's application.
    virtual bool openUrl(const QUrl& url) = 0;

    // The provider in use: the installed one, else the program's own (the Qt one, set at start-up),
    // else one that shows nothing and answers No / Cancel.
    static DialogProvider& instance();
    // Installs a provider (not owned); nullptr restores the program's own.
    static void install(DialogProvider* provider);
    // The program's own provider (not owned), used while none is installed.
    static void setProgramProvider(DialogProvider* provider);
};
