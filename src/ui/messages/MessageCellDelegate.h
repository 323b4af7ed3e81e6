#pragma once

#include <QImage>
#include <QStyledItemDelegate>

#include <functional>

// Draws the cells of the message list: the row's fill, the message picture (scaled to fit its
// cell) and the message text wrapped over the row's lines, as plain text without its tags.
class MessageCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Kind { Picture, Text };
    // The picture of a grid row (null: none).
    using PictureOf = std::function<QImage(int row)>;

    MessageCellDelegate(Kind kind, PictureOf pictureOf, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    Kind m_kind;
    PictureOf m_pictureOf;
};
