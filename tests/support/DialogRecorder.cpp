/*
 * Stands in for the program's DialogProvider in tests: each box or dialog is first recorded in
 * m_shown, then answered from the front of the queue when that answer's type fits. A box or dialog
 * with no fitting answer fails the test unless lenient and gets the cancelled or negative result.
 * current() gives the recorder installed by setCurrent, or a static fallback.
 */
#include "support/DialogRecorder.h"

#include "platform/core/DialogOwner.h"

#include <gtest/gtest.h>

namespace {
DialogRecorder* g_current = nullptr;
}

DialogRecorder& DialogRecorder::current()
{
    // The fallback means callers never get a null recorder; it is strict, so a dialog shown with
    // no recorder installed still fails the test.
    static DialogRecorder fallback;
    return g_current ? *g_current : fallback;
}

void DialogRecorder::setCurrent(DialogRecorder* recorder)
{
    g_current = recorder;
}

DialogRecorder& DialogRecorder::ok()
{
    m_answers.append(Answer{Answer::Ok, {}});
    return *this;
}

DialogRecorder& DialogRecorder::yes()
{
    m_answers.append(Answer{Answer::Yes, {}});
    return *this;
}

DialogRecorder& DialogRecorder::no()
{
    m_answers.append(Answer{Answer::No, {}});
    return *this;
}

DialogRecorder& DialogRecorder::path(const QString& path)
{
    m_answers.append(Answer{Answer::Path, {path}});
    return *this;
}

DialogRecorder& DialogRecorder::paths(const QStringList& paths)
{
    m_answers.append(Answer{Answer::Paths, paths});
    return *this;
}

QStringList DialogRecorder::texts() const
{
    QStringList list;
    for (const Shown& s : m_shown)
        list << s.text;
    return list;
}

void DialogRecorder::clear()
{
    m_answers.clear();
    m_shown.clear();
    m_opened.clear();
}

// Recording comes before matching, so unanswered dialogs still appear in shown(). An answer that
// does not fit stays at the front of the queue and is not skipped.
bool DialogRecorder::take(Answer::Type type, const QString& kind, const QString& text, Answer* out)
{
    Shown shown;
    shown.kind = kind;
    shown.text = text;
    shown.owner = DialogOwner::current();
    m_shown.append(shown);
    // Yes as the asked type stands for a confirmation, which either a Yes or a No answer fits.
    const bool confirmWanted = type == Answer::Yes;
    if (!m_answers.isEmpty()) {
        const Answer next = m_answers.first();
        // A Path and a Paths answer can stand in for each other.
        const bool matches = confirmWanted ? (next.type == Answer::Yes || next.type == Answer::No)
                                           : next.type == type ||
                                                 (type == Answer::Path && next.type == Answer::Paths) ||
                                                 (type == Answer::Paths && next.type == Answer::Path);
        if (matches) {
            m_answers.removeFirst();
            *out = next;
            return true;
        }
    }
    if (!m_lenient)
        ADD_FAILURE() << "Unexpected " << kind.toStdString() << ": " << text.toStdString();
    return false;
}

void DialogRecorder::showMessage(MessageKind kind, const QString& text)
{
    const QString name = kind == MessageKind::Warning       ? QStringLiteral("warning")
                         : kind == MessageKind::Information ? QStringLiteral("info")
                                                            : QStringLiteral("error");
    Answer a;
    // The answer's content does not matter here; it is only consumed.
    take(Answer::Ok, name, text, &a);
}

bool DialogRecorder::confirm(const QString& text)
{
    Answer a;
    // False both when No was queued and when nothing fitted.
    return take(Answer::Yes, QStringLiteral("confirm"), text, &a) && a.type == Answer::Yes;
}

void DialogRecorder::noteFileDialog(const QString& dir, const QString& filter, const QString& proposedName)
{
    // Relies on take having just appended this dialog's entry, so it must only be called right
    // after take.
    Shown& last = m_shown.last();
    last.dir = dir;
    last.filter = filter;
    last.proposedName = proposedName;
}

QString DialogRecorder::openFileName(const QString& title, const QString& dir, const QString& filter)
{
    Answer a;
    const bool answered = take(Answer::Path, QStringLiteral("open"), title, &a);
    noteFileDialog(dir, filter);
    // A queued path("") returns "", the cancelled result; a Paths answer gives its first entry,
    // and an empty list gives "".
    return answered ? a.paths.value(0) : QString();
}

QStringList DialogRecorder::openFileNames(const QString& title, const QString& dir, const QString& filter)
{
    Answer a;
    const bool answered = take(Answer::Paths, QStringLiteral("openmany"), title, &a);
    noteFileDialog(dir, filter);
    if (!answered)
        return {};
    QStringList list = a.paths;
    // Empty entries are dropped, so paths({""}) answers with an empty list.
    list.removeAll(QString());
    return list;
}

QString DialogRecorder::saveFileName(const QString& title, const QString& dir, const QString& filter,
                                     const QString& defaultName)
{
    Answer a;
    const bool answered = take(Answer::Path, QStringLiteral("save"), title, &a);
    noteFileDialog(dir, filter, defaultName);
    return answered ? a.paths.value(0) : QString();
}

// The start folder is neither used nor recorded for folder dialogs.
QString DialogRecorder::folderName(const QString& title, const QString&)
{
    Answer a;
    return take(Answer::Path, QStringLiteral("folder"), title, &a) ? a.paths.value(0) : QString();
}

bool DialogRecorder::openUrl(const QUrl& url)
{
    // The address is recorded even when opening is set to fail.
    m_opened.append(url);
    return !m_openingFails;
}
