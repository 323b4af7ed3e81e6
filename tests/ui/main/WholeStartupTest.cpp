// The whole start-up as the program runs it, against the built-in maker's data or a fixture server.
#include "base/settings/DefaultTables.h"
#include "base/settings/Settings.h"
#include "grids/FavoriteGroups.h"
#include "grids/GridSetup.h"
#include "maker/RemoteData.h"
#include "maker/VersionCheck.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/AppWindows.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"
#include "ui/main/TabLoads.h"
#include "ui/messages/TessaryMessagesFrm.h"
#include "ui/shell/SplashFrm.h"
#include "ui/shell/VersionDownloadFrm.h"

#include "grids/GridServices.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/Hosts.h"
#include "support/DialogRecorder.h"
#include "support/FixtureServer.h"
#include "support/MakerFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QSemaphore>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The data folder start-up chooses under this home; every fixture file of these tests is written
// there.
QString dataDirOfThisHome()
{
    return QDir::homePath() + QStringLiteral("/Tessary/Pelorin 2/");
}

// Makes the parent folders first, since the data folder may not exist before the first start; a
// failed open ends only this helper.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The settings file of this home, with the maker's server named in its section "HOSTS".
void writeSettings(const QByteArray& settings, const QString& makerHost)
{
    // The caller's lines go under the SETTINGS section; every caller ends its lines with a
    // newline, so the HOSTS header starts on a line of its own.
    QByteArray text = "[SETTINGS]\n" + settings;
    // With no host given, no maker server is named and start-up uses the built-in maker's data,
    // which asks no server.
    if (!makerHost.isEmpty())
        text += "[HOSTS]\nmaker=" + makerHost.toUtf8() + "\n";
    writeAll(dataDirOfThisHome() + QStringLiteral("pelorin2.ini"), text);
}

// A keyword generator autosave as a run writes it: the grid built from its layout, two rows, the
// second keyword as given. Returns the file's bytes.
QByteArray writeKeywordAutosave(const QString& secondKeyword)
{
    // Fills the default tables so that the layout lookup finds the tab's layout; the fixture's
    // TearDown frees them again.
    FillDefaultTables();
    GridModel saved;
    // DoSetGrid builds the columns and the title row 0 from the layout, as the program's own grids
    // are built.
    DoSetGrid(saved, GridLayoutItems(QStringLiteral("KGGrid")));
    // Three rows are the title row plus two data rows; column 1 holds the rank and column 5 the
    // keyword, the column titled "Keyword" in the reload checks.
    saved.setRowCount(3);
    saved.setCell(1, 1, QStringLiteral("1"));
    saved.setCell(5, 1, QStringLiteral("phone case"));
    saved.setCell(1, 2, QStringLiteral("2"));
    saved.setCell(5, 2, secondKeyword);
    // The bytes are returned so a test can prove later that the file on disk was not written over.
    const QByteArray bytes = GridTextFile::toBytes(saved);
    writeAll(dataDirOfThisHome() + QStringLiteral("keyword-generator-autosave.plkg"), bytes);
    return bytes;
}

// An autosave of a tab's layout with rows data rows, every cell past the row data spelled with
// one letter; the texts it holds, by (col, row).
QMap<QPair<int, int>, QString> writeLetterAutosave(const QString& layout, const QString& fileName,
                                                   QChar letter, int rows)
{
    FillDefaultTables();
    GridModel saved;
    DoSetGrid(saved, GridLayoutItems(layout));
    // Row 0 is the title row, so rows data rows need rows + 1.
    saved.setRowCount(rows + 1);
    QMap<QPair<int, int>, QString> texts;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c < saved.columnCount(); ++c) {
            // Each text is 6 to 9 copies of the letter, chosen by (r + c) % 4, followed by the row
            // number: for r = 1, c = 1, (1 + 1) % 4 = 2 gives 8 letters and then "1". Cells next
            // to each other differ in length, so a shifted row or column shows.
            const QString text = QString(6 + (r + c) % 4, letter) + QString::number(r);
            saved.setCell(c, r, text);
            // QMap orders its keys by column and then by row, so lastKey() is the last column of
            // the last row and its second is rows.
            texts.insert({c, r}, text);
        }
    }
    writeAll(dataDirOfThisHome() + fileName, GridTextFile::toBytes(saved));
    return texts;
}

