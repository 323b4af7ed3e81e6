#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// The frame window will get from the window manager: none for a frameless window, else the largest
// frame of the program's windows already framed (the manager frames them alike), else an
// allowance no smaller than the frames of common desktops.
QMargins expectedFrame(const QWidget* window);
// Size a main window opens at on a screen with available free room: most of that room, never
// below minimum (the window cannot be smaller).
QSize openingSize(const QSize& available, const QSize& minimum);
// Sizes window to openingSize on the available free area less its frame, centres it there and
// fits it as fitOnArea does.
void placeOpening(QWidget* window, const QRect& available);
// Fits a window about to be shown into the available free area, frame included: its minimum and
// size shrink to the room, and a window placed partly off the area moves onto it. A window that
// fits is left as it is.
void fitOnArea(QWidget* window, const QRect& available);
// Fits window to its screen's free area as fitOnArea does each time it is about to be shown,
// after its own show handler placed it. Once shown it is left to the user and the window manager.
void fitOnScreenWhenShown(QWidget* window);
