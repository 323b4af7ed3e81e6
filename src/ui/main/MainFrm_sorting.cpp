// Title-click sorting of the result grids: the click, the arrow icons' return to rest after the
// sort timer, and the Shift tracking of the grids' key events.
#include "ui/main/MainFrm.h"

#include "grids/GridChecks.h"
#include "grids/GridSorting.h"
#include "platform/core/GridModel.h"
#include "ui/common/AppGlobals.h"

#include <QGuiApplication>
#include <QLabel>

void TMainForm::FixedCellClick(ResultGrid* Grid, int ACol, int)
{
    GridModel& g = *Grid->grid();
    if (isRunning || !GridShowsData(g) || ACol <= 0)
        return;
    SortTimer->stop();
    // The live state: a Shift release that another control received does not count.
    const Qt::KeyboardModifiers mods =
        QGuiApplication::queryKeyboardModifiers() | QGuiApplication::keyboardModifiers();
    isShiftDown = mods.testFlag(Qt::ShiftModifier);
    TitleClickSort(g, ACol, isShiftDown);
    m_sortTimerGrid = Grid->objectName();
    SortTimer->start();
}

void TMainForm::SortTimerTimer()
{
    SortTimer->stop();
    for (ResultGrid* grid : {KGGrid, DataGrid, KSGrid, FavsGrid}) {
        if (grid->objectName() == m_sortTimerGrid)
            SetRestingSortIcons(*grid->grid());
    }
}

void TMainForm::GridKeyDown(ResultGrid* Grid, int, Qt::KeyboardModifiers Shift)
{
    if (isRunning)
        return;
    const QString text = SelectedRowsText(*Grid->grid());
    if (!text.isEmpty())
        StatusLabel3->setText(text);
    if (Shift.testFlag(Qt::ShiftModifier))
        isShiftDown = true;
}

void TMainForm::GridKeyUp(ResultGrid*, int, Qt::KeyboardModifiers Shift)
{
    if (!isRunning && !Shift.testFlag(Qt::ShiftModifier))
        isShiftDown = false;
}
