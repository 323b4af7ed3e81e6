#pragma once

#include <QString>

// The settings the main window takes at start-up, read in one go from the settings file.
struct StartupSettings {
    QString workingDir;      // the last working folder; the Documents folder when none is stored
    bool kgAutoSave = false; // KG_AutoSaveCB
    bool bsAutoSave = false; // BS_AutoSaveCB
    bool ksAutoSave = false; // KS_AutoSaveCB
    QString bsCols;          // BSColsCCBX as stored ("1,"/"0," per item); empty: tick every item
    QString ksCols;          // KSColsCCBX
    QString favsCols;        // FavsColsCCBX
    QString error;           // why the file could not be read; the values are then the defaults
};

// Reads the start-up settings from the file at iniPath. A missing file, a missing key and a file
// that cannot be read all give the defaults; only the last sets error. Never fails otherwise.
StartupSettings ReadStartupSettings(const QString& iniPath, const QString& documentsDir);

// Applies the section "HOSTS" of the settings file to the Hosts table (defaults for what it does
// not name). Returns the read problem, empty when the file was read or is missing.
QString LoadHostsFromSettings(const QString& iniPath);
