#pragma once

#include <QString>

// Message boxes and small desktop services shared by every window. The boxes and the openers go
// through DialogProvider, so tests answer and record them.

void ShowWarningMessage(const QString& Msg);
void ShowInfoMessage(const QString& Msg);
void ShowErrorMessage(const QString& Msg);
// Yes/No question: true only when the user chose Yes.
bool ConfirmMessage(const QString& Msg);
// Shows a settings problem as a warning, once per distinct text in a run; empty text shows nothing.
void ShowSettingsWarning(const QString& problem);

// Opens an http/https address in the default browser (see TMisc::Open).
void ShowWebpage(const QString& URL);
// Opens a local file or folder with the application the desktop associates with it; when the
// desktop opens nothing, a warning names the file or folder.
void ShellOpen(const QString& Path);
// Opens the data folder in the desktop's file browser ("Open data folder").
void OpenDataFolder(const QString& dataDir);

// Puts the text, trimmed, on the clipboard.
void CopyToClip(const QString& Text);
// The clipboard's text, trimmed; empty without a clipboard.
QString PasteFromClip();
