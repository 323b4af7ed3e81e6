// The main window's file commands (offscreen): the File menus' saves and loads, the shared Product
// Search / Favorites menu, the Clear buttons, the previews and the Manual Input links list.
#include "base/settings/Settings.h"
#include "grids/GridHelpers.h"
#include "grids/ProjectFiles.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/SaveFile.h"
#include "support/DialogRecorder.h"
#include "support/HeldLoads.h"
#include "ui/common/AppGlobals.h"
#include "ui/grids/ExtractInputFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reads the whole file, or returns an empty array when it cannot be opened, so a file that was
// never written fails every contains() check and compares equal only to empty bytes.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a freshly created and shown main window and its own temporary folder; TearDown
// clears the run globals some tests set, so the next test does not start with a run flagged or a
// stop pending.
class FileCommandsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before the window is created, so the window's creation sees the settings' warnings
        // already reset.
        Settings::resetWarnings();
        ASSERT_TRUE(main.FormCreate());
        ASSERT_TRUE(main.FormShow());
        // The trailing slash matters: the save-dialog test compares the folder the dialogs are
        // given against exactly this string.
        WorkingDir = dir.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        // One test sets isRunning and myabort by hand to fake a run; without this reset they would
        // carry into the following tests.
        isRunning = false;
        myabort = 0;
        main.FormDestroy();
    }

    // Writes one product row: it reuses the grid's last row while columns 1 and 2 of that row are
    // empty, and appends a row otherwise. On a fresh grid (header plus one blank row) the first
    // call fills row 1 and leaves two rows; a second call appends row 2, giving three.
    void addProduct(ResultGrid* view, const QString& title, const QString& id)
    {
        GridModel& g = *view->grid();
        int row = g.rowCount() - 1;
        if (!g.cell(2, row).isEmpty() || !g.cell(1, row).isEmpty())
            row = g.addRow();
        g.addCheckBox(row, false);
        // Column 0 holds the row's record, built from a picture address, an item address and the
        // id, so different ids give different links.
        g.setCell(0, row,
                  BuildRowPayload(QStringLiteral("https://img/") + id + QStringLiteral(".jpg"),
                                  QStringLiteral("https://shop/item/") + id + QStringLiteral(".html"), id,
                                  QString()));
        InsertToGrid(g, QStringLiteral("phrase"), QStringLiteral("Search Phrase"), row);
        InsertToGrid(g, title, QStringLiteral("Title"), row);
    }

    // Every file a test reads or writes lives in the fixture's temporary folder.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A project load reads its files on a worker thread; its rows are in once no tab loads.
    void waitForLoads()
    {
        // Fails the test instead of hanging if a load never ends within 30 seconds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !main.anyTabLoading(); }, 30000));
    }

    QTemporaryDir dir;
    TMainForm main;
};

TEST_F(FileCommandsWindow, SharedFileMenuSavesTheGridOfTheTabThatOpenedIt)
{
    addProduct(main.KSGrid, QStringLiteral("search row"), QStringLiteral("1"));
    addProduct(main.FavsGrid, QStringLiteral("favorite row"), QStringLiteral("2"));
    DialogRecorder& dialogs = DialogRecorder::current();

    // The File button of Product Search shows the shared popup; it is hidden again offscreen while
    // the tab that showed it stays the one its items act on.
    main.TabItem4->Button1Click();
    main.KSFilePopup->hide();
    // Queues the file name the next save dialog returns, so the triggered item writes there
    // without a real dialog.
    dialogs.path(path("search.csv"));
    main.KS_SaveCSVMI->trigger();
    // The same popup, now shown from Favorites, so the next two saves write the favorites grid.
    main.TabItem3->FavsFileBtnClick();
    main.KSFilePopup->hide();
    dialogs.path(path("favs.txt"));
    main.KS_SaveTXTMI->trigger();
    dialogs.path(path("favs.plpf"));
    main.KS_SaveProjectFileMI->trigger();

    EXPECT_TRUE(bytesOf(path("search.csv")).contains("search row"));
    EXPECT_FALSE(bytesOf(path("search.csv")).contains("favorite row"));
    EXPECT_TRUE(bytesOf(path("favs.txt")).contains("favorite row"));
    // The project save writes exactly the bytes ProjectFileBytes gives for the favorites grid,
    // byte for byte.
    EXPECT_EQ(bytesOf(path("favs.plpf")), ProjectFileBytes(*main.FavsGrid->grid()));
    // Saving into the temporary folder leaves WorkingDir naming that folder with its trailing
    // slash.
    EXPECT_EQ(WorkingDir, dir.path() + QLatin1Char('/'));

    // An empty grid is not saved.
    dialogs.ok();
    main.BS_SaveCSVMI->trigger();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The data table is empty"));
}

