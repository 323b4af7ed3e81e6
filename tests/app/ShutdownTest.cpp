// Shut-down: the save question, the autosave files, a run stopped before the close, the settings.
#include "app/DefaultTables.h"
#include "app/Globals.h"
#include "app/MainFrm.h"
#include "app/RunGuard.h"
#include "app/RunState.h"
#include "app/Settings.h"

#include "platform/BusyIndicator.h"
#include "platform/Hosts.h"
#include "support/DialogRecorder.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class Shutdown : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::resetWarnings();
        ASSERT_TRUE(main.FormCreate());
        ASSERT_TRUE(main.FormShow());
        main.show();
    }
    void TearDown() override
    {
        isRunning = false;
        myabort = 0;
        SetAutosaveWritesAllowed(true);
        main.FormDestroy();
        Hosts::resetDefaults();
    }

    TMainForm main;
};

TEST_F(Shutdown, WithoutDataTheWindowClosesAndStoresTheWorkingFolder)
{
    WorkingDir = QDir::homePath() + QStringLiteral("/exports/");
    QSignalSpy closed(&main, &TMainForm::closedForGood);
    main.CloseBtn->click();
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty()); // no question without data
    EXPECT_EQ(Settings().readString(SettingKey::WorkingDir), WorkingDir);
    EXPECT_FALSE(AutosaveWritesAllowed());
}

TEST_F(Shutdown, ClosingDuringARunStopsTheRunAndClosesOnceItHasEnded)
{
    QSignalSpy closed(&main, &TMainForm::closedForGood);
    bool stillOpenWhileRunning = false;
    bool autosavesWrittenBeforeTheRunEnded = false;
    {
        RunGuard run;
        ASSERT_TRUE(run.started());
        main.ControlsState(QStringLiteral("disable"));
        // The window's own close control works during a run (the toolbar's close button is off).
        main.close();
        EXPECT_EQ(myabort, 1);
        EXPECT_TRUE(main.closePending());
        EXPECT_FALSE(main.centralWidget()->isEnabled()); // no second run while the close waits
        // The run's own wait loop goes on processing events until it notices the flag.
        QTest::qWait(150);
        stillOpenWhileRunning = main.isVisible() && closed.isEmpty();
        autosavesWrittenBeforeTheRunEnded = !AutosaveWritesAllowed();
    }
    EXPECT_TRUE(stillOpenWhileRunning);
    EXPECT_FALSE(autosavesWrittenBeforeTheRunEnded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closed.isEmpty(); }, 3000));
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(main.closePending());
    EXPECT_FALSE(AutosaveWritesAllowed());
}

TEST_F(Shutdown, ACloseRequestedTwiceDuringARunStopsItOnce)
{
    QSignalSpy closed(&main, &TMainForm::closedForGood);
    isRunning = true;
    main.close();
    myabort = 0; // were the close to abort again, the flag would come back
    main.close();
    EXPECT_EQ(myabort, 0);
    isRunning = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closed.isEmpty(); }, 3000));
    EXPECT_EQ(closed.size(), 1);
}

} // namespace
