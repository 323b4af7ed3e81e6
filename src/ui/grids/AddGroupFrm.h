#pragma once

#include <QDialog>

class GridModel;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a favorites group's name and adds or renames the group in the groups table. The
// caller sets the caption ("Add Group Name" or "Edit Group Name": edit mode when it holds "Edit")
// and, for an edit, groupRow. Closing the window in any other way than "Ok" is a cancel.
class TAddGroupForm : public QDialog {
    Q_OBJECT
public:
    explicit TAddGroupForm(QWidget* parent = nullptr);

    // The groups table the dialog works on (the main window's GroupsGrid).
    void setGroupsGrid(GridModel* groups) { m_groups = groups; }

    void FormShow();
    void OkBtnClick();
    void CancelBtnClick();
    void GroupNameEditKeyUp(int key);

    QLabel* Label1 = nullptr;
    QLineEdit* GroupNameEdit = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    bool doCancel = false; // false on show, true after a cancel
    int groupRow = 0;      // the row being edited
    int addedRow = 0;      // the row the last add filled; 0 none

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    GridModel* m_groups = nullptr;
};

extern TAddGroupForm* AddGroupForm;