TEST_F(FileCommandsWindow, LoadingProjectsAppendsRowsAndEndsWithDone)
{
    addProduct(main.KSGrid, QStringLiteral("first"), QStringLiteral("1"));
    // An empty result from SaveProjectFile is what the test takes as a successful write.
    ASSERT_EQ(SaveProjectFile(*main.KSGrid->grid(), path("one.plpf")), QString());
    // With autosave ticked, the load must also rewrite KeywordSearchFile, which the last check
    // compares.
    main.TabItem4->KS_AutoSaveCB->setChecked(true);
    // The multi-select dialog returns the same file twice, so its single row is loaded twice.
    DialogRecorder::current().paths({path("one.plpf"), path("one.plpf")});
    main.TabItem4->Button1Click();
    main.KSFilePopup->hide();
    main.KS_LoadProjectFileMI->trigger();
    waitForLoads();
    // Four rows: the header, the row added above, and one copy from each of the two files, which
    // shows that a load appends instead of replacing.
    EXPECT_EQ(main.KSGrid->grid()->rowCount(), 4);
    EXPECT_EQ(main.StatusLabel2->text(), QStringLiteral("Done"));
    EXPECT_FALSE(main.AbortBtn->isEnabled());
    // After a project load the flag is cleared; the Manual Input test checks it is still set when
    // no project load ran.
    EXPECT_FALSE(main.OpenDialogMultiSelect);
    EXPECT_EQ(bytesOf(KeywordSearchFile), GridTextFile::toBytes(*main.KSGrid->grid())) << "autosaved";

    // From Favorites the menu's load goes to the favorites (cancelled here), never to the search grid.
    DialogRecorder::current().paths({});
    main.TabItem3->FavsFileBtnClick();
    main.KSFilePopup->hide();
    main.KS_LoadProjectFileMI->trigger();
    EXPECT_EQ(main.KSGrid->grid()->rowCount(), 4);
}

