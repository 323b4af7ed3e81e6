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

// The save commands' empty check: exactly the title row and one row whose column col is empty.
bool IsEmptyForSave(const GridModel& grid, int col);
inline const QString kEmptyTableMessage = QStringLiteral("The data table is empty");
