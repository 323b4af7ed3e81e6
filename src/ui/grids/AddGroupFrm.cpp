/*
 * A small modal dialog takes a group name and either adds a group to the favorites groups table or
 * renames one of its rows. The caption decides which. Ok first checks the trimmed name with
 * GroupNameProblem, then calls AddGroup or RenameGroup on AppFavorites and the table, and it
 * closes only when neither step reports a problem. Each show resets doCancel and addedRow. Every
 * way of cancelling goes through reject, which sets doCancel.
 */
#include "ui/grids/AddGroupFrm.h"

#include "base/text/TextHelpers.h"
#include "grids/FavoriteGroups.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormBuilder.h"
#include "ui/common/FormPlacement.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FormBuilder;

TAddGroupForm* AddGroupForm = nullptr;

TAddGroupForm::TAddGroupForm(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("AddGroupForm"));
    setWindowTitle(QStringLiteral("Add Group Name"));
    setModal(true);
    resize(362, 68);
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Label1 = label(this, "Label1", QStringLiteral("Group name:"));
    GroupNameEdit = edit(this, "GroupNameEdit");
    row->addWidget(Label1);
    row->addWidget(GroupNameEdit, 1);
    column->addLayout(row);
    auto* buttons = new QHBoxLayout;
    OkBtn = button(this, "OkBtn", QStringLiteral("Ok"));
    CancelBtn = button(this, "CancelBtn", QStringLiteral("Cancel"));
    // Return is handled by the edit's key-up, never by a default button.
    OkBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    column->addLayout(buttons);

    connect(OkBtn, &QPushButton::clicked, this, &TAddGroupForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TAddGroupForm::CancelBtnClick);
    // Return in the edit goes to the key-up handler, which runs Ok.
    connect(GroupNameEdit, &QLineEdit::returnPressed, this, [this] { GroupNameEditKeyUp(Qt::Key_Return); });
}

void TAddGroupForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs after the base handler on every show, so the dialog is centred and its results
    // are reset each time it opens.
    FormShow();
}

void TAddGroupForm::FormShow()
{
    ShowFormCenter(this);
    doCancel = false;
    addedRow = 0;
    GroupNameEdit->setFocus();
}

void TAddGroupForm::GroupNameEditKeyUp(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        OkBtnClick();
}

void TAddGroupForm::CancelBtnClick()
{
    reject();
}

void TAddGroupForm::reject()
{
    // The window's close button and Escape are a cancel too.
    doCancel = true;
    QDialog::reject();
}

void TAddGroupForm::OkBtnClick()
{
    // With no groups table set through setGroupsGrid, Ok does nothing and the dialog stays open.
    if (!m_groups)
        return;
    const QString name = TrimLowAscii(GroupNameEdit->text());
    // The caption decides the mode: a title holding "Edit" renames groupRow; any other title adds
    // a group.
    const bool editing = windowTitle().contains(QLatin1String("Edit"));
    // The edited group's own row counts too: a rename must give a new name.
    const QString problem = GroupNameProblem(*m_groups, name);
    if (!problem.isEmpty()) {
        ShowWarningMessage(problem);
        return;
    }
    QString error;
    if (editing)
        error = RenameGroup(AppFavorites, *m_groups, groupRow, name);
    else
        error = AddGroup(AppFavorites, *m_groups, name, &addedRow);
    // On a failure the warning is shown and the dialog stays open with the typed name.
    if (!error.isEmpty()) {
        ShowWarningMessage(error);
        return;
    }
    accept();
}
