#pragma once

#include <QDialog>

// Asks for a favourites group's name. The caller sets the caption ("Add Group Name" or "Edit Group Name").
class TAddGroupForm : public QDialog {
    Q_OBJECT
public:
    explicit TAddGroupForm(QWidget* parent = nullptr);
};

extern TAddGroupForm* AddGroupForm;
