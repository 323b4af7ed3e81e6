// The Keyword Generator tab in the real main window (offscreen): both runs against the services on
// a fixture server, the seed list tools and the keyword commands.
#include "base/settings/Settings.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/Hosts.h"
#include "platform/gui/BusyIndicator.h"
#include "search/CategoryList.h"
#include "search/ResultCountRun.h"
#include "search/SeedListTools.h"
#include "support/DialogRecorder.h"
#include "support/KeywordServiceRoutes.h"
#include "support/QStringPrinter.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"
#include "ui/search/CatFrm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

// Each test gets a freshly created and shown main window, plus a fixture server that answers the
// suggestion queries for "phone" and "phone a" and the result-count queries for three keywords.
class KeywordWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::resetWarnings();
        ASSERT_TRUE(main.FormCreate());
        ASSERT_TRUE(main.FormShow());
        main.show();
        // Suggestions map a query to a fixture file. Totals map a keyword to a fixture file or to
        // a bare status; "phone ring" gets a 503 so that one result count fails.
        routes.suggestions = {{u("phone"), u("suggest-five-with-nbsp-and-repeat.json")},
                              {u("phone a"), u("suggest-escapes-null-and-capital-key.json")}};
        routes.totals = {{u("phone case"), u("msite-total-1234567.json")},
                         {u("phone holder"), u("msite-total-last-member.json")},
                         {u("phone ring"), u("status:503")}};
        routes.install(server);
        ASSERT_TRUE(server.start());
        // After FormCreate, which loads the host table from the settings.
        Hosts::set(Hosts::Mobile, server.baseUrl());
        // SelectedCatData is a global that a category pick changes, so it is saved here and
        // restored in TearDown.
        savedCategory = SelectedCatData;
    }
    void TearDown() override
    {
        // isRunning and myabort are globals that outlive the fixture. A test that leaves isRunning
        // set would have every later run refused, and a leftover myabort would cut the next run
        // short.
        isRunning = false;
        myabort = 0;
        SelectedCatData = savedCategory;
        gtab.clear();
        main.FormDestroy();
        // Undoes the Mobile host that SetUp pointed at the fixture server.
        Hosts::resetDefaults();
    }

    GridModel& kg() { return *main.KGGrid->grid(); }
    // Row 0 holds the titles, so data starts at row 1. The column index is looked up by title on
    // every row.
    QStringList column(GridModel& g, const char* title)
    {
        QStringList values;
        for (int row = 1; row < g.rowCount(); ++row)
            values << g.cell(GetColIndex(g, u(title)), row);
        return values;
    }
    QStringList memoLines() { return MemoLines(main.TabItem1->SeedMemo->toPlainText()); }
    // The server also records result-count requests; only the auto-suggest ones are kept, so
    // counts below mean suggestion queries only.
    QList<FixtureRequest> suggestRequests()
    {
        QList<FixtureRequest> list;
        const QList<FixtureRequest> all = server.requests();
        for (const FixtureRequest& r : all)
            if (r.path.startsWith(u("/api/search/auto-suggests/")))
                list << r;
        return list;
    }
    // Runs `check` once the run has started (at the first pending-event turn inside it).
    void duringRun(std::function<void()> check) { QTimer::singleShot(0, &main, std::move(check)); }

    TMainForm main;
    FixtureServer server;
    KeywordServiceRoutes routes;
    QString savedCategory;
};

