/*
 * Draws the shell windows' pictures in code: a diagonal gradient from the accent colour to a
 * darker shade of it, with the bold title in the upper two thirds and a smaller subtitle below it,
 * all in white. The font sizes scale with the picture's height but never go below a floor.
 */
#include "ui/shell/ShellPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

QColor ShellPictures::accent()
{
    return QColor(214, 90, 56);
}

QPixmap ShellPictures::titlePicture(const QSize& size, const QString& subtitle)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, accent());
    // darker(160) gives the accent at about 1/1.6 of its brightness, so the band fades toward the
    // bottom-right corner.
    gradient.setColorAt(1, accent().darker(160));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setBold(true);
    // One fifth of the height, at least 12 px; for a 526 by 168 picture this is 33 px.
    title.setPixelSize(std::max(12, size.height() / 5));
    painter.setFont(title);
    const QRect upper(0, 0, size.width(), size.height() * 2 / 3);
    painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Pelorin 2"));
    QFont small = painter.font();
    small.setBold(false);
    small.setPixelSize(std::max(9, size.height() / 14));
    painter.setFont(small);
    // The subtitle starts 4 px below the title area; for height 168 the upper rect's bottom() is
    // 111, so this rect starts at y 115 with height 56, and the font is max(9, 12) = 12 px.
    const QRect lower(0, upper.bottom() + 4, size.width(), size.height() / 3);
    painter.drawText(lower, Qt::AlignHCenter | Qt::AlignTop, subtitle);
    return picture;
}
