// Busy and idle states of the main window, and the abort button.
#include "ui/main/MainFrm.h"

#include "platform/gui/BusyIndicator.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

void TMainForm::ControlsState(const QString& cstate)
{
    // Only the exact text "enable" means idle; the engines pass "disable".
    const bool idle = cstate == QLatin1String("enable");
    AbortBtn->setEnabled(!idle);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CloseBtn, InfoBtn, HelpBtn, ToolsBtn, KSLeftLayout, KSBottomLayout,
                                         KSMoreBtn, KS_AutoSaveCB, BSMoreBtn, BS_AutoSaveCB})
        w->setEnabled(idle);
    MyIndicator->setVisible(!idle);
    MyIndicator->setEnabled(!idle);
    MyIndicator->setAnimating(!idle);
    if (idle)
        ProgressBar1->hide();
    QCoreApplication::processEvents();
}

void TMainForm::AbortBtnClick()
{
    myabort = 1;
    MyIndicator->setAnimating(false);
    MyIndicator->hide();
    doOrders = true;
    QCoreApplication::processEvents();
}

void TMainForm::AbortBtnMouseDown()
{
    AbortBtnClick();
}
