/*
 * Each call passes its text with a message kind to the DialogProvider instance; ConfirmMessage
 * returns that provider's Yes/No answer.
 */
#include "base/desktop/DesktopHelpers.h"

#include "platform/core/DialogProvider.h"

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
