#include "ui/common/ScreenFit.h"

#include "ui/common/FormPlacement.h"

#include <QWidget>

#include <algorithm>

QSize openingSize(const QSize& available, const QSize& minimum)
{
    // Nine tenths leave room for the frame and a glimpse of the desktop.
    const auto share = [](int room, int least) { return std::max(least, room * 9 / 10); };
    return {share(available.width(), minimum.width()), share(available.height(), minimum.height())};
}

void placeOpening(QWidget* window, const QRect& available)
{
    // The frame the platform adds, where it is known before the window is shown.
    window->winId();
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize room = available.size() - frame;
    // On a screen smaller than the minimum the window gets smaller too: one that sticks out of
    // the free area may have its title bar out of reach.
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    window->resize(openingSize(available.size(), window->minimumSize()).boundedTo(room));
    const QPoint centred = centredTopLeft(available, window->frameGeometry().size());
    window->move(std::max(centred.x(), available.left()), std::max(centred.y(), available.top()));
}
