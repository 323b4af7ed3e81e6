#pragma once

#include <QString>

// The message boxes, through DialogProvider so that tests answer and record them. Windows reach
// them through ui/common/DesktopHelpers.h; they stay down here only while the files the layers
// check still holds show a box of their own.

void ShowWarningMessage(const QString& Msg);
void ShowInfoMessage(const QString& Msg);
void ShowErrorMessage(const QString& Msg);
// Yes/No question: true only when the user chose Yes.
bool ConfirmMessage(const QString& Msg);