TEST_F(FileCommandsWindow, TheWindowGoesOnWhileAProjectLoadsAndTheTabWaitsForItsRows)
{
    addProduct(main.KSGrid, QStringLiteral("first"), QStringLiteral("1"));
    addProduct(main.KSGrid, QStringLiteral("second"), QStringLiteral("2"));
    ASSERT_EQ(SaveProjectFile(*main.KSGrid->grid(), path("two.plpf")), QString());
    QAction* deleteRows = main.GridDeleteMenu->findChild<QAction*>(QStringLiteral("DeleteSelectedRowsMI"));
    ASSERT_NE(deleteRows, nullptr);
    // Makes the grid menu's Delete item act on the Product Search grid, as if the menu had been
    // opened over it.
    main.GridPopup->setProperty("popupComponent", QVariant::fromValue(static_cast<QObject*>(main.KSGrid)));
    DialogRecorder& dialogs = DialogRecorder::current();

    // The first pass lets the read run to its end; the second presses Abort while the worker is
    // still held.
    for (const bool abort : {false, true}) {
        SCOPED_TRACE(abort ? "aborted while the file is read" : "read to its end");
        // Rebuilds the Product Search grid, so the second pass starts again from two rows even
        // though the first pass left three.
        main.SetGrid(QStringLiteral("KSGrid"));
        // While it lives, the worker's read cannot finish until its gate is released, which keeps
        // the tab in its loading state for the checks below.
        HeldLoads held;
        dialogs.paths({path("two.plpf")});
        main.KS_LoadProjectFileMI->trigger();
        // The command has returned with the file still being read.
        EXPECT_TRUE(main.tabLoading(main.KSGrid));
        EXPECT_FALSE(main.tabLoading(main.DataGrid));
        EXPECT_TRUE(main.AbortBtn->isEnabled());
        // Still the two rows from before: none of the file's rows are copied while it is being
        // read.
        EXPECT_EQ(main.KSGrid->grid()->rowCount(), 2);

        // Until the rows are in, the tab's edits and every run are refused.
        const qsizetype before = dialogs.shown().size();
        // Four answers for four refused commands: load, clear, delete and a run; pendingAnswers of
        // 0 below shows each command used exactly one box and opened no dialog.
        dialogs.ok().ok().ok().ok(); // no file dialog, no question: each is refused at once
        main.KS_LoadProjectFileMI->trigger();
        main.TabItem4->KSClearBtn->click();
        deleteRows->trigger();
        {
            // Kept in its own block so this guard has ended before the load is let go.
            RunGuard run;
            EXPECT_FALSE(run.started());
        }
        EXPECT_EQ(dialogs.texts().mid(before), QStringList(4, RowsLoadingMessage()));
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        dialogs.clear();

        if (abort)
            main.AbortBtn->click();
        // Lets the held read go on, so the load can finish or see the abort.
        held.gate.release(100);
        waitForLoads();
        // Read to its end, the two saved rows fill the blank row and one new row, giving three
        // rows with "second" in row 2; after an abort the grid keeps its two rows and row 2 reads
        // as empty.
        EXPECT_EQ(main.KSGrid->grid()->rowCount(), abort ? 2 : 3);
        EXPECT_EQ(main.KSGrid->grid()->cell(2, 2), abort ? QString() : QStringLiteral("second"));
        EXPECT_EQ(main.StatusLabel2->text(), QStringLiteral("Done"));
        EXPECT_FALSE(main.AbortBtn->isEnabled());
        // Once the load is over, a new run is no longer refused.
        RunGuard run;
        EXPECT_TRUE(run.started()) << "runs may start again";
    }
}

TEST_F(FileCommandsWindow, LoadInsideARunKeepsItsStopAndItsAbortButton)
{
    addProduct(main.DataGrid, QStringLiteral("first"), QStringLiteral("1"));
    ASSERT_EQ(SaveProjectFile(*main.DataGrid->grid(), path("one.plbs")), QString());
    // Fakes a run in progress with its Abort button enabled, so the load happens inside it.
    isRunning = true;
    main.AbortBtn->setEnabled(true);
    myabort = 1; // the user already asked the run to stop
    DialogRecorder::current().paths({path("one.plbs")});
    main.BS_LoadProjectFileMI->trigger();
    waitForLoads();
    // Unlike a load on its own, which ends with Abort disabled, a load inside a run leaves the
    // run's stop request and its button as they were.
    EXPECT_EQ(myabort, 1);
    EXPECT_TRUE(main.AbortBtn->isEnabled());
    // Two rows, the header and the product added above: the pending stop keeps the file's row out.
    EXPECT_EQ(main.DataGrid->grid()->rowCount(), 2) << "the pending stop copies no rows";
}

