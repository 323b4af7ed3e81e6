#pragma once

#include <QString>

class QLabel;
class QMenu;
class QPlainTextEdit;

// Small helpers over the controls of the grids' windows.

// Index of the first top-level item of the menu (separators count) whose text, trimmed and with
// A-Z lower-cased, equals itemText so; -1 when none. Accelerator marks ("&") are not part of
// the text.
int GetMenuIndex(const QMenu* menu, const QString& itemText);

// prefix + the number of lines of the text that are not blank after trimming.
QString MemoTotalText(const QString& memoText, const QString& prefix);
// Shows MemoTotalText of the memo in the label.
void ShowMemoTotal(const QPlainTextEdit* memo, QLabel* label, const QString& prefix);
