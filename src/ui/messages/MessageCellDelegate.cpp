/*
 * Paints one message-list column per delegate. The style draws only the cell fill. A picture
 * column then draws the row's image, scaled and centred. A text column draws the text with its
 * tags stripped, wrapped inside the cell.
 */
#include "ui/messages/MessageCellDelegate.h"

#include "platform/core/GridModel.h"

#include <QApplication>
#include <QPainter>

MessageCellDelegate::MessageCellDelegate(Kind kind, PictureOf pictureOf, QObject* parent)
    : QStyledItemDelegate(parent), m_kind(kind), m_pictureOf(std::move(pictureOf))
{
}

void MessageCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Markup in a message is not rendered; its tags are left out.
    const QString text = GridModel::stripTags(opt.text);
    // Cleared so that the style's fill pass draws no text of its own.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    // Falls back to the application style when the option carries no widget.
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The fill only; picture and text are ours.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // A 3-pixel inset on every side: a 65-pixel row leaves 59 pixels of height for the picture or
    // the text.
    const QRect inner = option.rect.adjusted(3, 3, -3, -3);
    if (m_kind == Kind::Picture) {
        // Grid rows count the (hidden) title row.
        const QImage picture = m_pictureOf ? m_pictureOf(index.row() + 1) : QImage();
        if (picture.isNull() || inner.isEmpty())
            return;
        const QImage scaled = picture.scaled(inner.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Centres the scaled image. With a 100×59 inner area and a 59×59 picture, it lands 20
        // pixels in from the left, flush with the top of the inner area.
        const QPoint at(inner.left() + (inner.width() - scaled.width()) / 2,
                        inner.top() + (inner.height() - scaled.height()) / 2);
        painter->drawImage(at, scaled);
        return;
    }
    if (text.isEmpty())
        return;
    painter->save();
    painter->setFont(opt.font);
    // Always the Normal group's text colour, whatever state the cell is in.
    painter->setPen(opt.palette.color(QPalette::Normal, QPalette::Text));
    // Wrapped lines that run past the inset area are cut off.
    painter->setClipRect(inner);
    painter->drawText(inner, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text);
    painter->restore();
}
