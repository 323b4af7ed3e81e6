#pragma once

#include <QString>

// Message boxes and small desktop services shared by every window. The boxes and the openers go
// through DialogProvider, so tests answer and record them.

void ShowWarningMessage(const QString& Msg);
void ShowInfoMessage(const QString& Msg);
void ShowErrorMessage(const QString& Msg);
// Yes/No question: true only when the user chose Yes.
bool ConfirmMessage(const QString& Msg);

// Opens an http/https address in the default browser (see TMisc::Open).
void ShowWebpage(const QString& URL);
// Opens a local file or folder with the application the desktop associates with it.
void ShellOpen(const QString& Path);

// Puts the text, trimmed, on the clipboard.
void CopyToClip(const QString& Text);
// The clipboard's text, trimmed; empty without a clipboard.
QString PasteFromClip();

// Unpacks entry Index (from 0) of the zip archive into FileName, replacing it. The target is
// written through a temporary file, so a failure leaves an existing file as it was and no new one.
// Throws std::runtime_error on a missing or damaged archive, a bad index or a failed write;
// callers catch it (no exception may reach the event loop).
void ExtractToFile(const QString& ZipFileName, int Index, const QString& FileName);
