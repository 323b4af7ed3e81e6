/*
 * Paints the title row from the model's header data: the styled section, an optional fill, a
 * picture looked up by name in a BitmapContainer and placed at the left or right, and the bold
 * title elided into the space beside it. A press records the section, the position and whether it
 * started on a resize handle. The matching release raises titleClicked only for a left-button
 * click that stayed in the same section and moved less than the drag distance, telling whether it
 * landed on the picture.
 */
#include "platform/gui/GridHeaderView.h"

#include "platform/gui/BitmapContainer.h"
#include "platform/gui/GridTableModel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kMargin = 3;
}

GridHeaderView::GridHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_bitmaps(&BitmapContainer::standard())
{
    setSectionsClickable(false); // clicks are ours: no column selection, no built-in sorting
    setHighlightSections(false);
    // Lets a column be resized down to nothing.
    setMinimumSectionSize(0);
}

void GridHeaderView::setBitmapContainer(const BitmapContainer* container)
{
    // A null container falls back to the shared standard one; the header owns neither.
    m_bitmaps = container ? container : &BitmapContainer::standard();
    viewport()->update();
}

QPixmap GridHeaderView::bitmapOf(int section) const
{
    if (!model())
        return {};
    const QString name = model()->headerData(section, Qt::Horizontal, GridTableModel::BitmapRole).toString();
    return name.isEmpty() ? QPixmap() : m_bitmaps->bitmap(name);
}

QRect GridHeaderView::bitmapRectIn(const QRect& sectionRect, int section) const
{
    const QPixmap pixmap = bitmapOf(section);
    if (pixmap.isNull())
        return {};
    // The device-independent size keeps a high-DPI pixmap at its logical size.
    const QSize size = pixmap.deviceIndependentSize().toSize();
    const bool right =
        model()->headerData(section, Qt::Horizontal, GridTableModel::BitmapAlignRole).toInt() ==
        int(GridBitmapAlign::Right);
    // QRect::right() is left + width - 1, hence the + 1. A section at 100 that is 80 wide puts a
    // 14-pixel picture at 163, ending at 176 with 3 pixels to spare; on the left it starts at 103.
    const int x = right ? sectionRect.right() - kMargin - size.width() + 1 : sectionRect.left() + kMargin;
    const int y = sectionRect.top() + (sectionRect.height() - size.height()) / 2;
    return QRect(QPoint(x, y), size);
}

QRect GridHeaderView::bitmapRect(int section) const
{
    if (section < 0 || section >= count() || isSectionHidden(section))
        return {};
    const QRect sectionRect(sectionViewportPosition(section), 0, sectionSize(section), height());
    return bitmapRectIn(sectionRect, section);
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);

    const QVariant fill = model()->headerData(logicalIndex, Qt::Horizontal, Qt::BackgroundRole);
    if (fill.canConvert<QColor>() && fill.value<QColor>().isValid())
        painter->fillRect(rect.adjusted(0, 0, -1, -1), fill.value<QColor>());

    QRect textRect = rect.adjusted(kMargin, 0, -kMargin, 0);
    const QRect picture = bitmapRectIn(rect, logicalIndex);
    if (!picture.isEmpty()) {
        painter->drawPixmap(picture, bitmapOf(logicalIndex));
        // The text goes on the side away from the picture, judged by which half of the cell the
        // picture's centre falls in.
        if (picture.center().x() < rect.center().x())
            textRect.setLeft(picture.right() + kMargin);
        else
            textRect.setRight(picture.left() - kMargin);
    }
    const QString text = model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    if (text.isEmpty() || textRect.width() <= 0)
        return;
    painter->save();
    QFont font = painter->font();
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(palette().color(QPalette::ButtonText));
    const QString elided = QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, elided);
    painter->restore();
}

void GridHeaderView::mousePressEvent(QMouseEvent* event)
{
    m_pressedSection = event->button() == Qt::LeftButton ? logicalIndexAt(event->position().toPoint()) : -1;
    m_pressPos = event->position().toPoint();
    // QHeaderView shows the split cursor over a resize handle, so a press there is a resize, not a
    // click.
    m_pressOnHandle = viewport()->cursor().shape() == Qt::SplitHCursor;
    QHeaderView::mousePressEvent(event);
}

void GridHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    const int section = m_pressedSection;
    // Cleared before the checks, so a later release without a press finds no section.
    m_pressedSection = -1;
    if (event->button() != Qt::LeftButton || section < 0 || m_pressOnHandle ||
        logicalIndexAt(pos) != section ||
        (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        return;
    Q_EMIT titleClicked(section, bitmapRect(section).contains(pos));
}
