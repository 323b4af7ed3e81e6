#pragma once

#include <QStyledItemDelegate>

// Draws a category node as the trees show it: a node's text is the whole category line, of which
// the hidden parts ("<Z>...</Z>") are not drawn and a "<b>" mark makes the name bold.
class CategoryItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