TEST_F(FileCommandsWindow, SaveDialogsProposeTheirNameAndFilterInTheWorkingFolder)
{
    addProduct(main.DataGrid, QStringLiteral("row"), QStringLiteral("1"));
    // Gives the Keyword Generator grid a value so its saves open a dialog; an empty grid only
    // shows the "empty" message, as the first test shows.
    main.KGGrid->grid()->setCell(1, 1, QStringLiteral("1"));
    DialogRecorder& dialogs = DialogRecorder::current();
    const struct {
        QAction* item;
        const char* proposed;
        const char* filter;
    } cases[] = {
        {main.BS_SaveProjectFileMI, "untitled.plbs",
         "Pelorin Bestseller Project File (*.plbs *.PLBS);;All Files (*.*)"},
        {main.BS_SaveCSVMI, "untitled.csv", "Comma Delimited Files (*.csv *.CSV);;All Files (*.*)"},
        {main.KG_SaveTXTMI, "untitled.txt", "Text Files (*.txt *.TXT);;All Files (*.*)"},
        {main.KG_SaveProjectFileMI, "untitled.plkg",
         "Pelorin Keyword Generator Project File (*.plkg *.PLKG);;All Files (*.*)"},
        {main.BS_HTMLFileMI, "bestsellers-report.html",
         "HTML Website Files (*.HTML *.html);;All Files (*.*)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed);
        // An empty path cancels each dialog, so only what the dialog was offered is recorded and
        // no file is written.
        dialogs.path(QString());
        c.item->trigger();
        ASSERT_EQ(dialogs.shown().last().kind, QStringLiteral("save"));
        EXPECT_EQ(dialogs.shown().last().proposedName, QString::fromLatin1(c.proposed));
        EXPECT_EQ(dialogs.shown().last().filter, QString::fromLatin1(c.filter));
        // Every save dialog starts in the working folder set by the fixture.
        EXPECT_EQ(dialogs.shown().last().dir, WorkingDir);
    }
}

TEST_F(FileCommandsWindow, HtmlExportsUseTheirBuilderAndTheirEmptyCheck)
{
    addProduct(main.DataGrid, QStringLiteral("row"), QStringLiteral("1"));
    DialogRecorder& dialogs = DialogRecorder::current();
    // The dialog answers with a name that has two dots and a .txt suffix; the page is written as
    // report.html, so everything from the first dot is replaced by .html.
    dialogs.path(path("report.old.txt"));
    main.BS_HTMLFileMI->trigger();
    const QByteArray page = bytesOf(path("report.html"));
    // The picture size is checked as a mark of the Best Sellers builder, as remove_row is below
    // for the Favorites one.
    EXPECT_TRUE(page.contains("width=\"180\" height=\"214\"")) << "the Best Sellers export's pictures";
    EXPECT_TRUE(page.contains("type: 'natural'"));

    // Favorites: a row with a phrase but no title counts as empty for the export (column 2).
    GridModel& favs = *main.FavsGrid->grid();
    // Only column 1 is filled, so by the Favorites export's check on column 2 the grid is still
    // empty.
    favs.setCell(1, 1, QStringLiteral("phrase"));
    main.TabItem3->FavsFileBtnClick();
    main.KSFilePopup->hide();
    dialogs.ok();
    main.KS_HTMLFileMI->trigger();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The data table is empty"));
    favs.setCell(2, 1, QStringLiteral("title"));
    // A name with no suffix gets .html added, as favs.html shows.
    dialogs.path(path("favs"));
    main.KS_HTMLFileMI->trigger();
    // Favorites uses the shared menu, so it proposes the same name as the Product Search report.
    EXPECT_EQ(dialogs.shown().last().proposedName, QStringLiteral("search-report.html"));
    EXPECT_TRUE(bytesOf(path("favs.html")).contains("remove_row"));
}

TEST_F(FileCommandsWindow, ADamagedProjectEndsTheLoadWithDoneThenItsError)
{
    // The explicit length of 10 keeps the embedded zero bytes, which would end the literal as a
    // plain C string.
    ASSERT_EQ(SaveFile::write(path("damaged.plkg"), QByteArray("\xFF\xFE"
                                                               "0\0,\0"
                                                               "0\0\n\0",
                                                               10)),
              QString());
    DialogRecorder& dialogs = DialogRecorder::current();
    // The queued OK answers the error box the damaged file brings.
    dialogs.paths({path("damaged.plkg")}).ok();
    main.MenuItem8->trigger();
    waitForLoads();
    EXPECT_EQ(dialogs.shown().at(0).filter,
              QStringLiteral("Pelorin Keyword Generator Project File (*.plkg *.PLKG);;All Files (*.*)"));
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("File contains no data or corrupt file ") + path("damaged.plkg"));
    // The status reads Done and Abort is disabled even though the load failed, and the grid keeps
    // its two rows.
    EXPECT_EQ(main.StatusLabel2->text(), QStringLiteral("Done"));
    EXPECT_FALSE(main.AbortBtn->isEnabled());
    EXPECT_EQ(main.KGGrid->grid()->rowCount(), 2);
}

