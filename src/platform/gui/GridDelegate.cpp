/*
 * Paints each grid cell by letting the style draw only fill and selection, then drawing either a
 * centred check box or the elided text, underlined and link-coloured for anchors. Editors are
 * chosen per column, a line edit by default. A drop-down asks the items hook for its entries and
 * commits and closes as soon as the user picks one. Rows passed to hooks and signals are grid
 * rows, the model row plus 1, since grid row 0 is the title row shown by the header.
 */
#include "platform/gui/GridDelegate.h"

#include "platform/gui/GridTableModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

GridDelegate::GridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect GridDelegate::checkBoxRect(const QRect& cellRect, const QWidget* widget)
{
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget);
    // Centred both ways. The left offset is clamped at 0, so a narrow cell keeps the box at its
    // left edge. A 40 by 20 cell with a 13 by 13 indicator puts the box at left + 13, top + 3.
    return QRect(cellRect.left() + qMax(0, (cellRect.width() - w) / 2),
                 cellRect.top() + (cellRect.height() - h) / 2, w, h);
}

void GridDelegate::setColumnEditor(int col, GridCellEditor kind)
{
    m_editors.insert(col, kind);
}

GridCellEditor GridDelegate::columnEditor(int col) const
{
    return m_editors.value(col, GridCellEditor::LineEdit);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    const bool box = opt.features.testFlag(QStyleOptionViewItem::HasCheckIndicator);
    const Qt::CheckState state = opt.checkState;
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Fill and selection only; the text and the box are ours.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    if (box) {
        QStyleOptionViewItem indicator = opt;
        indicator.rect = checkBoxRect(option.rect, widget);
        indicator.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
        // Only Qt::Checked draws as ticked; a partial state is drawn unticked.
        indicator.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &indicator, painter, widget);
        return;
    }
    if (text.isEmpty())
        return;
    const bool link = index.data(GridTableModel::IsLinkRole).toBool();
    QFont font = opt.font;
    font.setUnderline(link);
    const QPalette::ColorGroup group =
        opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    // Selection wins over link colour, and a disabled cell takes its colours from the Disabled
    // group.
    const QPalette::ColorRole role = opt.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText
                                     : link                                     ? QPalette::Link
                                                                                : QPalette::Text;
    const QColor color = opt.palette.color(group, role);
    // Four pixels of padding on each side; the text is cut with an ellipsis to what remains.
    const QRect textRect = option.rect.adjusted(4, 0, -4, 0);
    painter->save();
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                      QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width()));
    painter->restore();
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    const int col = index.column();
    const int row = index.row() + 1;
    QWidget* editor = nullptr;
    switch (columnEditor(col)) {
    case GridCellEditor::None:
        return nullptr;
    case GridCellEditor::LineEdit:
        editor = new QLineEdit(parent);
        break;
    case GridCellEditor::DropDownList: {
        auto* combo = new QComboBox(parent);
        combo->addItems(m_itemsHook ? m_itemsHook(col, row) : QStringList());
        // Picking an entry writes it at once and closes the editor, then reports the cell.
        // const_cast is needed because createEditor is const while signals are not.
        connect(combo, &QComboBox::activated, this, [this, combo, col, row] {
            auto* self = const_cast<GridDelegate*>(this);
            Q_EMIT self->commitData(combo);
            Q_EMIT self->closeEditor(combo, QAbstractItemDelegate::NoHint);
            Q_EMIT self->comboClosedUp(col, row);
        });
        editor = combo;
        break;
    }
    }
    editor->setObjectName(QStringLiteral("GridCellEditor"));
    // Raised for every editor created; None columns return before reaching it.
    Q_EMIT const_cast<GridDelegate*>(this)->editorOpened(col, row);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Editors start from the raw cell text, not the DisplayRole text that visibleText produces. A
    // combo without that text as an entry gets index -1, so nothing is selected.
    const QString text = index.data(GridTableModel::RawTextRole).toString();
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(combo->findText(text));
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString text;
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        text = line->text();
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else
        return;
    // The hook may rewrite text in place; whatever it leaves is what setData stores.
    if (m_validateHook)
        m_validateHook(index.column(), index.row() + 1, text);
    model->setData(index, text, Qt::EditRole);
}
