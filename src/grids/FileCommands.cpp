/*
 * Maps a save command's file type to its dialog filter, and gives the save commands' shared test
 * for a grid that holds nothing to save.
 */
#include "grids/FileCommands.h"

#include "base/text/TextHelpers.h"
#include "platform/core/GridModel.h"

#include <QDir>
#include <QFileInfo>

QString SaveFilterFor(const QString& fileType)
{
    // The type is lower-cased first, so "CSV" and "csv" get the same filter; any other type gets
    // plain "All Files".
    const QString type = LowerAscii(fileType);
    if (type == QLatin1String("csv"))
        return kCsvFilter;
    if (type == QLatin1String("txt"))
        return kTxtFilter;
    if (type == QLatin1String("plbs"))
        return kBestSellersProjectFilter;
    if (type == QLatin1String("plpf"))
        return kProductSearchProjectFilter;
    if (type == QLatin1String("plkg"))
        return kKeywordProjectFilter;
    if (type == QLatin1String("html"))
        return kHtmlFilter;
    return QStringLiteral("All Files|*.*");
}

bool IsEmptyForSave(const GridModel& grid, int col)
{
    // Row 0 is the title row, so two rows means a single data row; it counts as empty when its
    // cell in column col is empty.
    return grid.rowCount() == 2 && grid.cell(col, 1).isEmpty();
}
