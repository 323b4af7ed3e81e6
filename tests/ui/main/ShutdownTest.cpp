// Shut-down: the save question, the autosave files, a run stopped before the close, the settings.
#include "base/settings/DefaultTables.h"
#include "base/settings/Settings.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunGuard.h"
#include "ui/main/RunState.h"

#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "platform/gui/BusyIndicator.h"
#include "support/DialogRecorder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts the autosave file name back after a test that points it elsewhere.
struct KeywordSearchFileGuard {
    QString saved = KeywordSearchFile;
    ~KeywordSearchFileGuard() { KeywordSearchFile = saved; }
};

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

    // A few rows in a grid built from its layout: column 1 filled in each.
    static void fill(ResultGrid* view, int rows = 2)
    {
        GridModel* g = view->grid();
        g->setRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c < g->columnCount(); ++c)
                g->setCell(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    }

    TMainForm main;
};

const char* const kSaveQuestion =
    "Do you want to save your data? Click \"YES\" and use the Save button to save "
    "the data, or click \"NO\" to close the software.";

TEST_F(Shutdown, WithoutDataTheWindowClosesAndStoresTheWorkingFolder)
{
    WorkingDir = QDir::homePath() + QStringLiteral("/exports/");
    QSignalSpy closed(&main, &TMainForm::closedForGood);
    main.CloseBtn->click();
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty()); // no question without data
    EXPECT_EQ(Settings(SoftIniFile).readString(SettingKey::WorkingDirectory), WorkingDir);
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
        // The run's own wait loop goes on processing events until it notices the flag; the window
        // must not close meanwhile.
        stillOpenWhileRunning = !QTest::qWaitFor([&] { return !main.isVisible() || !closed.isEmpty(); }, 150);
        autosavesWrittenBeforeTheRunEnded = !AutosaveWritesAllowed();
    }
    EXPECT_TRUE(stillOpenWhileRunning);
    EXPECT_FALSE(autosavesWrittenBeforeTheRunEnded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closed.isEmpty(); }, 30000));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closed.isEmpty(); }, 30000));
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(Shutdown, RunsWriteTheAutosaveOfATickedTabOnly)
{
    fill(main.DataGrid);
    EXPECT_TRUE(main.WriteTabAutosave(main.DataGrid).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(BestSellersFile));
    main.TabItem2->BS_AutoSaveCB->setChecked(true);
    EXPECT_TRUE(main.WriteTabAutosave(main.DataGrid).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(BestSellersFile));
    EXPECT_TRUE(main.WriteTabAutosave(main.FavsGrid).isEmpty()); // no autosave file of its own
}

TEST_F(Shutdown, DataInASearchTabAsksFirstAndYesKeepsEverything)
{
    main.TabItem4->KS_AutoSaveCB->setChecked(true);
    fill(main.KSGrid);
    DialogRecorder::current().yes();
    main.close();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(DialogRecorder::current().texts(), QStringList{QString::fromUtf8(kSaveQuestion)});
    EXPECT_EQ(main.KSGrid->grid()->rowCount(), 3);
    EXPECT_FALSE(QFileInfo::exists(KeywordSearchFile)); // nothing written
    EXPECT_TRUE(AutosaveWritesAllowed());
}

TEST_F(Shutdown, NoWritesTheTickedAutosavesThatTheNextStartReloads)
{
    main.TabItem1->KG_AutoSaveCB->setChecked(true);
    fill(main.KGGrid, 3);
    fill(main.DataGrid); // its switch is off: its rows are not kept
    DialogRecorder::current().no();
    main.close();
    EXPECT_FALSE(main.isVisible());
    ASSERT_TRUE(QFileInfo::exists(KeywordGeneratorFile));
    EXPECT_FALSE(QFileInfo::exists(BestSellersFile));
    // The grids are emptied by the close.
    EXPECT_EQ(main.KGGrid->grid()->rowCount(), 2);
    EXPECT_TRUE(main.KGGrid->grid()->cell(1, 1).isEmpty());
    // After the close no run writes the autosave file again.
    const QByteArray written = readAll(KeywordGeneratorFile);
    fill(main.KGGrid, 1);
    EXPECT_TRUE(main.WriteTabAutosave(main.KGGrid).isEmpty());
    EXPECT_EQ(readAll(KeywordGeneratorFile), written);

    TMainForm next;
    ASSERT_TRUE(next.FormCreate());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !next.anyTabLoading(); }, 30000));
    EXPECT_TRUE(next.TabItem1->KG_AutoSaveCB->isChecked());
    GridModel* g = next.KGGrid->grid();
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cell(5, 3), QStringLiteral("r3c5"));
    EXPECT_EQ(g->cell(1, 0), QStringLiteral("Rank")); // titles from the layout
    EXPECT_TRUE(g->hasCheckBox(1));
    EXPECT_FALSE(g->checkBoxState(1));
    next.FormShow();
    next.FormDestroy();
}

TEST_F(Shutdown, OnlyTheThreeSearchTabsCountAsData)
{
    // Favorites need no question; a first data row with an empty column 1 counts as empty.
    fill(main.FavsGrid);
    fill(main.DataGrid, 3);
    main.DataGrid->grid()->setCell(1, 1, QString());
    main.close();
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

TEST_F(Shutdown, AnAutosaveThatCannotBeWrittenLetsTheUserDecide)
{
    KeywordSearchFileGuard guard;
    KeywordSearchFile = DataDir + QStringLiteral("no such folder/product-search-autosave.plpf");
    main.TabItem4->KS_AutoSaveCB->setChecked(true);
    fill(main.KSGrid);

    // No to the save question, then No to closing without the autosave: the window stays.
    DialogRecorder::current().no().no();
    main.close();
    EXPECT_TRUE(main.isVisible());
    ASSERT_EQ(DialogRecorder::current().shown().size(), 2);
    EXPECT_TRUE(DialogRecorder::current().lastText().contains(QStringLiteral("Close anyway?")));
    EXPECT_EQ(main.KSGrid->grid()->rowCount(), 3); // the rows are still there to save
    EXPECT_TRUE(AutosaveWritesAllowed());

    // The next close asks both again; Yes to closing anyway closes.
    DialogRecorder::current().clear();
    DialogRecorder::current().no().yes();
    main.close();
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(DialogRecorder::current().shown().size(), 2);
}

} // namespace
