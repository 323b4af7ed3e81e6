/*
 * Keeps the process-wide dialog state in three file-level pointers: an installed provider, the
 * program's provider and the current owner window. instance() chooses among the providers. Each
 * DialogOwner saves the owner before it and restores it on destruction, so owners nest like a
 * stack.
 */
#include "platform/core/DialogProvider.h"

#include "platform/core/DialogOwner.h"

#include <QDebug>

namespace {
// Used before the program sets its own provider: no window to show a box in.
class SilentDialogProvider : public DialogProvider {
public:
    void showMessage(MessageKind, const QString& text) override { qWarning().noquote() << text; }
    bool confirm(const QString&) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFileNames(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString folderName(const QString&, const QString&) override { return {}; }
    bool openUrl(const QUrl&) override { return false; }
};

DialogProvider* g_installed = nullptr;
QObject* g_owner = nullptr;
DialogProvider* g_program = nullptr;
} // namespace

DialogProvider& DialogProvider::instance()
{
    // The fallback is built on first use. It is returned only while neither pointer is set.
    static SilentDialogProvider silent;
    if (g_installed)
        return *g_installed;
    return g_program ? *g_program : silent;
}

void DialogProvider::install(DialogProvider* provider)
{
    g_installed = provider;
}

void DialogProvider::setProgramProvider(DialogProvider* provider)
{
    g_program = provider;
}

// Owners must be destroyed in the reverse order of their construction; otherwise a stale window
// would be restored as the current owner.
DialogOwner::DialogOwner(QObject* window) : m_previous(g_owner)
{
    g_owner = window;
}

DialogOwner::~DialogOwner()
{
    g_owner = m_previous;
}

QObject* DialogOwner::current()
{
    return g_owner;
}
