/*
 * Animates a three-quarter arc with a timer that steps the start angle 30 degrees every 40 ms, a
 * full turn in 12 ticks. setAnimating starts or stops the timer, and paintEvent draws only while
 * it runs.
 */
#include "platform/gui/BusyIndicator.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent)
{
    m_timer.setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

void BusyIndicator::setAnimating(bool animating)
{
    if (animating == isAnimating())
        return;
    if (animating)
        m_timer.start();
    else
        m_timer.stop();
    update();
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    if (!isAnimating())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Six pixels are kept free so the 3-wide pen stays inside the widget: at the 38 by 30 size
    // hint the circle is 24 across and placed at (7, 3).
    const int side = std::min(width(), height()) - 6;
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    QPen pen(palette().color(QPalette::Highlight), 3, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // Angles in 1/16 degree; a three-quarter arc turning clockwise.
    painter.drawArc(circle, -m_angle * 16, 270 * 16);
}