TEST_F(FileCommandsWindow, ClearButtonsAskAndDeleteTheAutosaveFileOfATickedTab)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    // No question when the Best Sellers grid is empty; the Product Search button below asks even
    // then.
    main.TabItem2->BSClearGridBtn->click(); // empty: nothing asked
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Answered No, so the Product Search grid is left as it was.
    dialogs.no();
    main.TabItem4->KSClearBtn->click(); // asked even when empty
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Clear all data?"));

    addProduct(main.DataGrid, QStringLiteral("row"), QStringLiteral("1"));
    ASSERT_EQ(SaveFile::write(BestSellersFile, "x"), QString());
    main.TabItem2->BS_AutoSaveCB->setChecked(true);
    main.TabItem2->SearchLayout->show();
    main.TabItem2->InstantSearchEdit->setText(
        QStringLiteral("row")); // searches as typed: the row stays shown
    dialogs.yes();
    main.TabItem2->BSClearGridBtn->click();
    // After Yes the grid is back to its header and one blank row, the search box is emptied and
    // hidden, and the autosave file is gone.
    EXPECT_EQ(main.DataGrid->grid()->rowCount(), 2);
    EXPECT_TRUE(main.DataGrid->grid()->cell(1, 1).isEmpty());
    EXPECT_TRUE(main.TabItem2->InstantSearchEdit->text().isEmpty());
    EXPECT_TRUE(main.TabItem2->SearchLayout->isHidden());
    EXPECT_FALSE(QFile::exists(BestSellersFile));
}

TEST_F(FileCommandsWindow, PreviewWritesTheReportAndOpensItAsAFileAddress)
{
    // A folder name with a space, so the opened address must be encoded (%20) and not just joined
    // as text.
    ReportsHTMLFile = path("data dir/reports-preview.html");
    QDir().mkpath(path("data dir"));
    addProduct(main.FavsGrid, QStringLiteral("<b>bold</b>"), QStringLiteral("3"));
    main.TabItem3->FavsPreviewBtn->click();
    const QList<QUrl>& opened = DialogRecorder::current().openedUrls();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first()
                    .toString(QUrl::FullyEncoded)
                    .endsWith(QStringLiteral("data%20dir/reports-preview.html")));
    const QByteArray page = bytesOf(ReportsHTMLFile);
    // The report starts with a UTF-8 byte order mark, escapes the title's markup, and uses only LF
    // line ends.
    EXPECT_TRUE(page.startsWith("\xEF\xBB\xBF<!DOCTYPE html"));
    EXPECT_TRUE(page.contains("&lt;b&gt;bold&lt;/b&gt;"));
    EXPECT_FALSE(page.contains('\r'));
}

// A desktop with no application for web pages: the preview says which file it could not open.
TEST_F(FileCommandsWindow, APreviewTheDesktopCannotOpenNamesItsFile)
{
    ReportsHTMLFile = path("data dir/reports-preview.html");
    QDir().mkpath(path("data dir"));
    addProduct(main.FavsGrid, QStringLiteral("cup"), QStringLiteral("3"));
    DialogRecorder& dialogs = DialogRecorder::current();
    // The recorder now reports that the desktop could not open the address, so the preview must
    // show its own warning.
    dialogs.setOpeningFails(true);
    dialogs.ok();
    main.TabItem3->FavsPreviewBtn->click();
    EXPECT_EQ(dialogs.openedUrls().size(), 1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().kind, QStringLiteral("warning"));
    // The warning names the absolute path with native separators, and the report has still been
    // written.
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("This file could not be opened:\n\n") +
                  QDir::toNativeSeparators(QFileInfo(ReportsHTMLFile).absoluteFilePath()));
    EXPECT_TRUE(QFile::exists(ReportsHTMLFile));
}

