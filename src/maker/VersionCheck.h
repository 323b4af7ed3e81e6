#pragma once

#include <QString>

#include <functional>
#include <optional>

// Compares two dotted versions part by part as numbers ("2.1.0.10" is newer than "2.1.0.8", "2.2" newer
// than "2.1.0.8"; missing parts count as 0). Negative, 0 or positive like a compare; nullopt when either
// is not digits separated by single dots.
std::optional<int> compareVersions(const QString& a, const QString& b);

enum class VersionCheckResult {
    UpToDate,       // nothing newer, or the announced version is unreadable
    UpdateOffered,  // the update window was shown and closed; the program goes on
    UpdateRequired, // the update window was closed and the update is required
    EndProgram      // the update window ended the program
};

// The start-up version check: reads the announced version from the application data into
// SOFTCHECKEDVERSION and, when it is newer than SOFTVERSION, runs showUpdateWindow (modal; returns
// true when the window itself ends the program). An update is required when forceUpdateVersion
// equals the announced version: the caller then shows requiredUpdateMessage() in an information
// box, opens versionPageUrl() and ends the program, as it ends it on EndProgram.
VersionCheckResult CheckVersion(const std::function<bool()>& showUpdateWindow);

// "This software version is not working corretly. It's required to install the new updated version."
QString requiredUpdateMessage();

// The download page with the program's identifier and installed version.
QString versionPageUrl();
