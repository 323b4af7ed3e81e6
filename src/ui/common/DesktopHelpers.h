#pragma once

#include "base/desktop/DesktopHelpers.h"

#include <QString>

// Message boxes (ShowWarningMessage, ShowInfoMessage, ShowErrorMessage, ConfirmMessage) and small
// desktop services shared by every window. The boxes and the openers go through DialogProvider, so
// tests answer and record them.

// Opens an http/https address in the default browser (see TMisc::Open).
void ShowWebpage(const QString& URL);
// Opens a local file or folder with the application the desktop associates with it.
void ShellOpen(const QString& Path);

// Puts the text, trimmed, on the clipboard.
void CopyToClip(const QString& Text);
// The clipboard's text, trimmed; empty without a clipboard.
QString PasteFromClip();
