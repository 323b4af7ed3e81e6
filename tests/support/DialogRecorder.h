#pragma once

#include "platform/core/DialogProvider.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// Answers the program's boxes and dialogs from a queue and records everything shown.
// A box or dialog that no queued answer expects fails the test (unless lenient).
class DialogRecorder : public DialogProvider {
public:
    struct Shown {
        QString kind; // "warning", "info", "error", "confirm", "open", "openmany", "save", "folder"
        QString text; // message text, or the dialog's title
        // File dialogs: the start folder, the filter and the proposed name (save).
        QString dir;
        QString filter;
        QString proposedName;
        // The DialogOwner in force when it was shown.
        const QObject* owner = nullptr;
    };

    // Queue answers, consumed in order.
    DialogRecorder& ok();                      // one message box
    DialogRecorder& yes();                     // a confirmation answered Yes
    DialogRecorder& no();                      // a confirmation answered No
    DialogRecorder& path(const QString& path); // an open/save/folder dialog; "" = cancelled
    DialogRecorder& paths(const QStringList& paths);

    void setLenient(bool lenient) { m_lenient = lenient; }
    // A desktop that opens nothing (no browser, no application): openUrl records and answers false.
    void setOpeningFails(bool fails) { m_openingFails = fails; }
    int pendingAnswers() const { return int(m_answers.size()); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    const QList<QUrl>& openedUrls() const { return m_opened; }
    void clear();

    void showMessage(MessageKind kind, const QString& text) override;
    bool confirm(const QString& text) override;
    QString openFileName(const QString& title, const QString& dir, const QString& filter) override;
    QStringList openFileNames(const QString& title, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& dir, const QString& filter,
                         const QString& defaultName) override;
    QString folderName(const QString& title, const QString& dir) override;
    bool openUrl(const QUrl& url) override;

    // The recorder installed for the running test.
    static DialogRecorder& current();
    static void setCurrent(DialogRecorder* recorder);

private:
    struct Answer {
        enum Type { Ok, Yes, No, Path, Paths } type;
        QStringList paths;
    };
    bool take(Answer::Type type, const QString& kind, const QString& text, Answer* out);
    void noteFileDialog(const QString& dir, const QString& filter, const QString& proposedName = QString());

    QList<Answer> m_answers;
    QList<Shown> m_shown;
    QList<QUrl> m_opened;
    bool m_lenient = false;
    bool m_openingFails = false;
};
