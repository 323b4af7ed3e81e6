#include "platform/core/DialogProvider.h"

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
DialogProvider* g_program = nullptr;
} // namespace

DialogProvider& DialogProvider::instance()
{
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
