#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Size a main window opens at on a screen with available free room: most of that room, never
// below minimum (the window cannot be smaller).
QSize openingSize(const QSize& available, const QSize& minimum);
// Sizes window to openingSize on a screen with the available free area, centres it there and keeps
// its frame on the area as keepOnScreen does.
void placeOpening(QWidget* window, const QRect& available);
// Keeps window's frame, title bar included, on the available area: on a smaller area its minimum
// and size shrink to it, and it moves inside. A window manager frames a window only once it is
// shown: until then the frame of a window it has framed stands in, and the window is fitted again
// until its real frame lies on the area.
void keepOnScreen(QWidget* window, const QRect& available);
// Keeps window on its screen's free area as keepOnScreen does, each time it is shown: after its
// own show handler placed it, before the window manager sees it.
void keepOnScreenWhenShown(QWidget* window);
