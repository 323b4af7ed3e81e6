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
    window->resize(openingSize(available.size(), window->minimumSize()));
    // The frame is known once shown; before that the window's own size stands in for it.
    window->move(centredTopLeft(available, window->frameGeometry().size()));
}
