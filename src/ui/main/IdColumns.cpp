#include "ui/main/IdColumns.h"

#include "platform/core/GridModel.h"
#include "platform/gui/GridView.h"

#include <QFontMetrics>

void fitIdColumns(GridView* view)
{
    GridModel* grid = view->grid();
    // The longest id the marketplace gives has 19 digits; digits are alike wide in most fonts.
    const int needed = view->fontMetrics().horizontalAdvance(QString(19, QLatin1Char('0'))) + 12;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QStringView title = grid->cellView(c, 0);
        const bool holdsIds = title == QLatin1String("ID") || title.endsWith(QLatin1String(" ID"));
        if (holdsIds && grid->columnWidth(c) > 0 && grid->columnWidth(c) < needed)
            grid->setColumnWidth(c, needed);
    }
}
