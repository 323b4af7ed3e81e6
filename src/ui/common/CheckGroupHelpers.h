#pragma once

#include <QString>

class QObject;

// The check-group pickers' ticks in the settings file, under a key named after the picker.
// Each routine works on a CheckGroupPicker and does nothing for any other control.

// Ticks and unticks the picker's items from a stored text (see ApplyCheckmarksString).
void SetCheckmarksFromString(QObject* control, const QString& text);

// Restores a picker at start-up: a stored text sets the items; an empty one (no file, no key)
// ticks every item, so the instant search looks in every column.
void RestoreCheckmarks(QObject* control, const QString& text);

// Writes the picker's ticks to the section "SETTINGS" of the settings file at iniFile, under the
// picker's object name; a picker without a name writes nothing. A failed write is shown as a
// warning and returned; empty on success.
QString SaveCheckmarksToINI(QObject* control, const QString& iniFile);
