#pragma once

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

// The body of a window whose tool this version does not have yet: one plain notice, so a user who
// opens the window is not misled into waiting for something to happen.
QString notAvailableText();

// Gives the window a column layout that ends with the notice; the caller may add its controls
// above the notice. Returns the layout.
QVBoxLayout* addNotAvailableNotice(QWidget* window);