TEST_F(FileCommandsWindow, ManualLinksImportSaveAndTotal)
{
    // A product-search project holds the links in its rows' records (UTF-16 text).
    addProduct(main.KSGrid, QStringLiteral("a"), QStringLiteral("1001"));
    addProduct(main.KSGrid, QStringLiteral("b"), QStringLiteral("1002"));
    GridModel& ks = *main.KSGrid->grid();
    // Replaces each row's record with only an item link built from the row number: row 1 gives
    // .../item/1001.html and row 2 gives .../item/1002.html.
    for (int r = 1; r < ks.rowCount(); ++r)
        ks.setCell(0, r,
                   BuildRowPayload(QString(),
                                   QStringLiteral("https://www.aliexpress.com/item/100%1.html").arg(r),
                                   QString(), QString()));
    ASSERT_EQ(SaveProjectFile(ks, path("links.plbs")), QString());
    DialogRecorder& dialogs = DialogRecorder::current();
    dialogs.paths({path("links.plbs")});
    main.ImportLinksFromProjectFileMI->trigger();
    EXPECT_EQ(main.TabItem4->ProductsMemo->toPlainText(),
              QStringLiteral(
                  "https://www.aliexpress.com/item/1001.html\nhttps://www.aliexpress.com/item/1002.html"));
    // Each imported link is one line of the list, and the label counts the lines.
    EXPECT_EQ(main.TabItem4->ManualTotalLabel->text(), QStringLiteral("Total: 2"));
    // Again: nothing new, the warning.
    dialogs.paths({path("links.plbs")}).ok();
    main.ImportLinksFromProjectFileMI->trigger();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("No aliexpress.com links were found in the file"));

    dialogs.path(path("links.txt"));
    main.SaveLinksToTXTMI->trigger();
    EXPECT_EQ(
        bytesOf(path("links.txt")),
        QByteArray("\xEF\xBB\xBF"
                   "https://www.aliexpress.com/item/1001.html\nhttps://www.aliexpress.com/item/1002.html\n"));
    main.TabItem4->ProductsMemo->clear();
    // Emptying the list updates the total by itself, without any command.
    EXPECT_EQ(main.TabItem4->ManualTotalLabel->text(), QStringLiteral("Total: 0"));
    dialogs.ok();
    main.SaveLinksToTXTMI->trigger();
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral(
                  "You must enter at least one valid AliExpress product link before saving to a TXT file"));
    EXPECT_TRUE(main.OpenDialogMultiSelect) << "no project load ran yet";
}

TEST_F(FileCommandsWindow, ManualLinksListComesBackFromItsOwnFile)
{
    // A bare product id and a link with a name before its id; both are kept on import.
    const QString kept =
        QStringLiteral("1005001234567890\nhttps://www.aliexpress.com/item/Lamp/1005001234567891.html");
    main.TabItem4->ProductsMemo->setPlainText(kept + QStringLiteral("\nhttps://example.com/item/123.html\n"));
    DialogRecorder& dialogs = DialogRecorder::current();
    dialogs.path(path("mine.txt"));
    main.SaveLinksToTXTMI->trigger();
    main.TabItem4->ProductsMemo->clear();
    // Drops what was recorded during the save, so only the import's boxes are counted below.
    dialogs.clear();

    int changes = 0;
    QObject::connect(main.TabItem4->ProductsMemo, &QPlainTextEdit::textChanged, [&changes] { ++changes; });
    dialogs.paths({path("mine.txt")}).ok();
    main.ImportLinksFromTXTMI->trigger();
    // The two kept lines come back; the example.com line, read back from the saved file, is
    // refused with one warning.
    EXPECT_EQ(main.TabItem4->ProductsMemo->toPlainText(), kept);
    EXPECT_EQ(changes, 1) << "the new lines arrive in one change";
    EXPECT_EQ(main.TabItem4->ManualTotalLabel->text(), QStringLiteral("Total: 2"));
    int warnings = 0;
    for (const DialogRecorder::Shown& box : dialogs.shown())
        warnings += box.kind == QLatin1String("warning");
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("This line is neither a product link nor a product id and was not imported:\n"
                             "https://example.com/item/123.html"));
}

