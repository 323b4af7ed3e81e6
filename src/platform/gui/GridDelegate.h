#pragma once

#include "platform/core/GridTypes.h"

#include <QStyledItemDelegate>

#include <functional>

// Draws the grid's cells (fill, a check box alone in column 0, anchors as links) and, in an
// editable grid, provides the inline editors.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Items of a drop-down list, asked for each time the editor opens.
    using ItemsHook = std::function<QStringList(int col, int row)>;
    // Asked before an edit is written: false refuses it, and the cell gets `text` as the hook
    // left it (the filter editor empties it).
    using ValidateHook = std::function<bool(int col, int row, QString& text)>;

    explicit GridDelegate(QObject* parent = nullptr);

    // Where the check box of column 0 stands inside its cell.
    static QRect checkBoxRect(const QRect& cellRect, const QWidget* widget);

    void setColumnEditor(int col, GridCellEditor kind);
    GridCellEditor columnEditor(int col) const;
    void setItemsHook(ItemsHook hook) { m_itemsHook = std::move(hook); }
    void setValidateHook(ValidateHook hook) { m_validateHook = std::move(hook); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

Q_SIGNALS:
    // (col, row) in grid rows (title row 0).
    void editorOpened(int col, int row);
    void comboClosedUp(int col, int row);

private:
    QHash<int, GridCellEditor> m_editors;
    ItemsHook m_itemsHook;
    ValidateHook m_validateHook;
};
