// Busy and idle states of the main window, and the abort button.
#include "ui/main/MainFrm.h"

#include "platform/gui/BusyIndicator.h"
#include "ui/common/AppGlobals.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

void TMainForm::ControlsState(const QString& cstate)
{
    // Only the exact text "enable" means idle; the engines pass "disable".
    const bool idle = cstate == QLatin1String("enable");
    // Only these controls, plus the abort button, change state. The Keyword Generator and
    // Favorites controls are left as they are.
    SetBusy(!idle,
            {CloseBtn, InfoBtn, HelpBtn, ToolsBtn, TabItem4->KSLeftLayout, TabItem4->KSBottomLayout,
             TabItem4->KSMoreBtn, TabItem4->KS_AutoSaveCB, TabItem2->BSMoreBtn, TabItem2->BS_AutoSaveCB});
    QCoreApplication::processEvents();
}

// The abort button is enabled exactly while busy, and each run control is set the opposite way.
void TMainForm::SetBusy(bool busy, const QList<QWidget*>& runControls, int progressMaximum,
                        bool showIndicator)
{
    AbortBtn->setEnabled(busy);
    for (QWidget* w : runControls)
        w->setEnabled(!busy);
    if (showIndicator) {
        MyIndicator->setVisible(busy);
        MyIndicator->setEnabled(busy);
        MyIndicator->setAnimating(busy);
    }
    // When busy, a negative maximum leaves the bar untouched, and zero is raised to 1 by qMax:
    // SetBusy(true, list, 0) gives a 0..1 bar, not a busy animation. Going idle always hides the
    // bar.
    if (busy && progressMaximum >= 0)
        StartProgress(qMax(progressMaximum, 1));
    else if (!busy)
        EndProgress();
}

void TMainForm::StartProgress(int maximum)
{
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
}

void TMainForm::SetProgress(int position, int maximum)
{
    // A negative maximum keeps the current range and moves only the position.
    if (maximum >= 0)
        ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(position);
}

void TMainForm::EndProgress()
{
    ProgressBar1->hide();
}

void TMainForm::AbortBtnClick()
{
    // Stops nothing itself: it sets the myabort and doOrders flags and hides the indicator, then
    // processes events. A second click only sets the same flags again.
    myabort = 1;
    MyIndicator->setAnimating(false);
    MyIndicator->hide();
    doOrders = true;
    QCoreApplication::processEvents();
}

bool TMainForm::StopInUse() const
{
    // True while a run is flagged, or between SetBusy(true) and SetBusy(false), which is when the
    // abort button is enabled.
    return isRunning || AbortBtn->isEnabled();
}

void TMainForm::AbortBtnMouseDown()
{
    // A press aborts at once, exactly as a click does.
    AbortBtnClick();
}
