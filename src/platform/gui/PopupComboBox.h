#pragma once

#include <QComboBox>

// A combo box that says when its drop-down list has closed, after the choice made in it has
// taken effect (QComboBox hides the list before it takes the clicked item).
class PopupComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void hidePopup() override;

Q_SIGNALS:
    void popupClosed();
};
