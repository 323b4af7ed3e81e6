/*
 * Moves a CheckGroupPicker's ticks to and from text. Restoring applies a stored text over the
 * picker's current states, or ticks every item when the text is empty. Saving writes the states in
 * the settings file under the picker's object name.
 */
#include "ui/common/CheckGroupHelpers.h"

#include "base/settings/CheckmarksText.h"
#include "base/settings/Settings.h"
#include "platform/gui/CheckGroupPicker.h"
#include "ui/common/DesktopHelpers.h"

void SetCheckmarksFromString(QObject* control, const QString& text)
{
    auto* picker = qobject_cast<CheckGroupPicker*>(control);
    if (!picker)
        return;
    const QList<bool> before = picker->checkedStates();
    const QList<bool> after = ApplyCheckmarksString(before, text);
    // Only items whose state differs are set, so items that do not change get no setChecked call.
    for (int i = 0; i < after.size(); ++i)
        if (after[i] != before[i])
            picker->setChecked(i, after[i]);
}

void RestoreCheckmarks(QObject* control, const QString& text)
{
    auto* picker = qobject_cast<CheckGroupPicker*>(control);
    if (!picker)
        return;
    if (text.isEmpty())
        picker->setAllChecked(true);
    else
        SetCheckmarksFromString(picker, text);
}

QString SaveCheckmarksToINI(QObject* control, const QString& iniFile)
{
    auto* picker = qobject_cast<CheckGroupPicker*>(control);
    if (!picker || picker->objectName().isEmpty())
        return {};
    Settings settings(iniFile);
    // A successful write returns an empty string. A failed one is shown through
    // ShowSettingsWarning, once per distinct text, and its error is returned.
    if (settings.writeValue(picker->objectName(), CheckmarksToString(picker->checkedStates())))
        return {};
    ShowSettingsWarning(settings.lastError());
    return settings.lastError();
}
