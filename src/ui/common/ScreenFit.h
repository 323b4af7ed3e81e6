#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Size a main window opens at on a screen with available free room: most of that room, never
// below minimum (the window cannot be smaller).
QSize openingSize(const QSize& available, const QSize& minimum);
// Sizes window to openingSize on a screen with the available free area and centres it there; on a
// screen smaller than the window's minimum, the minimum shrinks so that its frame stays on the area.
void placeOpening(QWidget* window, const QRect& available);
