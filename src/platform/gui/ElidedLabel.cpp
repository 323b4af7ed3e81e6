/*
 * Cuts a one-line label's text to its contents width. shownText elides with the current font and
 * width, and paintEvent draws that cut text. setText, clear and resizeEvent recompute the tooltip,
 * which holds the whole text only while it is cut.
 */
#include "platform/gui/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setText(const QString& text)
{
    QLabel::setText(text);
    updateToolTip();
}

void ElidedLabel::clear()
{
    QLabel::clear();
    updateToolTip();
}

int ElidedLabel::textRoom() const
{
    // The margin is taken off both sides, the same room paintEvent draws into.
    return contentsRect().width() - 2 * margin();
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, textRoom());
}

QSize ElidedLabel::minimumSizeHint() const
{
    const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("…"));
    return {ellipsis + 2 * margin() + frameWidth() * 2, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = shownText();
    // Text that fits goes to QLabel's own painting. Only cut text is drawn here: frame first, then
    // the text within the margins and with the label's alignment.
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), shown, foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::updateToolTip()
{
    setToolTip(shownText() == text() ? QString() : text());
}