TEST_F(FileCommandsWindow, ExtractedLinksArriveInTheListInOneChange)
{
    // A list of the test's own, with one link already in it, as the form's target.
    QPlainTextEdit list;
    list.setPlainText(QStringLiteral("https://www.aliexpress.com/item/1.html"));
    int changes = 0;
    QObject::connect(&list, &QPlainTextEdit::textChanged, [&changes] { ++changes; });
    TExtractInputForm form(&main);
    form.TargetMemo = &list;
    // A new link, a word, the first link again with its host in capitals, and a third link.
    form.LinksMemo->setPlainText(QStringLiteral("https://www.aliexpress.com/item/2.html x "
                                                "https://WWW.aliexpress.com/item/1.html "
                                                "https://www.aliexpress.com/item/3.html"));
    form.ExtractBtnClick();
    // The link already in the list is not added again, even with its host written in capitals, and
    // the new links follow it in the order found.
    EXPECT_EQ(list.toPlainText(), QStringLiteral("https://www.aliexpress.com/item/1.html\n"
                                                 "https://www.aliexpress.com/item/2.html\n"
                                                 "https://www.aliexpress.com/item/3.html"));
    EXPECT_EQ(changes, 1);
}

TEST_F(FileCommandsWindow, ExtractionDialogStaysOpenUntilItFindsLinks)
{
    TExtractInputForm form(&main);
    // The Manual Input button uses the form stored in this global, so the test can drive the form
    // it owns; it is cleared again at the end.
    ExtractInputForm = &form;
    DialogRecorder& dialogs = DialogRecorder::current();
    main.TabItem4->ProductsMemo->setPlainText(QStringLiteral("https://www.aliexpress.com/item/1.html"));

    QApplication::clipboard()->setText(QStringLiteral("  see https://www.aliexpress.com/item/2.html  "));
    int step = 0;
    // The button shows the form and returns only when it closes, so this callback runs during the
    // click, polling every 10 ms until the form is visible.
    std::function<void()> drive = [&] {
        if (!form.isVisible()) {
            QTimer::singleShot(10, &form, drive);
            return;
        }
        if (step == 0) {
            form.PasteBtn->click();
            // Pasting trims the clipboard text and puts it on a new line after the memo's existing
            // content.
            EXPECT_EQ(form.LinksMemo->toPlainText(),
                      QStringLiteral("\nsee https://www.aliexpress.com/item/2.html"));
            form.LinksMemo->setPlainText(QStringLiteral("no links here"));
            dialogs.ok();
            form.ExtractBtn->click();
            EXPECT_TRUE(form.isVisible());
            // Finding no link keeps the form open with a message; the next Extract, which finds
            // links, closes it.
            EXPECT_EQ(dialogs.lastText(), QStringLiteral("No aliexpress.com links were found"));
            form.LinksMemo->setPlainText(QStringLiteral("x https://www.aliexpress.com/item/1.html "
                                                        "https://www.aliexpress.com/item/2.html"));
            step = 1;
            form.ExtractBtn->click();
        }
    };
    QTimer::singleShot(0, &form, drive);
    main.TabItem4->InputBtn->click();
    EXPECT_EQ(step, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(
        main.TabItem4->ProductsMemo->toPlainText(),
        QStringLiteral("https://www.aliexpress.com/item/1.html\nhttps://www.aliexpress.com/item/2.html"));
    EXPECT_TRUE(form.LinksMemo->toPlainText().contains(QStringLiteral("item/2.html")))
        << "kept for next time";
    ExtractInputForm = nullptr;
}

} // namespace
