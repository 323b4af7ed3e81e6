#pragma once

#include <QDialog>

// Asks for the mark-up percentage of the Profit figure.
class TMarkUpForm : public QDialog {
    Q_OBJECT
public:
    explicit TMarkUpForm(QWidget* parent = nullptr);
};

extern TMarkUpForm* MarkUpForm;
