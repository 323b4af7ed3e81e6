/*
 * Builds the main window's controls in a fixed order, tears the window down, and handles resize
 * and filtered events. The constructor only creates and binds controls; each bind step needs the
 * controls the earlier build steps made. The destructor waits out tab loads before the grid host
 * goes, then clears the global MainForm pointer.
 */
#include "ui/main/MainFrm.h"
#include "ui/main/TabLoads.h"

#include "ui/tools/ToolsMenuCommands.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolButton>

// The program's one main window, set elsewhere; the destructor resets it.
TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Pelorin - v") + SOFTVERSION);
    resize(800, 600);
    buildLayout();
    buildMenus();
    buildTimers();
    buildHttpClients();
    bindHandlers();
    buildCategoryControls();
    buildGridMenus();
    buildMoreDataPopup();
    TabItem1->bind();
    TabItem2->bind();
    TabItem4->bind();
    bindGridCommands();
    TabItem3->bind();
    bindProductTools();
    fillReportTemplate();
    installGridHost();

    // Polls every 50 ms, while a close waits, for the run and loads to end.
    m_closeWaitTimer.setInterval(50);
    connect(&m_closeWaitTimer, &QTimer::timeout, this, &TMainForm::waitForRunThenClose);
}

TMainForm::~TMainForm()
{
    // Loads still reading are waited for while the window is whole.
    delete m_tabLoads;
    m_tabLoads = nullptr;
    removeGridHost();
    // Cleared only if it still points at this window, so destroying another window leaves it.
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    placeFloatingControls();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The abort flag is set on the mouse press already: a run checks it while the button is down.
    if (watched == AbortBtn && event->type() == QEvent::MouseButtonPress && AbortBtn->isEnabled()) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            AbortBtnMouseDown();
    }
    // Keeps the floating controls placed over MessagesBtn when it moves or changes size.
    if (watched == MessagesBtn && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeFloatingControls();
    return QMainWindow::eventFilter(watched, event);
}
