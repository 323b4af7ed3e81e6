#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the mark-up percentage of the Profit figure. doMarkup tells the caller whether "Done"
// accepted a number; any other way of closing leaves it false.
class TMarkUpForm : public QDialog {
    Q_OBJECT
public:
    explicit TMarkUpForm(QWidget* parent = nullptr);

    void FormShow();
    void DoneBtnClick();
    void CancelBtnClick();

    QLabel* Label8 = nullptr;
    QLineEdit* MarkupEdit = nullptr;
    QPushButton* DoneBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    bool doMarkup = false;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TMarkUpForm* MarkUpForm;