// A seed "Phone" followed by blank lines gives a single seed. The progress bar's maximum shows
// that it expands to 37 queries, and the first query is sent lowercased.
TEST_F(KeywordWindow, GeneratorRunFillsTheGridAndItsAutosave)
{
    main.TabItem1->KG_AutoSaveCB->setChecked(true);
    main.TabItem1->SeedMemo->setPlainText(u("Phone\n\n"));
    bool busySeen = false;
    // Checked at the first event-loop turn inside the run: the run flag is set, Abort is enabled,
    // both side panels are disabled and the status names the first query.
    duringRun([&] {
        busySeen = isRunning && main.AbortBtn->isEnabled() && !main.TabItem1->KGLeftLayout->isEnabled() &&
                   !main.TabItem1->KGBottomLayout->isEnabled() && main.ProgressBar1->isVisible() &&
                   main.ProgressBar1->maximum() == 37 &&
                   main.StatusLabel2->text().startsWith(u("Seed: \"phone \" ( 1 of 37 )"));
    });
    main.TabItem1->KWGoBtn->click();

    EXPECT_TRUE(busySeen);
    // Every one of the 37 queries reaches the server; only the routed ones return rows.
    EXPECT_EQ(suggestRequests().size(), 37);
    EXPECT_EQ(suggestRequests().first().target, u("/api/search/auto-suggests/phone?catId="));
    // The first query's fixture yields four rows and the second's four more. "Phone Case" stays
    // beside "phone case", so case alone does not make a duplicate here.
    EXPECT_EQ(column(kg(), "Keyword"),
              (QStringList{u("phone case"), u("phone holder"), u("phone ring"), u("Phone Case"),
                           u("5\" tablet case"), u("café mug"), u("usb/c cable"), u("téléphone 手机壳")}));
    // Rank restarts at 1 for each query, giving 1 to 4 twice.
    EXPECT_EQ(column(kg(), "Rank"),
              (QStringList{u("1"), u("2"), u("3"), u("4"), u("1"), u("2"), u("3"), u("4")}));
    EXPECT_EQ(column(kg(), "Category").first(), u("All"));
    EXPECT_EQ(main.StatusLabel2->text(), u("Done"));
    EXPECT_EQ(main.StatusLabel3->text(), QString());
    EXPECT_FALSE(main.ProgressBar1->isVisible());
    EXPECT_FALSE(main.AbortBtn->isEnabled());
    EXPECT_TRUE(main.TabItem1->KGLeftLayout->isEnabled());
    EXPECT_TRUE(main.TabItem1->KGBottomLayout->isEnabled());
    EXPECT_FALSE(isRunning);

    // The file keeps the cells, not the titles: Keyword is column 5.
    GridModel saved;
    // An empty error string means the autosave file loaded.
    ASSERT_EQ(GridTextFile::loadFromFile(saved, KeywordGeneratorFile), QString());
    ASSERT_EQ(saved.rowCount(), kg().rowCount());
    // Column 5, row 8 is the eighth keyword, the last row of the second query.
    EXPECT_EQ(saved.cell(5, 8), u("téléphone 手机壳"));
}

TEST_F(KeywordWindow, AbortStopsAfterTheRequestUnderWay)
{
    main.TabItem1->SeedMemo->setPlainText(u("phone"));
    // The click lands while the first request is under way. That request still completes, so
    // exactly one suggestion request is sent and its four rows are kept.
    duringRun([&] { QTest::mouseClick(main.AbortBtn, Qt::LeftButton); });
    main.TabItem1->KWGoBtn->click();
    EXPECT_EQ(suggestRequests().size(), 1);
    EXPECT_EQ(kg().rowCount() - 1, 4); // the first query's rows stay
    EXPECT_EQ(main.StatusLabel2->text(), u("Done"));
    EXPECT_FALSE(isRunning);
}

TEST_F(KeywordWindow, GeneratorSearchesTheCategoryItsBoxShows)
{
    // The picker feeds both tabs' boxes from the default category lines. It is installed as the
    // global CatForm so the boxes' clicks open it.
    TCatForm picker(&main);
    picker.setCategoryLinesSource([] { return DefaultCategoryLines(); });
    picker.setCategoryBoxes(main.TabItem1->KGCategoriesCBX, main.TabItem4->KSCategoriesCBX);
    CatForm = &picker;
    // A click on a tab's category box, a tick and "Done" in the picker.
    auto pick = [&](QWidget* tab, QComboBox* box, const QString& name) {
        main.MainTabControl->setCurrentWidget(tab);
        // The tick and Done are queued before the click, so they run at the first event-loop turn
        // after the click hands over control.
        QTimer::singleShot(0, &picker, [&picker, name] {
            for (QTreeWidgetItemIterator it(picker.CatsTV); *it; ++it)
                if (CategoryNameOf((*it)->text(0)) == name) {
                    (*it)->setCheckState(0, Qt::Checked);
                    break;
                }
            picker.DoneBtnClick();
        });
        QTest::mouseClick(box, Qt::LeftButton);
    };
    pick(main.TabItem1, main.TabItem1->KGCategoriesCBX, u("Blouses & Shirts"));
    // The Product Search tab's pick comes later and is the picker's last choice.
    pick(main.TabItem4, main.TabItem4->KSCategoriesCBX, u("Dresses"));
    // CatForm must not point at the local picker once the test ends.
    CatForm = nullptr;
    ASSERT_EQ(main.TabItem1->KGCategoriesCBX->currentText(), u("Blouses & Shirts"));
    ASSERT_EQ(main.TabItem4->KSCategoriesCBX->currentText(), u("Dresses"));

    main.TabItem1->SeedMemo->setPlainText(u("phone"));
    main.TabItem1->KWGoBtn->click();
    const QList<FixtureRequest> requests = suggestRequests();
    ASSERT_EQ(requests.size(), 37);
    for (const FixtureRequest& r : requests)
        EXPECT_EQ(r.param(u("catId")), u("200001648")) << r.target.toStdString();
    for (const QString& category : column(kg(), "Category"))
        EXPECT_EQ(category, u("Blouses & Shirts"));
}

