/*
 * Draws the standard grid-title pictures once, in code, into 14-pixel transparent pixmaps. They
 * are stored by name in a hash that bitmap, contains and addBitmap read and write. standard hands
 * out one shared container, built on its first call.
 */
#include "platform/gui/BitmapContainer.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Every picture starts transparent and antialiased; paint only adds strokes and fills on top.
QPixmap draw(const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(BitmapContainer::IconSize, BitmapContainer::IconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return pixmap;
}

const QColor kInk(70, 70, 70);
} // namespace

BitmapContainer::BitmapContainer()
{
    const qreal s = IconSize;
    m_bitmaps.insert(QStringLiteral("checkbox"), draw([s](QPainter& p) {
                         p.setPen(QPen(kInk, 1.2));
                         p.setBrush(Qt::white);
                         // The 1.5 inset keeps the 1.2-wide frame inside the pixmap: for s = 14
                         // the box runs from 1.5 to 12.5.
                         p.drawRect(QRectF(1.5, 1.5, s - 3, s - 3));
                         p.setPen(QPen(kInk, 1.8));
                         // For s = 14 the tick runs from (3.5, 7) down to (6, 10) and up to (10.5,
                         // 3.5).
                         p.drawPolyline(QPolygonF(
                             {QPointF(3.5, s / 2), QPointF(s / 2 - 1, s - 4), QPointF(s - 3.5, 3.5)}));
                     }));
    m_bitmaps.insert(QStringLiteral("filter"), draw([s](QPainter& p) {
                         QPainterPath funnel;
                         funnel.moveTo(1, 2);
                         funnel.lineTo(s - 1, 2);
                         funnel.lineTo(s / 2 + 1.5, s / 2);
                         funnel.lineTo(s / 2 + 1.5, s - 1.5);
                         funnel.lineTo(s / 2 - 1.5, s - 3);
                         funnel.lineTo(s / 2 - 1.5, s / 2);
                         funnel.closeSubpath();
                         p.setPen(Qt::NoPen);
                         p.setBrush(kInk);
                         p.drawPath(funnel);
                     }));
    // Both sort arrows share one triangle, 2 pixels in from the sides and 3 from top and bottom,
    // pointing down or up.
    const auto arrow = [s](bool down) {
        return draw([s, down](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            const qreal top = 3;
            const qreal bottom = s - 3;
            if (down)
                p.drawPolygon(QPolygonF({QPointF(2, top), QPointF(s - 2, top), QPointF(s / 2, bottom)}));
            else
                p.drawPolygon(QPolygonF({QPointF(2, bottom), QPointF(s - 2, bottom), QPointF(s / 2, top)}));
        });
    };
    m_bitmaps.insert(QStringLiteral("sort_down"), arrow(true));
    m_bitmaps.insert(QStringLiteral("sort_up"), arrow(false));
}

BitmapContainer& BitmapContainer::standard()
{
    // Built on first use, so a QGuiApplication must already exist when standard is first called.
    static BitmapContainer container;
    return container;
}
