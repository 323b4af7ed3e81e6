#pragma once

#include <QDialog>
#include <QList>

class GridModel;
class GridView;
class QLabel;
class QPushButton;

// Lets the user tick the favorites groups that rows go to. Row i of GroupsCheckGrid stands for
// row i of the groups table. Closing the window in any other way than "Ok" is a cancel.
class TSelectGroupsForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectGroupsForm(QWidget* parent = nullptr);

    // The groups table the dialog lists (the main window's GroupsGrid).
    void setGroupsGrid(GridModel* groups) { m_groups = groups; }

    void FormShow();
    void SetGroupsCheckGrid();
    void GetGridData();
    void GroupsCheckGridGetCellData();
    void OkBtnClick();
    void CancelBtnClick();
    void AddGroupBtnClick();
    // The ticked rows, top down.
    QList<int> tickedRows() const;

    QLabel* Label1 = nullptr;
    GridView* GroupsCheckGrid = nullptr;
    QLabel* TotalGoupsLabel = nullptr;
    QPushButton* AddGroupBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    bool doCancel = false; // false on show, true after a cancel

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    GridModel* m_groups = nullptr;
};

extern TSelectGroupsForm* SelectGroupsForm;