TEST_F(KeywordWindow, RunsRefusedWithoutSeedsOrWhileAnotherRuns)
{
    // Spaces, tabs and empty lines count as no seeds.
    main.TabItem1->SeedMemo->setPlainText(u(" \n\t\n"));
    // ok() queues an answer for the next dialog. The chained ok().ok() below queues answers for
    // two.
    DialogRecorder::current().ok();
    main.TabItem1->KWGoBtn->click();
    EXPECT_EQ(DialogRecorder::current().lastText(), u("You must enter at least one seed keyword"));

    main.TabItem1->SeedMemo->setPlainText(u("phone"));
    isRunning = true;
    DialogRecorder::current().ok().ok();
    main.TabItem1->KWGoBtn->click();
    main.TabItem1->GetResultsBtn->click();
    // mid(1) skips the empty-seed warning from the first click. Both the Generator run and the
    // result-count run are refused with the same message.
    EXPECT_EQ(DialogRecorder::current().texts().mid(1),
              (QStringList{RunRefusedMessage(), RunRefusedMessage()}));
    EXPECT_TRUE(server.requests().isEmpty());
    // The refusal must not clear another run's flag. TearDown resets it.
    EXPECT_TRUE(isRunning); // the other run's flag is left alone
}

TEST_F(KeywordWindow, FailedAutosaveStopsTheRunAndSaysSo)
{
    const QString saved = KeywordGeneratorFile;
    // A file in a folder that does not exist, so the autosave after the first query fails.
    KeywordGeneratorFile = QDir::homePath() + u("/missing-folder/keyword-generator-autosave.plkg");
    main.TabItem1->KG_AutoSaveCB->setChecked(true);
    main.TabItem1->SeedMemo->setPlainText(u("phone"));
    DialogRecorder::current().ok();
    main.TabItem1->KWGoBtn->click();
    // Restored straight after the run, because the global outlives this test.
    KeywordGeneratorFile = saved;
    // The run stops after the query whose save failed, and the window still returns to idle.
    EXPECT_EQ(suggestRequests().size(), 1);
    EXPECT_TRUE(DialogRecorder::current().lastText().startsWith(u("The run stopped: the autosave file ")));
    EXPECT_EQ(main.StatusLabel2->text(), u("Done"));
    EXPECT_TRUE(main.TabItem1->KGLeftLayout->isEnabled());
}

TEST_F(KeywordWindow, ResultCountsFillTheResultsColumn)
{
    main.TabItem1->SeedMemo->setPlainText(u("phone"));
    // Aborting the run leaves exactly the four rows of the first query; with the title row, that
    // makes five.
    duringRun([&] { main.AbortBtn->click(); });
    main.TabItem1->KWGoBtn->click(); // phone case, phone holder, phone ring, Phone Case
    ASSERT_EQ(kg().rowCount(), 5);
    // Shown so the run can be seen hiding it.
    main.TabItem1->KGSearchLayout->show();

    bool busySeen = false;
    duringRun([&] {
        // While the first row is being counted, its Results cell (column 2, row 1) reads
        // "extracting..." and the status counts rows as 1 of 4.
        busySeen = main.MyIndicator->isVisible() && !main.TabItem1->KGSearchLayout->isVisible() &&
                   !main.TabItem1->KGBottomLayout->isEnabled() &&
                   main.StatusLabel2->text() == u("Processing 1 of 4") &&
                   kg().cell(2, 1).startsWith(u("extracting..."));
    });
    main.TabItem1->GetResultsBtn->click();

    EXPECT_TRUE(busySeen);
    // "phone ring" fails: no figure and no box; the status line says it once.
    EXPECT_EQ(column(kg(), "Results"), (QStringList{u("1,234,567"), u("802"), u("not-extracted"), u("0")}));
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
    // One failure out of four rows is reported in the status line with the HTTP error text,
    // instead of a dialog.
    EXPECT_EQ(main.StatusLabel2->text(), ResultCountRun::failedCountsMessage(
                                             1, 4, u("HttpError::Status: HTTP/1.1 503 Service Unavailable")));
    // The bar reaches 4 even though one row failed, so every row is counted as processed.
    EXPECT_EQ(main.ProgressBar1->value(), 4);
    EXPECT_FALSE(main.ProgressBar1->isVisible());
    EXPECT_FALSE(main.MyIndicator->isVisible());
    EXPECT_FALSE(main.TabItem1->KGSearchLayout->isVisible());
    EXPECT_TRUE(main.TabItem1->KGBottomLayout->isEnabled());
    EXPECT_FALSE(isRunning);
}

