#pragma once

#include "base/desktop/FormConstraints.h"

#include <QDialog>

// Base of the resizable windows that must stay within size (and position) limits. The width and
// height limits also bind the user's resizing; the position limits bind SetBounds.
class TConstrainedForm : public QDialog {
    Q_OBJECT
public:
    explicit TConstrainedForm(QWidget* parent = nullptr);

    const TFormConstraints& Constraints() const { return m_constraints; }
    // Takes new limits and applies them to the window's size at once.
    void setConstraints(const TFormConstraints& constraints);

    // Sets position and size after the limits; left/top place the window frame like move().
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    // Start moving or resizing the window with the mouse (for windows without a title bar).
    void StartWindowDrag();
    void StartWindowResize(Qt::Edges edges = Qt::BottomEdge | Qt::RightEdge);

private:
    void applySizeLimits();

    TFormConstraints m_constraints;
};
