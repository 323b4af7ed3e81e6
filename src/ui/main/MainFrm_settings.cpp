// The settings the main window keeps: working folder, autosave switches, column pickers.
#include "ui/main/MainFrm.h"

#include "base/settings/Settings.h"
#include "base/settings/StartupSettings.h"
#include "platform/gui/CheckGroupPicker.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/CheckGroupHelpers.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FileDialogs.h"

#include <QCheckBox>
#include <QSignalBlocker>

// Writes the checkbox's state to the ini file under key at once. A failed write shows the settings
// object's last error.
void TMainForm::StoreSwitch(SettingKey key, const QCheckBox* box)
{
    Settings settings(SoftIniFile);
    if (!settings.writeBool(key, box->isChecked()))
        ShowSettingsWarning(settings.lastError());
}

void TMainForm::SaveWorkingDir()
{
    StoreWorkingDir(SoftIniFile, WorkingDir);
}

void TMainForm::OpenWorkingDir()
{
    ::OpenWorkingDir(SoftIniFile, WorkingDir);
}

// Applies the stored start-up settings to the window. A read error goes through
// ShowSettingsProblem, so before the splash closes it waits with the other start-up warnings.
void TMainForm::ApplyStartupSettings()
{
    const StartupSettings s = ReadStartupSettings(SoftIniFile, DocumentsDir);
    ShowSettingsProblem(s.error);
    WorkingDir = s.workingDir;
    // Taking the stored states must not write them back.
    const QSignalBlocker kg(TabItem1->KG_AutoSaveCB), bs(TabItem2->BS_AutoSaveCB),
        ks(TabItem4->KS_AutoSaveCB);
    TabItem1->KG_AutoSaveCB->setChecked(s.kgAutoSave);
    TabItem2->BS_AutoSaveCB->setChecked(s.bsAutoSave);
    TabItem4->KS_AutoSaveCB->setChecked(s.ksAutoSave);
    // Restores checkmarks only into pickers whose items were set when the tabs were built.
    RestoreCheckmarks(TabItem2->BSColsCCBX, s.bsCols);
    RestoreCheckmarks(TabItem4->KSColsCCBX, s.ksCols);
    RestoreCheckmarks(TabItem3->FavsColsCCBX, s.favsCols);
}