TEST_F(KeywordWindow, ResultCountsOnAnEmptyGridWarn)
{
    DialogRecorder::current().ok();
    main.TabItem1->GetResultsBtn->click();
    // With no rows, the run warns before any request is sent and sets no run flag.
    EXPECT_EQ(DialogRecorder::current().lastText(), u("The data table is empty"));
    EXPECT_EQ(main.StatusLabel2->text(), u("Done"));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(isRunning);
}

TEST_F(KeywordWindow, SeedListTools)
{
    main.TabItem1->SeedsClearBtn->click();
    // The typed text includes an empty line between "Shoes-Red" and "bag". The count of 3 shows
    // that blank lines are not seeds.
    for (const char* line : {"Shoes-Red", "", "bag"}) {
        QTest::keyClicks(main.TabItem1->SeedMemo, u(line));
        QTest::keyClick(main.TabItem1->SeedMemo, Qt::Key_Return);
    }
    QTest::keyClicks(main.TabItem1->SeedMemo, u("BAG"));
    EXPECT_EQ(main.TabItem1->NumSeedsLabel->text(), u("Total: 3"));

    main.TabItem1->SeedsRemoveDuplicatesMI->trigger();
    // "BAG" is dropped as a duplicate of "bag", so duplicates are matched without regard to case.
    // The result is sorted with "bag" before "Shoes-Red".
    EXPECT_EQ(memoLines(), (QStringList{u("bag"), u("Shoes-Red")}));
    main.TabItem1->SeedsCleanMI->trigger();
    // Cleaning turns the hyphen into a space.
    EXPECT_EQ(memoLines(), (QStringList{u("bag"), u("Shoes Red")}));

    main.TabItem1->SeedsCopyMI->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), u("bag\nShoes Red"));
    EXPECT_EQ(main.StatusLabel3->text(), u("Seed keywords copied to clipboard"));
    // The copy hint goes to the third status label, and the hint timer is started.
    EXPECT_TRUE(main.HintTimer->isActive());

    QApplication::clipboard()->setText(u("  hat \n"));
    main.TabItem1->SeedMemo->setPlainText(u("bag\n\n\n"));
    main.TabItem1->SeedsPasteBtn->click();
    // The pasted text is trimmed to "hat", and the memo's blank lines are dropped.
    EXPECT_EQ(memoLines(), (QStringList{u("bag"), u("hat")}));
    EXPECT_EQ(main.TabItem1->NumSeedsLabel->text(), u("Total: 2"));

    main.TabItem1->AppendNumbersMI->trigger();
    // Two seeds plus ten numbered forms of each gives 22 lines. The originals stay first, so index
    // 2 is "bag 0" and the last line is "hat 9".
    ASSERT_EQ(memoLines().size(), 22);
    EXPECT_EQ(memoLines().at(2), u("bag 0"));
    EXPECT_EQ(memoLines().last(), u("hat 9"));
    EXPECT_EQ(main.TabItem1->NumSeedsLabel->text(), u("Total: 22"));

    main.TabItem1->SeedsClearALLMI->trigger();
    EXPECT_EQ(main.TabItem1->NumSeedsLabel->text(), u("Total: 0"));
    main.TabItem1->AppendLettersMI->trigger();
    // On an empty list, appending letters gives 26 lines.
    EXPECT_EQ(memoLines().size(), 26);

    // One seed over the limit, so the append is refused and the memo keeps its text.
    const QString tooMany = QStringList(kAppendLettersLimit + 1, u("x")).join(u("\n"));
    main.TabItem1->SeedMemo->setPlainText(tooMany);
    DialogRecorder::current().ok();
    main.TabItem1->AppendLettersMI->trigger();
    EXPECT_EQ(DialogRecorder::current().lastText(), AppendLettersRefusal());
    EXPECT_EQ(main.TabItem1->SeedMemo->toPlainText(), tooMany);
}

