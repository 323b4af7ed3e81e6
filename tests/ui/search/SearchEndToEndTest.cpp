// The main road end to end: the real main window and data-extraction browser against the fixture
// marketplace. A phrase is typed, filters set and "Search" pressed; the best sellers of two ticked
// categories are read with "Go".
#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/Hosts.h"
#include "platform/gui/GridView.h"
#include "search/CategoryList.h"
#include "search/ResultRow.h"
#include "search/SearchPageData.h"
#include "support/BrowserDriving.h"
#include "support/DialogRecorder.h"
#include "support/FixtureMarketplace.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/MainFrm.h"
#include "ui/search/BestSellersCategoryPanel.h"
#include "ui/search/CatFrm.h"
#include "ui/search/CategoryTree.h"

#include "support/QStringPrinter.h"
#include "support/SearchFixtures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {
// The product ids of fixture search pages in page order, each once.
QStringList pageIds(const QStringList& files, QStringList known = {})
{
    // known is taken by value and can be pre-filled to leave ids out. Ids are kept in page order,
    // and an id seen on an earlier page is not added again: pageIds({p1, p2}) is p1's ids followed
    // by only the new ids on p2.
    QStringList out;
    for (const QString& f : files)
        for (const SearchPageItem& item : ParseSearchPageData(searchFixtureData(f)).items)
            if (!known.contains(item.productId)) {
                known << item.productId;
                out << item.productId;
            }
    return out;
}

QStringList gridIds(const GridModel& grid)
{
    QStringList ids;
    // The Product ID column is found by its title. Data rows start at 1, so the row-0 header is
    // skipped.
    const int col = GetColIndex(grid, QStringLiteral("Product ID"));
    for (int r = 1; r < grid.rowCount(); ++r)
        ids << AnchorText(grid.cell(col, r));
    return ids;
}

// The product ids of an autosave file, read into a grid of the same layout.
QStringList savedIds(const QString& gridName, const QString& file)
{
    // An empty grid with the named grid's layout is built first, so loadFromFile can place the
    // saved columns. An empty error string means the file loaded.
    GridModel saved;
    DoSetGrid(saved, GridLayoutItems(gridName));
    EXPECT_EQ(GridTextFile::loadFromFile(saved, file), QString());
    return gridIds(saved);
}

QString cellOf(const GridModel& grid, const char* title, int row)
{
    // Looks the column up by title on each call, so tests name columns and never depend on their
    // positions.
    return grid.cell(GetColIndex(grid, QLatin1String(title)), row);
}

class SearchEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the global abort and running flags, so a test never starts from state left by
        // another test.
        myabort = 0;
        isRunning = false;
        ASSERT_TRUE(market.start());
        Hosts::set(Hosts::Desktop, market.baseUrl());
        // The current globals are saved in this order, and TearDown restores them by the same
        // indices.
        oldFiles = {DataDir, KeywordSearchFile, BestSellersFile, SoftIniFile};
        // The data folder, settings file and both autosave files point into the temporary folder,
        // so every autosave and settings write lands there.
        DataDir = dir.path();
        SoftIniFile = dir.filePath(QStringLiteral("pelorin2.ini"));
        KeywordSearchFile = dir.filePath(QStringLiteral("product-search-autosave.plpf"));
        BestSellersFile = dir.filePath(QStringLiteral("best-sellers-autosave.plbs"));
        SelectedCatData = QStringLiteral("ALL");
        gtab.clear();

        // The main form builds its tables and empty grids before it is shown. The browser form is
        // created with the main form as its parent and put in the global ScrapeBrowserForm, where
        // the runs look for it.
        main = std::make_unique<TMainForm>();
        main->FillTables();
        main->BuildEmptyGrids();
        main->show();
        browser = new TScrapeBrowserForm(main.get());
        ScrapeBrowserForm = browser;

        // Close::ModalWindows is used here, where the link-run tests use AllWindows.
        watchdog.arm(kHungTestMs, HungTestWatchdog::Close::ModalWindows);
    }

    void TearDown() override
    {
        // The global is cleared before the main form, the browser form's parent, is reset.
        ScrapeBrowserForm = nullptr;
        main.reset();
        DataDir = oldFiles.at(0);
        KeywordSearchFile = oldFiles.at(1);
        BestSellersFile = oldFiles.at(2);
        SoftIniFile = oldFiles.at(3);
        SelectedCatData = QStringLiteral("ALL");
        Hosts::resetDefaults();
        myabort = 0;
        isRunning = false;
    }

    GridModel& ksGrid() { return *main->KSGrid->grid(); }
    GridModel& dataGrid() { return *main->DataGrid->grid(); }

    // Records the data-row count after each batch of changes to the grid.
    void watchRowCounts(GridModel& grid)
    {
        // The main form is the connection's context object, so the connection ends when the main
        // form is destroyed. rowCount() - 1 leaves out the header row.
        QObject::connect(&grid, &GridModel::structureChanged, main.get(),
                         [this, &grid] { rowCounts << grid.rowCount() - 1; });
    }

    // The checks that the UI is idle again: the run flag is off, Abort is disabled, both search
    // tabs' controls are enabled, the progress bar is hidden and the third status label is empty.
    void expectIdle()
    {
        EXPECT_FALSE(isRunning);
        EXPECT_FALSE(main->AbortBtn->isEnabled());
        EXPECT_TRUE(main->TabItem4->KSLeftLayout->isEnabled());
        EXPECT_TRUE(main->TabItem4->KSBottomLayout->isEnabled());
        EXPECT_TRUE(main->TabItem4->KSMoreBtn->isEnabled());
        EXPECT_TRUE(main->TabItem4->KS_AutoSaveCB->isEnabled());
        EXPECT_TRUE(main->TabItem2->BSLeftLayout->isEnabled());
        EXPECT_FALSE(main->ProgressBar1->isVisible());
        EXPECT_TRUE(main->StatusLabel3->text().isEmpty());
    }

    const QString p1 = QStringLiteral("phone-case-p1.html");
    const QString p2 = QStringLiteral("phone-case-p2.html");
    const QString p3 = QStringLiteral("phone-case-p3.html");

    FixtureMarketplace market;
    // QTemporaryDir removes the folder and its files when the fixture is destroyed.
    QTemporaryDir dir;
    QStringList oldFiles;
    std::unique_ptr<TMainForm> main;
    TScrapeBrowserForm* browser = nullptr;
    HungTestWatchdog watchdog;
    QList<int> rowCounts;
};

