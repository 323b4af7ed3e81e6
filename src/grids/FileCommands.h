#pragma once

#include "base/settings/Folders.h"
#include "platform/core/DialogFilter.h"

#include <QString>
#include <QStringList>

class GridModel;

// The common steps of the save and load commands: dialog filters, the proposed name in the
// working folder, the forced extension, the working folder kept after a file was chosen.

// The dialog filters, as the program names them ("description|patterns|description|patterns").
inline const QString kCsvFilter = QStringLiteral("Comma Delimited Files (*.csv)|*.CSV|All Files|*.*");
inline const QString kTxtFilter = QStringLiteral("Text Files (*.txt)|*.TXT|All Files|*.*");
inline const QString kHtmlFilter = QStringLiteral("HTML Website Files (*.HTML)|*.HTML|All Files|*.*");
inline const QString kBestSellersProjectFilter =
    QStringLiteral("Pelorin Bestseller Project File (*.plbs)|*.PLBS|All Files|*.*");
inline const QString kProductSearchProjectFilter =
    QStringLiteral("Pelorin Product Search Project File (*.plpf)|*.PLPF|All Files|*.*");
inline const QString kKeywordProjectFilter =
    QStringLiteral("Pelorin Keyword Generator Project File (*.plkg)|*.PLKG|All Files|*.*");
inline const QString kLinkProjectsFilter = QStringLiteral(
    "Pelorin Product Search Project File (*.plpf)|*.PLPF|Pelorin Bestseller Project File (*.plbs)|*.PLBS");

// The filter of a save command by file type: "csv", "txt", or a project extension.
QString SaveFilterFor(const QString& fileType);

// The save dialog in WorkingDir with proposedName; the chosen name gets the extension ext
// (ForceExtension). When that changed the name and a file of the new name exists, the user is
// asked before it is replaced (the dialog asked only about the name chosen). "" when cancelled.
QString AskSaveFileName(const QString& filter, const QString& proposedName, const QString& ext);

// The open dialog in WorkingDir: several files when multi is set, else one. Empty: cancelled.
QStringList AskOpenFileNames(const QString& filter, bool multi);

// WorkingDir becomes the file's folder, stored in the settings.
void RememberWorkingDir(const QString& fileName);

// The save commands' empty check: exactly the title row and one row whose column col is empty.
bool IsEmptyForSave(const GridModel& grid, int col);
inline const QString kEmptyTableMessage = QStringLiteral("The data table is empty");