TEST_F(KeywordWindow, KeywordsCopiedAndSentToTheSearchTabs)
{
    GridModel& g = kg();
    for (const char* kw : {"phone case", "phone", ""}) {
        // Row 1 is reused while the grid is empty; later keywords get new rows. Only "phone" is
        // ticked, and the third keyword is empty.
        const int row = isGridEmpty(g) ? 1 : g.addRow();
        g.addCheckBox(row, QByteArray(kw) == "phone");
        InsertToGrid(g, u("1"), u("Rank"), row);
        InsertToGrid(g, u(kw), u("Keyword"), row);
    }
    main.KG_CopyAllKeywordsMI->trigger();
    // "Copy all" skips the empty keyword and joins the rest with CRLF.
    EXPECT_EQ(QApplication::clipboard()->text(), u("phone case\r\nphone"));
    main.KG_CopySelectedKeywordsMI->trigger();
    // "Copy selected" copies only ticked rows.
    EXPECT_EQ(QApplication::clipboard()->text(), u("phone"));

    main.MainTabControl->setCurrentIndex(1);
    // Tab 1 is the current tab, so an unchanged index shows that nothing was sent.
    g.selectRow(3); // an empty keyword sends nothing
    main.KG_SendToKeywordToolMI->trigger();
    EXPECT_EQ(main.MainTabControl->currentIndex(), 1);

    g.selectRow(1);
    main.KG_SendToBingKeywordToolMI->trigger();
    EXPECT_EQ(main.TabItem4->BingSearchEdit->text(), u("phone case"));
    // The Bing action fills the Bing box, opens tab 3 and selects its sub-tab 1. The other send
    // action below selects sub-tab 0 and its own box.
    EXPECT_EQ(main.MainTabControl->currentIndex(), 3);
    EXPECT_EQ(main.TabItem4->KeywordSearchTab->currentIndex(), 1);
    g.selectRow(2);
    main.KG_SendToKeywordToolMI->trigger();
    EXPECT_EQ(main.TabItem4->SearchEdit->text(), u("phone"));
    EXPECT_EQ(main.TabItem4->KeywordSearchTab->currentIndex(), 0);
}

TEST_F(KeywordWindow, ProductKeywordsSentToTheSeedList)
{
    GridModel& ks = *main.KSGrid->grid();
    InsertToGrid(ks, u("Dress"), u("Title"), 1);
    // The comma list includes an empty item and a case-only repeat of "dress".
    InsertToGrid(ks, u("dress, summer dress,,Dress"), u("Keywords"), 1);
    ks.addRow();
    ks.selectRow(1);
    main.TabItem1->SeedMemo->setPlainText(u("DRESS\n"));
    main.MainTabControl->setCurrentIndex(3);

    // The menu knows its grid once it was opened on it.
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                           main.KSGrid->viewport()->mapToGlobal(QPoint(5, 5)));
    // The grid menu acts on the grid it was last opened on, so a context-menu event on this
    // viewport comes first. The popup it shows is then hidden.
    QApplication::sendEvent(main.KSGrid->viewport(), &open);
    main.GridPopup->hide();
    main.SendToKGToolMI->trigger();
    // Items are trimmed and empty ones dropped. Those already in the memo are matched without
    // regard to case, so only "summer dress" is added after "DRESS".
    EXPECT_EQ(memoLines(), (QStringList{u("DRESS"), u("summer dress")}));
    EXPECT_EQ(main.MainTabControl->currentIndex(), 1);

    // A row without keywords changes nothing, not even the tab.
    main.MainTabControl->setCurrentIndex(3);
    // Row 2 was added empty, so it has no keywords.
    ks.selectRow(2);
    main.SendToKGToolMI->trigger();
    EXPECT_EQ(main.MainTabControl->currentIndex(), 3);
    EXPECT_EQ(memoLines().size(), 2);
}

} // namespace
