// Busy and idle states, the abort button and the one-run rule.
#include "ui/common/AppGlobals.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunGuard.h"
#include "ui/main/RunState.h"

#include "platform/gui/BusyIndicator.h"
#include "support/CategoryFixtures.h"
#include "support/DialogRecorder.h"
#include "ui/common/TreeHelpers.h"
#include "ui/search/BestSellersCategoryPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class BusyState : public ::testing::Test {
protected:
    void SetUp() override
    {
        myabort = 0;
        isRunning = false;
        doOrders = false;
    }
    void TearDown() override
    {
        myabort = 0;
        isRunning = false;
        doOrders = true;
    }

    // The controls that a busy window disables and an idle one enables.
    QList<QWidget*> switched()
    {
        return {main.CloseBtn,
                main.InfoBtn,
                main.HelpBtn,
                main.ToolsBtn,
                main.TabItem4->KSLeftLayout,
                main.TabItem4->KSBottomLayout,
                main.TabItem4->KSMoreBtn,
                main.TabItem4->KS_AutoSaveCB,
                main.TabItem2->BSMoreBtn,
                main.TabItem2->BS_AutoSaveCB};
    }

    TMainForm main;
};

TEST_F(BusyState, ControlsStateSwitchesTheTable)
{
    // Only the exact text "enable" means idle.
    const struct {
        const char* cstate;
        bool busy;
    } cases[] = {{"disable", true}, {"busy", true}, {"Enable", true}, {"", true}, {"enable", false}};
    main.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cstate);
        main.ProgressBar1->show();
        main.ControlsState(QString::fromLatin1(c.cstate));
        EXPECT_EQ(main.AbortBtn->isEnabled(), c.busy);
        for (QWidget* w : switched())
            EXPECT_EQ(w->isEnabled(), !c.busy) << qPrintable(w->objectName());
        EXPECT_EQ(main.MyIndicator->isVisible(), c.busy);
        EXPECT_EQ(main.MyIndicator->isAnimating(), c.busy);
        // Busy leaves the progress bar alone; idle hides it even when the run left it shown.
        EXPECT_EQ(main.ProgressBar1->isVisible(), c.busy);
    }
}

TEST_F(BusyState, AbortSetsTheFlagAndStopsTheIndicatorOnPressAndOnClick)
{
    main.show();
    main.ControlsState(QStringLiteral("disable"));

    // The press alone sets the flag.
    QTest::mousePress(main.AbortBtn, Qt::LeftButton);
    EXPECT_EQ(myabort, 1);
    EXPECT_TRUE(doOrders);
    EXPECT_FALSE(main.MyIndicator->isVisible());
    EXPECT_FALSE(main.MyIndicator->isAnimating());
    QTest::mouseRelease(main.AbortBtn, Qt::LeftButton);
    EXPECT_EQ(myabort, 1);

    // The click does the same (also with no run going).
    myabort = 0;
    doOrders = false;
    main.AbortBtnClick();
    EXPECT_EQ(myabort, 1);
    EXPECT_TRUE(doOrders);
}

TEST_F(BusyState, CategoryCheckAllGoesThroughTheWindowsBusySwitch)
{
    CategoryEnvironment env;
    main.show();
    main.LoadCategoryTree();
    BestSellersCategoryPanel& panel = *main.TabItem2->BSCategoryPanel;
    const int nodes = GetNodeCount(main.TabItem2->BestSellerCatsTV);
    ASSERT_GT(nodes, 0);

    for (QAction* command : {panel.BSCheckAllMI, panel.BSUncheckAllMI}) {
        SCOPED_TRACE(qPrintable(command->objectName()));
        bool busySeen = false;
        QTimer::singleShot(0, &main, [&] {
            busySeen = main.AbortBtn->isEnabled() && !main.MainTabControl->isEnabled() &&
                       !main.InfoBtn->isEnabled() && !main.HelpBtn->isEnabled() &&
                       main.MyIndicator->isAnimating() && main.ProgressBar1->isVisible() &&
                       main.ProgressBar1->maximum() > 0 && main.ProgressBar1->maximum() <= nodes;
        });
        command->trigger();
        EXPECT_TRUE(busySeen);
        EXPECT_FALSE(main.AbortBtn->isEnabled());
        EXPECT_TRUE(main.MainTabControl->isEnabled());
        EXPECT_TRUE(main.InfoBtn->isEnabled());
        EXPECT_TRUE(main.HelpBtn->isEnabled());
        EXPECT_FALSE(main.MyIndicator->isVisible());
        EXPECT_FALSE(main.ProgressBar1->isVisible());
        EXPECT_EQ(main.ProgressBar1->value(), 0);
    }
}

TEST_F(BusyState, CategoryTreeCommandsLeaveARunsStopAbortAndProgressAlone)
{
    CategoryEnvironment env;
    main.show();
    main.LoadCategoryTree();
    BestSellersCategoryPanel& panel = *main.TabItem2->BSCategoryPanel;
    QTreeWidget* tree = main.TabItem2->BestSellerCatsTV;
    const int nodes = GetNodeCount(tree);
    ASSERT_GT(nodes, 0);

    RunGuard run;
    ASSERT_TRUE(run.started());
    main.ControlsState(QStringLiteral("disable"));
    main.StartProgress(26);
    main.SetProgress(10);
    const struct {
        QAction* command;
        int stop; // the run's stop flag when the command comes
        int ticked;
    } cases[] = {{panel.BSCheckAllMI, 0, nodes},
                 {panel.BSUncheckAllMI, 0, 0},
                 {panel.BSCheckAllMI, 1, nodes},
                 {panel.BSUncheckAllMI, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.command->objectName() + QStringLiteral(" stop %1").arg(c.stop)));
        myabort = c.stop;
        c.command->trigger();
        EXPECT_EQ(myabort, c.stop);
        EXPECT_TRUE(main.AbortBtn->isEnabled());
        EXPECT_TRUE(main.MyIndicator->isAnimating());
        EXPECT_TRUE(main.MainTabControl->isEnabled());
        EXPECT_TRUE(main.ProgressBar1->isVisible());
        EXPECT_EQ(main.ProgressBar1->maximum(), 26);
        EXPECT_EQ(main.ProgressBar1->value(), 10);
        // The command has no stop of its own inside a run: it does all its work.
        EXPECT_EQ(GetNumChecked(tree), c.ticked);
    }
}

TEST(OneRun, ASecondRunIsRefusedWithAWarningWhileOneRuns)
{
    isRunning = false;
    myabort = 1;
    {
        RunGuard first;
        ASSERT_TRUE(first.started());
        EXPECT_TRUE(isRunning);
        EXPECT_EQ(myabort, 0); // a run starts with the flag cleared

        DialogRecorder::current().ok();
        myabort = 1; // an abort pressed during the first run stays set for it
        {
            RunGuard second;
            EXPECT_FALSE(second.started());
        }
        EXPECT_EQ(DialogRecorder::current().texts(), QStringList{RunRefusedMessage()});
        EXPECT_TRUE(isRunning); // the refused run does not end the first one
        EXPECT_EQ(myabort, 1);
    }
    EXPECT_FALSE(isRunning);

    // Free again: the next run starts without a box.
    EXPECT_TRUE(BeginRun());
    EndRun();
    EXPECT_FALSE(isRunning);
    myabort = 0;
}

} // namespace
