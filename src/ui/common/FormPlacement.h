#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Centres a window over the main window (nothing for a child widget or without a main window).
void ShowFormCenter(QWidget* Form);
// The same over any window: the arithmetic of ShowFormCenter.
void ShowFormCenterOver(QWidget* Form, const QWidget* Anchor);
// Top-left corner that centres a window of formSize over anchor (halves truncated toward zero).
QPoint centredTopLeft(const QRect& anchor, const QSize& formSize);