// SetUp starts a fixture server serving the maker's routes, but start-up asks it only when
// writeSettings names its URL in HOSTS.
class WholeStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::resetWarnings();
        Hosts::resetDefaults();
        ASSERT_TRUE(server.start());
        MakerFixture::serve(server);
    }
    void TearDown() override
    {
        DestroyAppWindows();
        Hosts::resetDefaults();
        FreeDefaultTables();
    }

    FixtureServer server;
};

TEST_F(WholeStartup, FirstStartWithTheBuiltInMakersData)
{
    ASSERT_EQ(StartProgram(), StartResult::Running);
    for (const QString& dir : {TessaryDir, DataDir, AppFavorites.FavsDir})
        EXPECT_TRUE(QFileInfo(dir).isDir()) << qPrintable(dir);
    EXPECT_EQ(DataDir, dataDirOfThisHome());
    EXPECT_TRUE(MainForm->isVisible());
    // A start with no reloads opens on the welcome tab.
    EXPECT_EQ(MainForm->MainTabControl->currentWidget(), MainForm->WelcomeTabItem);
    EXPECT_FALSE(HelpURL.isEmpty());
    for (QCheckBox* box : {MainForm->TabItem1->KG_AutoSaveCB, MainForm->TabItem2->BS_AutoSaveCB,
                           MainForm->TabItem4->KS_AutoSaveCB})
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(WorkingDir, DocumentsDir);
    // Every result grid is built empty from its layout.
    for (ResultGrid* view : {MainForm->KGGrid, MainForm->DataGrid, MainForm->KSGrid, MainForm->FavsGrid}) {
        // Two rows are the title row plus one empty data row, the shape of a freshly built grid.
        EXPECT_EQ(view->grid()->rowCount(), 2) << qPrintable(view->objectName());
        EXPECT_GT(view->grid()->columnCount(), 5) << qPrintable(view->objectName());
    }
    EXPECT_EQ(MainForm->KGGrid->grid()->cell(1, 0), QStringLiteral("Rank"));
    EXPECT_EQ(MainForm->KSGrid->grid()->cell(1, 0), QStringLiteral("Search Phrase"));
    // The category list and the Best Sellers tree built from it.
    const QStringList categories = MainForm->CategoryLines();
    EXPECT_EQ(categories.size(), 382);
    EXPECT_EQ(categories.first(), QStringLiteral("All"));
    EXPECT_EQ(MainForm->TabItem2->BestSellerCatsTV->topLevelItemCount(), 28);
    // The total counts the category lines without the first "All" line: 382 lines minus 1 gives
    // 381.
    EXPECT_EQ(MainForm->TabItem2->BSTotalLabel->text(), QStringLiteral("Total: 381"));
    EXPECT_TRUE(MainForm->CatsMemo->isHidden());
    // The messages window checks once for unread messages five seconds after the show.
    ASSERT_NE(TessaryMessagesForm, nullptr);
    // The one-off check is armed at the show with a 5000 ms interval, which is five seconds.
    EXPECT_TRUE(TessaryMessagesForm->CheckUnreadTimer->isActive());
    EXPECT_EQ(TessaryMessagesForm->CheckUnreadTimer->interval(), 5000);
    EXPECT_EQ(TessaryMessagesForm->readMessagesFile, DataDir + QStringLiteral("midsdata.tsmf"));
    // With no maker host in the settings, the built-in data is used and the server receives no
    // request.
    EXPECT_TRUE(server.requests().isEmpty()); // no server configured: nothing asked
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

TEST_F(WholeStartup, AConfiguredMakersServerIsAsked)
{
    // Empty settings plus this server's base URL under HOSTS makes start-up fetch the maker's data
    // from it.
    writeSettings({}, server.baseUrl());
    ASSERT_EQ(StartProgram(), StartResult::Running);
    ASSERT_FALSE(server.requestsTo(QStringLiteral("/softwaredata/appdata.txt")).isEmpty());
    EXPECT_EQ(
        server.requestsTo(QStringLiteral("/softwaredata/appdata.txt")).first().param(QStringLiteral("aid")),
        QStringLiteral("16"));
    EXPECT_EQ(MainForm->MainTabControl->currentWidget(), MainForm->WelcomeTabItem);
}

TEST_F(WholeStartup, AServerThatDoesNotAnswerEndsTheProgramBeforeAnyOtherWindow)
{
    // A server that is started and then stopped leaves an address on which nothing answers.
    FixtureServer down;
    ASSERT_TRUE(down.start());
    const QString downUrl = down.baseUrl();
    down.stop();
    writeSettings({}, downUrl);
    // Primes an OK for the one info dialog about the server.
    DialogRecorder::current().ok();

    EXPECT_EQ(StartProgram(), StartResult::Ended);
    EXPECT_EQ(DialogRecorder::current().texts(), QStringList{serverNotRespondingText()});
    EXPECT_EQ(DialogRecorder::current().shown().first().kind, QStringLiteral("info"));
    // Only the main window exists, so the server check runs before the other windows are created.
    EXPECT_EQ(CreatedWindowNames(), QStringList{QStringLiteral("MainForm")});
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_TRUE(!SplashForm || !SplashForm->isVisible());
}

TEST_F(WholeStartup, ARequiredUpdateEndsTheProgramAfterTheUpdateWindow)
{
    QByteArray appData = MakerFixture::builtInFile(QStringLiteral("/softwaredata/appdata.txt"));
    appData.replace("{datakey:version}2.1.0.8{/datakey}", "{datakey:version}2.1.0.9{/datakey}");
    appData.replace("force_update_version=", "force_update_version=2.1.0.9");
    server.route(QStringLiteral("GET"), QStringLiteral("/softwaredata/appdata.txt"),
                 [appData](const FixtureRequest&) { return FixtureResponse::text(appData, "text/plain"); });
    writeSettings({}, server.baseUrl());
    DialogRecorder::current().ok();

    bool updateWindowShown = false;
    // Polls every 10 ms until the update window is visible with its release notes filled in,
    // records whether it is modal and rejects it; the std::function reschedules itself and lives
    // in the test's scope for the whole of StartProgram.
    std::function<void()> closeUpdateWindow = [&] {
        // Closed once its modal loop runs: the window reads the release notes while it opens.
        if (VersionDownloadForm && VersionDownloadForm->isVisible() &&
            !VersionDownloadForm->VersionMemo->toPlainText().isEmpty()) {
            updateWindowShown = VersionDownloadForm->isModal();
            VersionDownloadForm->reject();
            return;
        }
        QTimer::singleShot(10, closeUpdateWindow);
    };
    QTimer::singleShot(10, closeUpdateWindow);

    // Rejecting the update window still ends the program, after the required-update message and
    // the version page.
    EXPECT_EQ(StartProgram(), StartResult::Ended);
    EXPECT_TRUE(updateWindowShown);
    ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
    EXPECT_EQ(DialogRecorder::current().shown().first().kind, QStringLiteral("info"));
    EXPECT_EQ(DialogRecorder::current().lastText(), requiredUpdateMessage());
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_EQ(DialogRecorder::current().openedUrls().first().toString(), versionPageUrl());
}

TEST_F(WholeStartup, TickedAutosavesAreReloadedAndADamagedOneIsKeptAside)
{
    writeKeywordAutosave(QStringLiteral("phone case magnetic"));
    const QString dataDir = dataDirOfThisHome();
    // Text that is not a grid file stands for the damaged best-sellers autosave.
    writeAll(dataDir + QStringLiteral("best-sellers-autosave.plbs"), "not a grid file\n");
    // All three switches are on, and the product-search one has no file.
    writeSettings("KG_AutoSaveCB=1\nBS_AutoSaveCB=1\nKS_AutoSaveCB=1\n", QString());
    DialogRecorder::current().ok(); // the one warning about the damaged file

    ASSERT_EQ(StartProgram(), StartResult::Running);
    // Reloads run in the background, so the checks wait until no tab is loading.
    ASSERT_TRUE(QTest::qWaitFor([] { return !MainForm->anyTabLoading(); }, 30000));
    // Loaded, every row with an unticked box.
    const GridModel* kg = MainForm->KGGrid->grid();
    // Three rows are the title row plus the two saved rows.
    ASSERT_EQ(kg->rowCount(), 3);
    EXPECT_EQ(kg->cell(5, 2), QStringLiteral("phone case magnetic"));
    EXPECT_EQ(kg->cell(5, 0), QStringLiteral("Keyword"));
    EXPECT_TRUE(kg->hasCheckBox(2));
    EXPECT_TRUE(MainForm->TabItem1->KG_AutoSaveCB->isChecked());

    // The damaged file: kept aside with its bytes, the switch off and stored so, the grid empty.
    EXPECT_FALSE(MainForm->TabItem2->BS_AutoSaveCB->isChecked());
    EXPECT_FALSE(Settings(SoftIniFile).readBool(SettingKey::BS_AutoSaveCB));
    // The damaged file no longer has its own name: it was moved to a name ending in ".damaged-"
    // and a suffix.
    EXPECT_FALSE(QFileInfo::exists(BestSellersFile));
    const QStringList aside =
        QDir(dataDir).entryList({QStringLiteral("best-sellers-autosave.plbs.damaged-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(dataDir + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("not a grid file\n"));
    EXPECT_EQ(MainForm->DataGrid->grid()->rowCount(), 2);
    EXPECT_TRUE(MainForm->DataGrid->grid()->cell(1, 1).isEmpty());
    ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
    // The warning names the file that was kept aside, so the user can find it.
    EXPECT_TRUE(DialogRecorder::current().lastText().contains(aside.first()));

    // Ticked without a file: nothing loaded, the switch stays on.
    EXPECT_TRUE(MainForm->TabItem4->KS_AutoSaveCB->isChecked());
    EXPECT_EQ(MainForm->KSGrid->grid()->rowCount(), 2);
}

TEST_F(WholeStartup, TheWindowShowsBeforeTheAutosavedRowsAndTheirTabsWaitForThem)
{
    const QByteArray kgBytes = writeKeywordAutosave(QStringLiteral("phone stand"));
    const QString dataDir = dataDirOfThisHome();
    const QString kgFile = dataDir + QStringLiteral("keyword-generator-autosave.plkg");
    writeAll(dataDir + QStringLiteral("best-sellers-autosave.plbs"), "not a grid file\n");
    writeSettings("KG_AutoSaveCB=1\nBS_AutoSaveCB=1\n", QString());

    // The reloads' workers wait until the window has been looked at.
    QSemaphore gate;
    // Each reload worker takes a permit before reading, so the loads stay pending until the test
    // releases the gate.
    TabLoads::setWorkerGate([&gate] { gate.acquire(); });
    // The guard frees the workers and clears the gate even when an ASSERT leaves the test early,
    // so no worker thread is left blocked.
    const auto releaseGate = qScopeGuard([&gate] {
        gate.release(100);
        TabLoads::setWorkerGate({});
    });

    ASSERT_EQ(StartProgram(), StartResult::Running);
    EXPECT_TRUE(MainForm->isVisible());
    // While its load is pending the tab shows its empty built grid.
    EXPECT_EQ(MainForm->KGGrid->grid()->rowCount(), 2);
    EXPECT_TRUE(MainForm->KGGrid->grid()->cell(5, 1).isEmpty());
    EXPECT_TRUE(MainForm->tabLoading(MainForm->KGGrid));
    EXPECT_TRUE(MainForm->tabLoading(MainForm->DataGrid));
    // The product-search switch is not ticked, so its tab has nothing to load.
    EXPECT_FALSE(MainForm->tabLoading(MainForm->KSGrid));
    EXPECT_FALSE(MainForm->ProgressBar1->isHidden());
    EXPECT_EQ(MainForm->StatusLabel2->text(), QStringLiteral("Loading the autosaved rows"));
    DialogRecorder& dialogs = DialogRecorder::current();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "the damaged file's warning waits for its load";

    // Edits of the loading tabs are refused, and the empty grid is not written over the file.
    QAction* deleteRows =
        MainForm->KGDeleteMenu->findChild<QAction*>(QStringLiteral("KG_DeleteSelectedRowsMI"));
    ASSERT_NE(deleteRows, nullptr);
    // Points the popup's popupComponent property at the keyword grid so that the delete item is
    // aimed at the tab that is loading.
    MainForm->KGGridPopup->setProperty("popupComponent",
                                       QVariant::fromValue(static_cast<QObject*>(MainForm->KGGrid)));
    // Four OK answers cover the four refused attempts: the menu item, the clear button, the row
    // delete and the run start.
    dialogs.ok().ok().ok().ok();
    MainForm->MenuItem8->trigger();
    MainForm->TabItem1->KGGridClearBtnClick();
    deleteRows->trigger();
    {
        RunGuard run;
        // A run cannot start while any tab is still loading.
        EXPECT_FALSE(run.started());
    }
    EXPECT_EQ(dialogs.texts(), QStringList(4, RowsLoadingMessage()));
    // An empty result means no error, yet the file keeps its bytes: the empty grid is not written
    // over the pending autosave.
    EXPECT_EQ(MainForm->WriteTabAutosave(MainForm->KGGrid), QString());
    EXPECT_EQ(MainForm->FlushAutosaves(), QString());
    QFile kgOnDisk(kgFile);
    ASSERT_TRUE(kgOnDisk.open(QIODevice::ReadOnly));
    EXPECT_EQ(kgOnDisk.readAll(), kgBytes);
    kgOnDisk.close();

    dialogs.clear();
    dialogs.ok(); // the damaged file's warning
    // Releases the workers; the damaged file's warning is then shown during its own load, answered
    // by the queued OK.
    gate.release(100);
    ASSERT_TRUE(QTest::qWaitFor([] { return !MainForm->anyTabLoading(); }, 30000));
    const GridModel* kg = MainForm->KGGrid->grid();
    ASSERT_EQ(kg->rowCount(), 3);
    EXPECT_EQ(kg->cell(5, 2), QStringLiteral("phone stand"));
    EXPECT_TRUE(kg->hasCheckBox(1));
    EXPECT_TRUE(MainForm->TabItem1->KG_AutoSaveCB->isChecked());
    EXPECT_FALSE(MainForm->TabItem2->BS_AutoSaveCB->isChecked());
    EXPECT_EQ(QDir(dataDir).entryList({QStringLiteral("best-sellers-autosave.plbs.damaged-*")}).size(), 1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("could not be loaded")));
    EXPECT_TRUE(MainForm->ProgressBar1->isHidden());
    EXPECT_TRUE(MainForm->StatusLabel2->text().isEmpty());
    // Runs are allowed again once no tab is loading.
    RunGuard run;
    EXPECT_TRUE(run.started()) << "runs may start once the rows are in";
}

TEST_F(WholeStartup, TheWindowOpensCentredOnItsScreen)
{
    ASSERT_EQ(StartProgram(), StartResult::Running);
    const QRect screen = MainForm->screen()->availableGeometry();
    // The offset is measured between the centre of the frame and the centre of the screen's
    // available area.
    const QPoint offset = MainForm->frameGeometry().center() - screen.center();
    // Halves are truncated.
    EXPECT_LE(qAbs(offset.x()), 2);
    EXPECT_LE(qAbs(offset.y()), 2);
}

TEST_F(WholeStartup, WithoutAGroupsFileTheGroupsTableIsEmpty)
{
    ASSERT_EQ(StartProgram(), StartResult::Running);
    const GridModel* groups = MainForm->TabItem3->GroupsGrid->grid();
    // The groups grid has three columns, with the titles in columns 1 and 2.
    EXPECT_EQ(groups->columnCount(), 3);
    EXPECT_EQ(groups->rowCount(), 2);
    EXPECT_EQ(groups->cell(1, 0), QStringLiteral("Group Name"));
    EXPECT_EQ(groups->cell(2, 0), QStringLiteral("Total"));
    EXPECT_TRUE(groups->cell(1, 1).isEmpty());
    EXPECT_TRUE(AppFavorites.SelectedGroupData.isEmpty());
}

TEST_F(WholeStartup, TheGroupsFileIsLoadedAndADamagedOneIsKeptAside)
{
    const QString groupsFile = dataDirOfThisHome() + QStringLiteral("favorites/groups.plgf");
    GridModel groups;
    // SetGroupsGrid gives the grid the groups layout; column 0 holds the group's file text, column
    // 1 its name and column 2 its total.
    SetGroupsGrid(groups);
    groups.setCell(0, 1, QStringLiteral("fname:/x/Shoes.plpf|"));
    groups.setCell(1, 1, QStringLiteral("Shoes"));
    groups.setCell(2, 1, QStringLiteral("4"));
    QDir().mkpath(QFileInfo(groupsFile).path());
    // saveToFile returns an empty string on success.
    ASSERT_TRUE(GridTextFile::saveToFile(groups, groupsFile).isEmpty());
    ASSERT_EQ(StartProgram(), StartResult::Running);
    EXPECT_EQ(MainForm->TabItem3->GroupsGrid->grid()->cell(1, 1), QStringLiteral("Shoes"));
    EXPECT_EQ(MainForm->TabItem3->GroupsGrid->grid()->cell(2, 1), QStringLiteral("4"));
    DestroyAppWindows();

    // Text, and counts no file of this size can hold: both kept aside, start-up goes on.
    const QByteArray damaged[] = {"garbage\n", "2147483647,2\n"};
    int aside = 0;
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.constData());
        // Each pass starts with no windows, so StartProgram runs the whole start-up again.
        DestroyAppWindows();
        writeAll(groupsFile, bytes);
        DialogRecorder::current().ok();
        ASSERT_EQ(StartProgram(), StartResult::Running);
        EXPECT_EQ(MainForm->TabItem3->GroupsGrid->grid()->rowCount(), 2);
        EXPECT_TRUE(MainForm->TabItem3->GroupsGrid->grid()->cell(1, 1).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(groupsFile));
        EXPECT_EQ(
            QDir(QFileInfo(groupsFile).path()).entryList({QStringLiteral("groups.plgf.damaged-*")}).size(),
            ++aside);
        EXPECT_EQ(DialogRecorder::current().shown().size(), aside);
    }
}

TEST_F(WholeStartup, ACutOffAutosaveLoadsAsFarAsItGoesWithOneWarning)
{
    FillDefaultTables();
    GridModel saved;
    DoSetGrid(saved, GridLayoutItems(QStringLiteral("KGGrid")));
    // Five rows are the title row plus four keywords in column 5.
    saved.setRowCount(5);
    for (int r = 1; r < 5; ++r)
        saved.setCell(5, r, QStringLiteral("keyword %1").arg(r));
    const QByteArray whole = GridTextFile::toBytes(saved);
    const QString dataDir = dataDirOfThisHome();
    const QString file = dataDir + QStringLiteral("keyword-generator-autosave.plkg");
    // Cutting 9 bytes from the end leaves the last keyword as "keywo", which the loader keeps as
    // it stands.
    const QByteArray cut = whole.left(whole.size() - 9); // inside the last cell line
    writeAll(file, cut);
    writeSettings("KG_AutoSaveCB=1\n", QString());
    DialogRecorder::current().ok(); // the one warning

    ASSERT_EQ(StartProgram(), StartResult::Running);
    ASSERT_TRUE(QTest::qWaitFor([] { return !MainForm->anyTabLoading(); }, 30000));
    const GridModel* kg = MainForm->KGGrid->grid();
    // The cut-off row still counts, so the grid keeps all five rows.
    ASSERT_EQ(kg->rowCount(), 5);
    EXPECT_EQ(kg->cell(5, 3), QStringLiteral("keyword 3"));
    EXPECT_EQ(kg->cell(5, 4), QStringLiteral("keywo"));
    EXPECT_TRUE(MainForm->TabItem1->KG_AutoSaveCB->isChecked());
    const QStringList aside =
        QDir(dataDir).entryList({QStringLiteral("keyword-generator-autosave.plkg.damaged-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(dataDir + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The kept-aside copy holds exactly the cut bytes, not a rewritten grid.
    EXPECT_EQ(kept.readAll(), cut);
    ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
    EXPECT_TRUE(DialogRecorder::current().lastText().contains(QStringLiteral("incomplete")));
}

TEST_F(WholeStartup, TwoReloadedTabsEachShowTheirOwnRows)
{
    // Files of about one size, read one after the other: the second read must not reuse the
    // memory the first tab's rows live in.
    const auto kgTexts = writeLetterAutosave(QStringLiteral("KGGrid"),
                                             QStringLiteral("keyword-generator-autosave.plkg"), u'k', 60);
    const auto ksTexts = writeLetterAutosave(QStringLiteral("KSGrid"),
                                             QStringLiteral("product-search-autosave.plpf"), u's', 14);
    writeSettings("KG_AutoSaveCB=1\nKS_AutoSaveCB=1\n", QString());

    ASSERT_EQ(StartProgram(), StartResult::Running);
    ASSERT_TRUE(QTest::qWaitFor([] { return !MainForm->anyTabLoading(); }, 30000));
    const struct {
        QWidget* tab;
        ResultGrid* grid;
        const QMap<QPair<int, int>, QString>& texts;
    } tabs[] = {{MainForm->TabItem1, MainForm->KGGrid, kgTexts},
                {MainForm->TabItem4, MainForm->KSGrid, ksTexts}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.grid->objectName().toStdString());
        // Each tab is made current before it is painted, so its view is on screen.
        MainForm->MainTabControl->setCurrentWidget(t.tab);
        // Painted as the user sees it: the view reads every shown cell.
        EXPECT_FALSE(MainForm->grab().isNull());
        const GridModel* grid = t.grid->grid();
        // The map's last key holds the largest row, so the row count is that row plus the title
        // row.
        ASSERT_EQ(grid->rowCount(), t.texts.lastKey().second + 1);
        for (auto it = t.texts.begin(); it != t.texts.end(); ++it)
            ASSERT_EQ(grid->cell(it.key().first, it.key().second), it.value());
    }
}

} // namespace
