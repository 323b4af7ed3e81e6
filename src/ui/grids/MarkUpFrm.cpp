/*
 * A modal tool dialog asks for a mark-up percentage. Each show recentres it and clears doMarkup.
 * Only Done, with text IsMarkupNumber accepts, sets doMarkup and closes the dialog, so Cancel or
 * the close button leave it false.
 */
#include "ui/grids/MarkUpFrm.h"

#include "grids/RowCommands.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormBuilder.h"
#include "ui/common/FormPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FormBuilder;

TMarkUpForm* MarkUpForm = nullptr;

TMarkUpForm::TMarkUpForm(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("MarkUpForm"));
    setWindowTitle(QStringLiteral("Change the Mark Up %"));
    setModal(true);
    resize(337, 36);
    auto* row = new QHBoxLayout(this);
    Label8 = label(this, "Label8", QStringLiteral("Mark up %:"));
    MarkupEdit = edit(this, "MarkupEdit");
    DoneBtn = button(this, "DoneBtn", QStringLiteral("Done"));
    CancelBtn = button(this, "CancelBtn", QStringLiteral("Cancel"));
    DoneBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);
    row->addWidget(Label8);
    row->addWidget(MarkupEdit, 1);
    row->addWidget(DoneBtn);
    row->addWidget(CancelBtn);
    connect(DoneBtn, &QPushButton::clicked, this, &TMarkUpForm::DoneBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMarkUpForm::CancelBtnClick);
}

void TMarkUpForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TMarkUpForm::FormShow()
{
    ShowFormCenter(this);
    // Cleared on every show, so a result from an earlier opening never carries over.
    doMarkup = false;
}

void TMarkUpForm::DoneBtnClick()
{
    // A refused number keeps the dialog open with the typed text in place for correction.
    if (!IsMarkupNumber(MarkupEdit->text())) {
        ShowWarningMessage(QStringLiteral("The Mark up percentage must be a valid number. Example: 100"));
        return;
    }
    doMarkup = true;
    accept();
}

void TMarkUpForm::CancelBtnClick()
{
    reject();
}
