/*
 * Tool dialog that lets the user pick a download-thread count from 1 to 15. The choice is taken
 * from the combo box each time its list closes on an item, and it is kept in m_chosen for
 * chosenThreads(); closing the window by Ok does not read the box again. Each time the window is
 * shown, it is first centred by FormShow.
 */
#include "ui/shell/NumThreadsFrm.h"

#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormPlacement.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TNumThreadsForm* NumThreadsForm = nullptr;

TNumThreadsForm::TNumThreadsForm(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("NumThreadsForm"));
    setWindowTitle(QStringLiteral("Select Number of Download Threads"));
    resize(447, 29);

    Label1 = new QLabel(QStringLiteral("Select the number of downloading threads:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    NumThreadsCBX = new QComboBox(this);
    NumThreadsCBX->setObjectName(QStringLiteral("NumThreadsCBX"));
    // Fifteen items, "1" to "15", so an item's index is always its number minus one.
    for (int n = 1; n <= 15; ++n)
        NumThreadsCBX->addItem(QString::number(n));
    // Index 4 is the item "5", which matches the default of m_chosen, so the box and
    // chosenThreads() agree before any choice is made.
    NumThreadsCBX->setCurrentIndex(4);
    OkBtn = new QPushButton(QStringLiteral("Ok"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(Label1);
    row->addWidget(NumThreadsCBX);
    row->addWidget(OkBtn);

    // The combo box tells of a choice when its list closes on one.
    connect(NumThreadsCBX, &QComboBox::activated, this, &TNumThreadsForm::NumThreadsCBXClosePopup);
    // Ok only closes the window; the count has already been stored by the activation handler.
    connect(OkBtn, &QPushButton::clicked, this, &TNumThreadsForm::OkBtnClick);
}

// Centres the window before the base class shows it, so it appears already in place.
void TNumThreadsForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TNumThreadsForm::FormShow()
{
    ShowFormCenter(this);
}

void TNumThreadsForm::OkBtnClick()
{
    close();
}

void TNumThreadsForm::NumThreadsCBXClosePopup()
{
    bool ok = false;
    // Every item is a plain number, so the parse succeeds; the check keeps m_chosen unchanged if
    // an item were ever not a number.
    const int n = NumThreadsCBX->currentText().toInt(&ok);
    if (ok)
        m_chosen = n;
}
