/*
 * Lists the rows of the groups table m_groups with an unticked box on each and lets the user tick
 * the ones wanted. Each show rebuilds the grid from the table and clears doCancel. Ok closes only
 * when tickedRows finds a ticked, named row, and every reject sets doCancel. Add Group lets
 * AddGroupForm change the same table, then rebuilds the list, which clears every tick.
 */
#include "ui/grids/SelectGroupsFrm.h"

#include "platform/core/GridModel.h"
#include "platform/gui/GridView.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormBuilder.h"
#include "ui/common/FormPlacement.h"
#include "ui/grids/AddGroupFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FormBuilder;

TSelectGroupsForm* SelectGroupsForm = nullptr;

TSelectGroupsForm::TSelectGroupsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectGroupsForm"));
    setWindowTitle(QStringLiteral("Select Groups"));
    setModal(true);
    resize(329, 348);
    auto* column = new QVBoxLayout(this);
    Label1 = label(this, "Label1", QStringLiteral("Select the group(s) to add the favorite(s) to:"));
    column->addWidget(Label1);
    GroupsCheckGrid = new GridView(this);
    GroupsCheckGrid->setObjectName(QStringLiteral("GroupsCheckGrid"));
    GroupsCheckGrid->grid()->setName(QStringLiteral("GroupsCheckGrid"));
    GroupsCheckGrid->setSelectionKind(GridView::SelectionKind::Row);
    column->addWidget(GroupsCheckGrid, 1);
    TotalGoupsLabel = label(this, "TotalGoupsLabel", QStringLiteral("Total Groups: 0"));
    column->addWidget(TotalGoupsLabel);
    auto* buttons = new QHBoxLayout;
    AddGroupBtn = button(this, "AddGroupBtn", QStringLiteral("Add Group"));
    OkBtn = button(this, "OkBtn", QStringLiteral("Ok"));
    CancelBtn = button(this, "CancelBtn", QStringLiteral("Cancel"));
    for (QPushButton* b : {AddGroupBtn, OkBtn, CancelBtn})
        b->setAutoDefault(false);
    buttons->addWidget(AddGroupBtn);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    column->addLayout(buttons);

    connect(OkBtn, &QPushButton::clicked, this, &TSelectGroupsForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSelectGroupsForm::CancelBtnClick);
    connect(AddGroupBtn, &QPushButton::clicked, this, &TSelectGroupsForm::AddGroupBtnClick);
    connect(GroupsCheckGrid->grid(), &GridModel::changed, this,
            &TSelectGroupsForm::GroupsCheckGridGetCellData);
    SetGroupsCheckGrid();
}

void TSelectGroupsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSelectGroupsForm::FormShow()
{
    ShowFormCenter(this);
    doCancel = false;
    GetGridData();
}

void TSelectGroupsForm::SetGroupsCheckGrid()
{
    GridModel& g = *GroupsCheckGrid->grid();
    g.beginUpdate();
    g.clearSelection();
    g.clear();
    g.setColumnCount(3);
    g.setRowCount(1);
    // Ends with the title row plus one empty data row; column 0 has no title.
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setCell(1, 0, QStringLiteral("Group Name"));
    g.setCell(2, 0, QStringLiteral("Total"));
    g.setColumnWidth(0, 25);
    g.setColumnWidth(1, 180);
    g.setColumnWidth(2, 100);
    g.endUpdate();
}

void TSelectGroupsForm::GetGridData()
{
    SetGroupsCheckGrid();
    // Without a table, the grid stays at that empty layout.
    if (!m_groups)
        return;
    GridModel& g = *GroupsCheckGrid->grid();
    g.beginUpdate();
    // At least two rows stay, so an empty table still shows one empty row; otherwise row i matches
    // table row i. Example: a table with its title row and 3 groups gives 4 rows, with rows 1 to 3
    // copied unticked.
    g.setRowCount(qMax(2, m_groups->rowCount()));
    for (int r = 1; r < m_groups->rowCount(); ++r) {
        g.addCheckBox(r, false);
        for (int c = 0; c < 3; ++c)
            g.setCell(c, r, m_groups->cell(c, r));
    }
    g.endUpdate();
    GroupsCheckGridGetCellData();
}

void TSelectGroupsForm::GroupsCheckGridGetCellData()
{
    const GridModel& g = *GroupsCheckGrid->grid();
    // An empty name in row 1 means only the placeholder row is there, so 0 is shown; otherwise
    // every row below the title counts, 4 rows giving "Total Groups: 3".
    if (g.rowCount() > 1 && !g.cellView(1, 1).isEmpty())
        TotalGoupsLabel->setText(QStringLiteral("Total Groups: ") + QString::number(g.rowCount() - 1));
    else
        TotalGoupsLabel->setText(QStringLiteral("Total Groups: 0"));
}

QList<int> TSelectGroupsForm::tickedRows() const
{
    QList<int> rows;
    const GridModel& g = *GroupsCheckGrid->grid();
    // Rows without a name are skipped, so the empty placeholder row never counts, even when
    // ticked.
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.checkBoxState(r) && !g.cellView(1, r).isEmpty())
            rows << r;
    return rows;
}

void TSelectGroupsForm::OkBtnClick()
{
    if (tickedRows().isEmpty()) {
        ShowWarningMessage(
            QStringLiteral("There are no selected groups. Select the checkboxes for the groups you "
                           "want to insert your favorites into."));
        return;
    }
    accept();
}

void TSelectGroupsForm::CancelBtnClick()
{
    reject();
}

void TSelectGroupsForm::reject()
{
    // The window's close button and Escape are a cancel too.
    doCancel = true;
    QDialog::reject();
}

void TSelectGroupsForm::AddGroupBtnClick()
{
    if (AddGroupForm) {
        AddGroupForm->setGroupsGrid(m_groups);
        AddGroupForm->setWindowTitle(QStringLiteral("Add Group Name"));
        AddGroupForm->GroupNameEdit->clear();
        AddGroupForm->exec();
    }
    // The list is rebuilt whatever happened in that dialog, and even when no AddGroupForm exists.
    GetGridData();
}
