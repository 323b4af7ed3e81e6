/*
 * Draws each node with only the visible part of its category line, in bold when the line carries
 * the bold mark.
 */
#include "ui/search/CategoryItemDelegate.h"

#include "search/CategoryList.h"

void CategoryItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QString line = index.data(Qt::DisplayRole).toString();
    option->text = CategoryVisibleText(line);
    if (CategoryTextIsBold(line))
        option->font.setBold(true);
}