TEST_F(SearchEndToEnd, SearchFillsTheGridPageByPageThroughACaptchaAndAutosaves)
{
    QTest::keyClicks(main->TabItem4->SearchEdit, QStringLiteral("phone case"));
    main->TabItem4->SortByCBX->setCurrentIndex(1);
    main->TabItem4->ShipsFromCBX->setCurrentIndex(1);
    main->TabItem4->MinPriceEdit->setText(QStringLiteral("2"));
    main->TabItem4->MaxPriceEdit->setText(QStringLiteral("10"));
    main->TabItem4->SearchFreeShippingCB->setChecked(true);
    main->TabItem4->KS_AutoSaveCB->setChecked(true);
    // The search fixture answers the request for page 2 with a captcha first.
    market.setCaptchaOnSearchPage(2);

    // The user solves the captcha in the browser window that the run shows.
    bool solvedInModalWindow = false;
    // Notes whether the browser form was modal while the run was still active, then solves the
    // captcha by clicking "solve".
    whenShown(*browser, [&] {
        solvedInModalWindow = browser->isModal() && isRunning;
        clickElement(*browser->WebBrowser, QStringLiteral("solve"));
    });
    watchRowCounts(ksGrid());
    QTest::mouseClick(main->TabItem4->AliGoBtn, Qt::LeftButton);

    const QStringList expected = pageIds({p1, p2, p3});
    EXPECT_EQ(gridIds(ksGrid()), expected);
    // One repaint batch per page: 10 rows, then page 2's new ones, then page 3's.
    const QList<int> counts = rowCounts;
    // The expected counts are cumulative: the ids after page 1, after pages 1 and 2, and after all
    // three pages, so each later batch adds only that page's new ids.
    const QList<int> perPage = {int(pageIds({p1}).size()), int(pageIds({p1, p2}).size()),
                                int(expected.size())};
    // Only the last three batches are compared, so structure changes made before the first page's
    // rows do not count.
    EXPECT_EQ(counts.mid(counts.size() - 3), perPage);
    EXPECT_TRUE(solvedInModalWindow);
    EXPECT_EQ(market.solveCount(), 1);
    EXPECT_FALSE(browser->isVisible());

    // Every filter went into the address; page 2 was asked twice (the captcha, then the page).
    const QList<FixtureRequest> requests = market.searchRequests();
    // The four requests are page 1, page 2 (the captcha), page 2 again, and page 3.
    ASSERT_EQ(requests.size(), 4) << requests.size();
    EXPECT_EQ(requests.first().target,
              QStringLiteral("/w/wholesale-.html?g=y&SearchText=phone+case&sortType=total_tranpro_desc"
                             "&selectedSwitches=filterCode%3Afreeshipping&shpf_co=CN&pr=2-10&page=1"));
    EXPECT_EQ(requests.at(1).param(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(requests.at(2).param(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(requests.at(3).param(QStringLiteral("page")), QStringLiteral("3"));

    // The rows of the search-page engines.
    EXPECT_EQ(cellOf(ksGrid(), "Search Phrase", 1), QStringLiteral("phone case"));
    EXPECT_EQ(cellOf(ksGrid(), "Category", 1), QStringLiteral("All"));
    EXPECT_EQ(cellOf(ksGrid(), "Ship From Country", 1), QStringLiteral("China"));
    EXPECT_EQ(cellOf(ksGrid(), "Ship To Country", 1), QStringLiteral("United States"));
    EXPECT_EQ(cellOf(ksGrid(), "Title", 1), QStringLiteral("Phone Case for iPhone 15"));
    // Search-page rows have no rating, so Rating holds notExtractedText rather than notGivenText.
    EXPECT_EQ(cellOf(ksGrid(), "Rating", 1), notExtractedText);
    EXPECT_EQ(main->StatusLabel2->text(), QStringLiteral("done"));
    expectIdle();
    EXPECT_EQ(myabort, 0);

    // The autosave file holds the whole grid.
    EXPECT_EQ(savedIds(QStringLiteral("KSGrid"), KeywordSearchFile), expected);

    // A second search writes no product twice.
    market.clearCaptcha();
    QTest::mouseClick(main->TabItem4->AliGoBtn, Qt::LeftButton);
    EXPECT_EQ(gridIds(ksGrid()), expected);
}

TEST_F(SearchEndToEnd, AbortWhileAPageLoadsKeepsTheRowsAndTheAutosave)
{
    market.setSearchPages({QStringLiteral("search/phone-case-p1.html"),
                           QStringLiteral("search/never-loads.html"),
                           QStringLiteral("search/phone-case-p3.html")});
    main->TabItem4->SearchEdit->setText(QStringLiteral("phone case"));
    main->TabItem4->KS_AutoSaveCB->setChecked(true);

    // The user presses Abort while page 2 hangs.
    bool busyWhileWaiting = false;
    // The timer polls every 20 ms until page 2 has been requested. It then stops itself, records
    // the busy state and clicks Abort while that page hangs.
    QTimer pressAbort;
    QObject::connect(&pressAbort, &QTimer::timeout, [&] {
        if (market.searchRequests().size() < 2)
            return;
        pressAbort.stop();
        busyWhileWaiting = isRunning && main->AbortBtn->isEnabled() &&
                           !main->TabItem4->KSLeftLayout->isEnabled() && main->ProgressBar1->isVisible();
        QTest::mouseClick(main->AbortBtn, Qt::LeftButton);
    });
    pressAbort.start(20);
    QTest::mouseClick(main->TabItem4->AliGoBtn, Qt::LeftButton);

    EXPECT_TRUE(busyWhileWaiting);
    const QStringList firstPage = pageIds({p1});
    // Only page 1's rows stay, page 3 is never requested, and myabort is 1.
    EXPECT_EQ(gridIds(ksGrid()), firstPage);
    EXPECT_EQ(market.searchRequests().size(), 2);
    EXPECT_EQ(myabort, 1);
    EXPECT_EQ(main->StatusLabel2->text(), QStringLiteral("done"));
    expectIdle();
    // The autosave file still holds the rows written before the abort.
    EXPECT_EQ(savedIds(QStringLiteral("KSGrid"), KeywordSearchFile), firstPage);
}

TEST_F(SearchEndToEnd, BrokenPageDataEndsTheRunWithAnErrorBoxAndKeepsTheRows)
{
    // The second search page is one whose page data cannot be read.
    market.setSearchPages(
        {QStringLiteral("search/phone-case-p1.html"), QStringLiteral("search/no-root.html")});
    main->TabItem4->SearchEdit->setText(QStringLiteral("phone case"));
    DialogRecorder::current().ok();
    QTest::mouseClick(main->TabItem4->AliGoBtn, Qt::LeftButton);

    // Exactly one dialog is shown, an error whose text mentions "root". Page 1's rows stay in the
    // grid.
    ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
    EXPECT_EQ(DialogRecorder::current().shown().first().kind, QStringLiteral("error"));
    EXPECT_TRUE(DialogRecorder::current().lastText().contains(QStringLiteral("root")));
    EXPECT_EQ(gridIds(ksGrid()), pageIds({p1}));
    EXPECT_EQ(market.searchRequests().size(), 2);
    EXPECT_EQ(main->StatusLabel2->text(), QStringLiteral("done"));
    expectIdle();
}

TEST_F(SearchEndToEnd, EnterStartsTheSearchWithTheCategoryTheBoxShows)
{
    // Nothing typed: the warning, and no page is asked for.
    DialogRecorder::current().ok();
    QTest::mouseClick(main->TabItem4->AliGoBtn, Qt::LeftButton);
    EXPECT_EQ(DialogRecorder::current().lastText(), QStringLiteral("Enter a search phrase"));
    EXPECT_TRUE(market.searchRequests().isEmpty());

    // The picker chose a category for this tab (as its "Done" does) ...
    const QStringList lines = DefaultCategoryLines();
    // Finds the default category line with the given id and returns it trimmed of its TABs, or an
    // empty string if no line has that id.
    auto lineOf = [&lines](const QString& id) {
        for (const QString& line : lines)
            if (CategoryIdOf(line) == id)
                return line.trimmed();
        return QString();
    };
    gtab = QStringLiteral("KS");
    SelectedCatData = lineOf(QStringLiteral("100003141"));
    main->TabItem4->KSCategoriesCBX->clear();
    main->TabItem4->KSCategoriesCBX->addItem(CategoryNameOf(SelectedCatData));
    // ... and later the Keyword Generator tab's picker chose another.
    gtab = QStringLiteral("KG");
    SelectedCatData = lineOf(QStringLiteral("200001648"));

    // A page range of 2 to 2 gives a single request for page=2. Sort index 0 adds no sortType to
    // the address.
    main->TabItem4->PageStartEdit->setText(QStringLiteral("2"));
    main->TabItem4->PageEndEdit->setText(QStringLiteral("2"));
    main->TabItem4->SortByCBX->setCurrentIndex(0);
    main->TabItem4->SearchEdit->setFocus();
    QTest::keyClicks(main->TabItem4->SearchEdit, QStringLiteral("hoodie"));
    // Return in the search box starts the search without a click on the button.
    QTest::keyClick(main->TabItem4->SearchEdit, Qt::Key_Return);

    const QList<FixtureRequest> requests = market.searchRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().target,
              QStringLiteral("/w/wholesale-.html?g=y&SearchText=hoodie&CatId=100003141&page=2"));
    // The fixture answers the page-2 request with p2, so the grid holds p2's ids.
    EXPECT_EQ(gridIds(ksGrid()), pageIds({p2}));
    EXPECT_EQ(cellOf(ksGrid(), "Category", 1), QStringLiteral("Hoodies & Sweatshirts"));
    expectIdle();
}

TEST_F(SearchEndToEnd, OlderSearchReadsEveryItemPage)
{
    // The feedback host also points at the fixture here, because this search reads each item page.
    Hosts::set(Hosts::Feedback, market.baseUrl());
    main->TabItem4->SearchEdit->setText(QStringLiteral("phone case"));
    main->TabItem4->PageStartEdit->setText(QStringLiteral("1"));
    main->TabItem4->PageEndEdit->setText(QStringLiteral("1"));
    // AliSearchNew is called directly instead of through a button.
    main->TabItem4->AliSearchNew();

    const QStringList expected = pageIds({p1});
    EXPECT_EQ(gridIds(ksGrid()), expected);
    // One product-page request is made for each id on page 1.
    EXPECT_EQ(market.productRequests().size(), expected.size());
    // The product page's values, the search page's orders.
    EXPECT_EQ(cellOf(ksGrid(), "Brand Name", 1), QStringLiteral("ACME"));
    EXPECT_EQ(cellOf(ksGrid(), "Rating", 1), QStringLiteral("4.8"));
    EXPECT_EQ(cellOf(ksGrid(), "Orders", 1), QStringLiteral("1,234"));
    // This search leaves Ship To Country and the all-images payload empty.
    EXPECT_EQ(cellOf(ksGrid(), "Ship To Country", 1), QString());
    EXPECT_EQ(PayloadValue(ksGrid().cell(0, 1), kPayloadAllImages), QString());
    EXPECT_EQ(main->StatusLabel2->text(), QStringLiteral("done"));
    expectIdle();
}

TEST_F(SearchEndToEnd, BestSellersOfTwoTickedCategoriesFillDataGrid)
{
    main->LoadCategoryTree();
    // Blouses & Shirts, and the men's Hoodies & Sweatshirts (the women's has the same name).
    int ticked = 0;
    // Walks every node of the best-sellers tree and ticks the two wanted category ids, counting
    // the matches.
    for (QTreeWidgetItemIterator it(main->TabItem2->BestSellerCatsTV); *it; ++it) {
        const QString id = CategoryIdOf((*it)->text(0));
        if (id == QLatin1String("200001648") || id == QLatin1String("100003084")) {
            (*it)->setCheckState(0, Qt::Checked);
            ++ticked;
        }
    }
    // Exactly two nodes match, so an id that appears twice in the tree would fail here.
    ASSERT_EQ(ticked, 2);
    main->TabItem2->BSPageStartEdit->setText(QStringLiteral("1"));
    main->TabItem2->BSPageEndEdit->setText(QStringLiteral("2"));
    main->TabItem2->BSShipsFromCBX->setCurrentIndex(2);
    main->TabItem2->BS_AutoSaveCB->setChecked(true);

    QTest::mouseClick(main->TabItem2->BestSellerGoBtn, Qt::LeftButton);

    // In tree order: Blouses & Shirts (under Women's Clothing, the first category), then the men's
    // hoodies; page 2 of the hoodies has no products, which ends that category only.
    const QStringList expected =
        pageIds({QStringLiteral("blouses-shirts-p1.html"), QStringLiteral("blouses-shirts-p2.html"),
                 QStringLiteral("men-hoodies-p1.html")});
    EXPECT_EQ(gridIds(dataGrid()), expected);
    const QList<FixtureRequest> requests = market.searchRequests();
    // The four requests are the blouses' pages 1 and 2 and the hoodies' pages 1 and 2. The empty
    // page 2 of the hoodies ends that category.
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(
        requests.first().target,
        QStringLiteral("/w/wholesale-Blouses-%26-Shirts.html?g=y&sortType=total_tranpro_desc&CatId=200001648"
                       "&shpf_co=US&page=1"));
    // The last request is the hoodies' page 2.
    EXPECT_EQ(requests.at(3).param(QStringLiteral("CatId")), QStringLiteral("100003084"));
    EXPECT_EQ(requests.at(3).param(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(cellOf(dataGrid(), "Category", 1), QStringLiteral("Blouses & Shirts"));
    // The last row belongs to the second category.
    EXPECT_EQ(cellOf(dataGrid(), "Category", int(expected.size())), QStringLiteral("Hoodies & Sweatshirts"));
    EXPECT_EQ(cellOf(dataGrid(), "Ship From Country", 1), QStringLiteral("United States"));
    // The best-sellers grid has no Search Phrase column at all.
    EXPECT_EQ(GetColIndex(dataGrid(), QStringLiteral("Search Phrase")), -1);
    EXPECT_EQ(main->StatusLabel2->text(), QStringLiteral("Done"));
    expectIdle();
    EXPECT_TRUE(main->TabItem2->BSMoreBtn->isEnabled());
    EXPECT_EQ(savedIds(QStringLiteral("DataGrid"), BestSellersFile), expected);

    // Nothing ticked: the warning alone.
    for (QTreeWidgetItemIterator it(main->TabItem2->BestSellerCatsTV); *it; ++it)
        (*it)->setCheckState(0, Qt::Unchecked);
    // The status is set to a marker, so the check below shows that the warning path leaves the
    // status alone.
    main->StatusLabel2->setText(QStringLiteral("untouched"));
    DialogRecorder::current().ok();
    QTest::mouseClick(main->TabItem2->BestSellerGoBtn, Qt::LeftButton);
    EXPECT_EQ(DialogRecorder::current().lastText(),
              QStringLiteral("You must select at least one category checkbox"));
    EXPECT_EQ(main->StatusLabel2->text(), QStringLiteral("untouched"));
}
} // namespace

namespace {
// What the user does while page 2 of a three-page search is on its way.
enum class Step { Abort, CheckAll, UncheckAll };

// The name is the case's label. PrintTo makes gtest print that name instead of the case's raw
// bytes.
struct StopCase {
    const char* name;
    QList<Step> steps;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class SearchStopWithTreeCommands : public SearchEndToEnd, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SearchStopWithTreeCommands, TheRunStopsWhereAbortAloneStopsIt)
{
    // The tree is loaded, so the check-all and uncheck-all actions have nodes to act on.
    main->LoadCategoryTree();
    QAction* checkAll = main->TabItem2->BSCategoryPanel->BSCheckAllMI;
    QAction* uncheckAll = main->TabItem2->BSCategoryPanel->BSUncheckAllMI;
    // Page 2's answer is held by a gate until the poll has taken every step.
    const auto secondHeld = std::make_shared<FixtureGate>();
    market.setSearchPageResponse(
        2, market.fileResponse(QStringLiteral("search/phone-case-p2.html")).heldBy(secondHeld));
    main->TabItem4->SearchEdit->setText(QStringLiteral("phone case"));

    QList<bool> abortEnabled;
    bool progressShown = false;
    QTimer poll;
    // Polls every 5 ms until page 2 has been requested. It then takes the case's steps, records
    // whether Abort is still enabled after each one, notes the progress bar, and finally opens the
    // gate so the held answer arrives after the steps.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (market.searchRequests().size() < 2)
            return;
        poll.stop();
        for (Step step : GetParam().steps) {
            if (step == Step::Abort)
                QTest::mouseClick(main->AbortBtn, Qt::LeftButton);
            else
                (step == Step::CheckAll ? checkAll : uncheckAll)->trigger();
            abortEnabled << main->AbortBtn->isEnabled();
        }
        progressShown = main->ProgressBar1->isVisible();
        secondHeld->open();
    });
    poll.start(5);
    QTest::mouseClick(main->TabItem4->AliGoBtn, Qt::LeftButton);

    // Abort stays enabled after every step, so the tree commands do not end the run's busy state,
    // whatever their order around Abort.
    EXPECT_EQ(abortEnabled, QList<bool>(GetParam().steps.size(), true));
    EXPECT_TRUE(progressShown);
    // The outcome is the same as Abort alone: page 1's rows, no request for page 3, and myabort is
    // 1.
    EXPECT_EQ(gridIds(ksGrid()), pageIds({p1}));
    EXPECT_EQ(market.searchRequests().size(), 2);
    EXPECT_EQ(myabort, 1);
    expectIdle();
}

INSTANTIATE_TEST_SUITE_P(Steps, SearchStopWithTreeCommands,
                         ::testing::Values(StopCase{"AbortAlone", {Step::Abort}},
                                           StopCase{"AbortThenCheckAll", {Step::Abort, Step::CheckAll}},
                                           StopCase{"AbortThenUncheckAll", {Step::Abort, Step::UncheckAll}},
                                           StopCase{"CheckAllThenAbort", {Step::CheckAll, Step::Abort}}),
                         [](const ::testing::TestParamInfo<StopCase>& p) {
                             // Each case's name becomes the suffix of the test's name.
                             return std::string(p.param.name);
                         });
} // namespace
