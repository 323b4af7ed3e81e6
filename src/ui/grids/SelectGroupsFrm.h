#pragma once

#include <QDialog>

// Lets the user pick the favourites groups that rows are sent to.
class TSelectGroupsForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectGroupsForm(QWidget* parent = nullptr);
};

extern TSelectGroupsForm* SelectGroupsForm;
