// The runs against the commands a user can reach while they go, in the real main window against
// the fixture marketplace: once the run is under way a command is given, then the run's stop (the
// main Abort, or the Stop or Abort of the tool window the run belongs to). The run keeps the
// settings it started with, its stop still stops it, and its rows land in the grid, Favorites group
// or file it started in.
#include "base/settings/Globals.h"
#include "base/settings/Settings.h"
#include "grids/FavoriteGroups.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/Hosts.h"
#include "search/CategoryList.h"
#include "search/ProductFigures.h"
#include "support/BrowserDriving.h"
#include "support/DialogRecorder.h"
#include "support/FixtureMarketplace.h"
#include "support/GroupFiles.h"
#include "support/HeldLoads.h"
#include "support/KeywordServiceRoutes.h"
#include "support/MarketMainWindow.h"
#include "support/ProfitRows.h"
#include "support/QStringPrinter.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/grids/MarkUpFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"
#include "ui/search/BestSellersCategoryPanel.h"
#include "ui/tools/ReviewAnalyzerFrm.h"
#include "ui/tools/ShopifyReviewsImportFrm.h"
#include "ui/tools/WooReviewsImportFrm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

QString itemAddress(const QString& id)
{
    return u("https://www.aliexpress.com/item/") + id + u(".html");
}

const QString kBlousesId = QStringLiteral("200001648");

// The texts of a row from column 1 on (column 0 holds the row's hidden data).
QStringList rowCells(const GridModel& grid, int row)
{
    QStringList cells;
    for (int c = 1; c < grid.columnCount(); ++c)
        cells << grid.cell(c, row);
    return cells;
}
const char* const kSaveQuestion =
    "Do you want to save your data? Click \"YES\" and use the Save button to save "
    "the data, or click \"NO\" to close the software.";
// The builders' second product, whose page is asked for once the first product's reviews are in.
const QString kSecondReviewedId = QStringLiteral("1005006035529710");

enum class SeamRun {
    KeywordSearch,
    BestSellers,
    KeywordCounts,
    MoreData,
    FavoritesMoreData,
    WebSearch,
    ManualLinks,
    FavoritesLoad,
    ProjectLoad,
    ReviewAnalyzer,
    ShopifyImport,
    WooImport
};
enum class Command {
    CheckAll,
    UncheckAll,
    SendToBing,
    SendToAliExpress,
    ChangeMarkup,
    RemoveDuplicates,
    SwitchTabs,
    GroupClick,
    GroupDelete,
    CloseWindow
};

bool isBuilder(SeamRun run)
{
    return run == SeamRun::ShopifyImport || run == SeamRun::WooImport;
}
// The project loads: rows from a file, with no requests.
bool isLoad(SeamRun run)
{
    return run == SeamRun::FavoritesLoad || run == SeamRun::ProjectLoad;
}
// The runs of the tool windows: they write no grid of the main window.
bool isToolRun(SeamRun run)
{
    return run == SeamRun::ReviewAnalyzer || isBuilder(run);
}

struct SeamCase {
    const char* name;
    SeamRun run;
    Command command;
    friend void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.name; }
};

// The main window with the seams' set-up, and the runs and commands given as the user gives them.
class SeamWindow : public MarketMainWindow {
public:
    void setUpSeams()
    {
        KeywordServiceRoutes routes;
        routes.totals = {{u("phone case"), u("msite-total-1234567.json")},
                         {u("phone holder"), u("msite-total-last-member.json")}};
        routes.install(market.server());
        setUpWindow();
        if (::testing::Test::HasFatalFailure())
            return;
        main->LoadCategoryTree();
        main->TabItem4->AliMarkupEdit->setText(u("100"));
        main->TabItem4->BingMarkupEdit->setText(u("30"));
        main->TabItem4->ManualMarkupEdit->setText(u("40"));
        main->TabItem2->BestSellersMarkupEdit->setText(u("50"));
        // The keywords the send-to-tool commands send and the result counts are read for.
        GridModel& kg = *main->KGGrid->grid();
        const char* keywords[] = {"phone holder", "phone case", "phone ring", "phone stand"};
        for (int i = 0; i < 4; ++i) {
            const int r = i == 0 ? 1 : kg.addRow();
            InsertToGrid(kg, QString::number(i + 1), u("Rank"), r);
            InsertToGrid(kg, u(keywords[i]), u("Keyword"), r);
        }
        kg.selectRow(1);
    }
    GridModel& ksGrid() { return *main->KSGrid->grid(); }
    GridModel& dataGrid() { return *main->DataGrid->grid(); }

    // The run's grid (none for the tool windows' runs), the mark-up it starts with, and the
    // requests it makes one by one.
    ResultGrid* runGrid(SeamRun run)
    {
        if (isToolRun(run))
            return nullptr;
        if (run == SeamRun::KeywordCounts)
            return main->KGGrid;
        if (run == SeamRun::FavoritesLoad || run == SeamRun::FavoritesMoreData)
            return main->FavsGrid;
        return run == SeamRun::BestSellers ? main->DataGrid : main->KSGrid;
    }
    QString runMarkup(SeamRun run)
    {
        switch (run) {
        case SeamRun::BestSellers:
            return u("50");
        case SeamRun::WebSearch:
            return u("30");
        case SeamRun::ManualLinks:
            return u("40");
        default:
            return u("100");
        }
    }
    qsizetype runRequests(SeamRun run)
    {
        if (run == SeamRun::KeywordCounts)
            return market.server().requestsTo(u("/fn/search-msite/index")).size();
        if (run == SeamRun::ReviewAnalyzer)
            return market.reviewRequests().size();
        if (isBuilder(run))
            return market.reviewPageRequests().size();
        return run == SeamRun::KeywordSearch || run == SeamRun::BestSellers ? market.searchRequests().size()
                                                                            : market.productRequests().size();
    }

    QString projectFile() const { return AppFavorites.FavsDir + u("../p.plpf"); }
    QString reviewsFile() const { return files.filePath(u("reviews.csv")); }

    // The run is under way: its second request was asked for (the first one's rows are in), the
    // builders' second product is loading, or the rows are loading.
    bool underWay(SeamRun run, qsizetype before)
    {
        if (run == SeamRun::FavoritesLoad)
            return main->StatusLabel2->text().startsWith(u("Loading "));
        if (run == SeamRun::ProjectLoad)
            return main->tabLoading(main->KSGrid);
        if (isBuilder(run)) {
            for (const FixtureRequest& r : market.productRequests())
                if (r.target.contains(kSecondReviewedId))
                    return true;
            return false;
        }
        return runRequests(run) >= before + 2;
    }

    // The stop the user has for the run.
    QAbstractButton* stopButton(SeamRun run)
    {
        if (run == SeamRun::ReviewAnalyzer)
            return analyzer->StopBtn;
        if (isBuilder(run))
            return builder->AbortBtn;
        return main->AbortBtn;
    }
    bool stopReachable(SeamRun run)
    {
        QAbstractButton* stop = stopButton(run);
        return stop->isVisible() && stop->isEnabled();
    }

    // The rows of the main window's result grids but the run's own.
    QList<int> otherRows(SeamRun run)
    {
        QList<int> rows;
        for (ResultGrid* g : {main->KSGrid, main->DataGrid, main->KGGrid, main->FavsGrid})
            rows << (g == runGrid(run) ? 0 : g->grid()->rowCount());
        return rows;
    }

    // Two groups, G open.
    void openGroupG()
    {
        GridModel& groups = *main->TabItem3->GroupsGrid->grid();
        ASSERT_EQ(AddGroup(AppFavorites, groups, u("G")), QString());
        ASSERT_EQ(AddGroup(AppFavorites, groups, u("H")), QString());
        main->MainTabControl->setCurrentWidget(main->TabItem3);
        main->TabItem3->GroupsGridCellClick(1, 1);
    }

    // Loads the project file into the open group.
    void loadIntoFavorites()
    {
        main->KSFilePopupOpener = main->TabItem3->FavsFileBtn;
        DialogRecorder::current().paths({projectFile()});
        main->KS_LoadProjectFileMI->trigger();
    }

    // What comes before the run: More Data, the review analyzer and the builders go on beside the
    // rows of a finished one-page search (the grid commands' rows), which More Data on Favorites
    // finds in the open group G of two; a project of 300 rows loads into G, or into the empty
    // Product Search grid, whose autosave is on.
    void prepare(SeamRun run)
    {
        if (isLoad(run)) {
            openGroupG();
            GridModel& ks = ksGrid();
            for (int i = 1; i <= 300; ++i) {
                const int r = i == 1 ? 1 : ks.addRow();
                ks.addCheckBox(r);
                ks.setCell(0, r, QStringLiteral("<Z>pLink:https://shop/%1|pId:%1|</Z>").arg(i));
                InsertToGrid(ks, QStringLiteral("<a href=\"x\">%1</a>").arg(i), u("Product ID"), r);
                InsertToGrid(ks, QStringLiteral("Item %1").arg(i), u("Title"), r);
            }
            ASSERT_EQ(GridTextFile::saveToFile(ks, projectFile()), QString());
            if (run == SeamRun::ProjectLoad) {
                main->SetGrid(u("KSGrid"));
                main->TabItem4->KS_AutoSaveCB->setChecked(true);
            }
            return;
        }
        if (run != SeamRun::MoreData && run != SeamRun::FavoritesMoreData && !isToolRun(run))
            return;
        main->TabItem4->SearchEdit->setText(u("phone case"));
        main->TabItem4->PageEndEdit->setText(u("1"));
        main->MainTabControl->setCurrentWidget(main->TabItem4);
        main->TabItem4->AliGoBtn->click();
        ASSERT_GE(ksGrid().rowCount() - 1, 4);
        if (run == SeamRun::FavoritesMoreData) {
            openGroupG();
            ASSERT_EQ(GridTextFile::saveToFile(ksGrid(), projectFile()), QString());
            loadIntoFavorites();
            ASSERT_EQ(rowsInGroupFile(AppFavorites.FavsDir + u("G.plpf")), ksGrid().rowCount() - 1);
        }
        if (run == SeamRun::ReviewAnalyzer) {
            // A product handed over with all three figures: the run reads review pages only.
            analyzer = new TReviewAnalyzerForm(main.get());
            ShowAnalyzerOnPagedReviews(*analyzer, itemAddress(FixtureMarketplace::kReviewPagedId));
            return;
        }
        if (isBuilder(run)) {
            // Two products handed over from a grid, each with its store entry.
            const bool shopify = run == SeamRun::ShopifyImport;
            builder = shopify ? static_cast<ReviewImportForm*>(new TShopifyReviewsImportForm(main.get()))
                              : new TWooReviewsImportForm(main.get());
            GridModel& links = builder->links();
            const QString ids[] = {FixtureMarketplace::kMainProductId, kSecondReviewedId};
            const QString stores[] = {shopify ? u("https://shop.example.com/products/red-mug") : u("345"),
                                      shopify ? u("https://shop.example.com/products/blue-cup") : u("346")};
            for (int i = 0; i < 2; ++i) {
                const int r = i == 0 ? 1 : links.addRow();
                links.setCell(0, r, market.baseUrl() + u("/item/") + ids[i] + u(".html"));
                links.setCell(1, r, stores[i]);
            }
            builder->ManuallyApproveCBX->setChecked(false);
            builder->setWindowModality(Qt::NonModal);
            builder->show();
        }
    }

    // Starts the run; it returns when the run has ended.
    void start(SeamRun run)
    {
        ProductSearchTab* ps = main->TabItem4;
        switch (run) {
        case SeamRun::KeywordSearch:
            main->MainTabControl->setCurrentWidget(ps);
            ps->KeywordSearchTab->setCurrentWidget(ps->AliExpressTab);
            ps->SearchEdit->setText(u("phone case"));
            ps->PageEndEdit->setText(u("3"));
            ps->AliGoBtn->click();
            break;
        case SeamRun::BestSellers:
            for (QTreeWidgetItemIterator it(main->TabItem2->BestSellerCatsTV); *it; ++it)
                (*it)->setCheckState(0, CategoryIdOf((*it)->text(0)) == kBlousesId ? Qt::Checked
                                                                                   : Qt::Unchecked);
            main->TabItem2->BSPageStartEdit->setText(u("1"));
            main->TabItem2->BSPageEndEdit->setText(u("3"));
            main->MainTabControl->setCurrentWidget(main->TabItem2);
            main->TabItem2->BestSellerGoBtn->click();
            break;
        case SeamRun::KeywordCounts:
            main->MainTabControl->setCurrentWidget(main->TabItem1);
            main->TabItem1->GetResultsBtn->click();
            break;
        case SeamRun::MoreData:
        case SeamRun::FavoritesMoreData: {
            ResultGrid* grid = runGrid(run);
            ps->KeywordSearchTab->setCurrentWidget(ps->AliExpressTab);
            grid->grid()->selectRows(1, 4);
            main->GridPopup->setProperty("popupComponent", QVariant::fromValue(static_cast<QObject*>(grid)));
            main->PS_ExtractHighlightedRowsMI->trigger();
            break;
        }
        case SeamRun::WebSearch: {
            main->MainTabControl->setCurrentWidget(ps);
            ps->KeywordSearchTab->setCurrentWidget(ps->BingTab);
            ps->BingMaxPagesCBX->setCurrentText(u("1"));
            QByteArray answer = "<ol>";
            for (const QString& id : {FixtureMarketplace::kMainProductId, FixtureMarketplace::kNoReviewsId,
                                      FixtureMarketplace::kPriceRangeId})
                answer +=
                    "<li class=\"b_algo\"><a href=\"" + itemAddress(id).toUtf8() + "\">Phone case</a></li>";
            market.queueWebSearchAnswer(FixtureResponse::text(answer + "</ol>"));
            ps->BingSearchEdit->setText(u("phone case"));
            ps->BingSearchBtn->click();
            break;
        }
        case SeamRun::FavoritesLoad:
            loadIntoFavorites();
            break;
        case SeamRun::ProjectLoad:
            // The file is read on a worker, held until the command was given.
            main->KSFilePopupOpener = nullptr;
            heldLoads = std::make_unique<HeldLoads>();
            DialogRecorder::current().paths({projectFile()});
            main->KS_LoadProjectFileMI->trigger();
            EXPECT_TRUE(QTest::qWaitFor([this] { return atLoaded.rows >= 0; }, 30000));
            break;
        case SeamRun::ManualLinks:
            main->MainTabControl->setCurrentWidget(ps);
            ps->KeywordSearchTab->setCurrentWidget(ps->ManualTab);
            ps->ProductsMemo->setPlainText(itemAddress(FixtureMarketplace::kMainProductId) + u("\n") +
                                           itemAddress(FixtureMarketplace::kNoReviewsId) + u("\n") +
                                           itemAddress(FixtureMarketplace::kPriceRangeId) + u("\n"));
            ps->ManualInputBtn->click();
            break;
        case SeamRun::ReviewAnalyzer:
            analyzer->GoBtn->click();
            break;
        case SeamRun::ShopifyImport:
        case SeamRun::WooImport:
            DialogRecorder::current().path(reviewsFile());
            builder->GoBtn->click();
            break;
        }
    }

    // The command, given the way the user gives it; a refused one answers its box.
    void give(Command command, SeamRun run)
    {
        DialogRecorder& dialogs = DialogRecorder::current();
        // The tool windows' runs: the commands of the main window's product grid.
        ResultGrid* grid = isToolRun(run) ? main->KSGrid : runGrid(run);
        switch (command) {
        case Command::CheckAll:
            main->TabItem2->BSCategoryPanel->BSCheckAllMI->trigger();
            break;
        case Command::UncheckAll:
            main->TabItem2->BSCategoryPanel->BSUncheckAllMI->trigger();
            break;
        case Command::SendToBing:
            main->KG_SendToBingKeywordToolMI->trigger();
            break;
        case Command::SendToAliExpress:
            main->KG_SendToKeywordToolMI->trigger();
            break;
        case Command::ChangeMarkup:
            dialogs.ok();
            main->GridPopup->setProperty("popupComponent", QVariant::fromValue(static_cast<QObject*>(grid)));
            main->ChangeMarkupMI->trigger();
            // A grid rows are loading into says so first.
            EXPECT_EQ(dialogs.lastText(), isLoad(run) ? RowsLoadingMessage() : RunRefusedMessage());
            break;
        case Command::RemoveDuplicates: {
            const bool kg = run == SeamRun::KeywordCounts;
            QMenu* menu = kg ? main->KGGridPopup : main->GridPopup;
            menu->setProperty("popupComponent", QVariant::fromValue(static_cast<QObject*>(grid)));
            QAction* remove =
                menu->findChild<QAction*>(kg ? u("KG_RemoveDuplicatesMI") : u("RemoveDuplicatesMI"));
            ASSERT_NE(remove, nullptr);
            // The removal is a run of its own: refused, and a grid rows are loading into says so first.
            dialogs.ok();
            remove->trigger();
            EXPECT_EQ(dialogs.lastText(), isLoad(run) ? RowsLoadingMessage() : RunRefusedMessage());
            break;
        }
        case Command::GroupClick:
            dialogs.ok();
            Q_EMIT main->TabItem3->GroupsGrid->cellClick(1, 2);
            EXPECT_EQ(dialogs.lastText(), RunRefusedMessage());
            break;
        case Command::GroupDelete:
            dialogs.yes().ok();
            main->TabItem3->GroupsGrid->grid()->selectRow(1);
            main->TabItem3->DeleteGroupBtn->click();
            EXPECT_EQ(dialogs.lastText(), RunRefusedMessage());
            break;
        case Command::CloseWindow:
            // The keywords make the save question come first: No closes the program.
            dialogs.no();
            main->close();
            EXPECT_EQ(dialogs.lastText(), u(kSaveQuestion));
            break;
        case Command::SwitchTabs: {
            QTabWidget* sub = main->TabItem4->KeywordSearchTab;
            sub->setCurrentIndex((sub->currentIndex() + 1) % sub->count());
            main->MainTabControl->setCurrentWidget(
                run == SeamRun::BestSellers ? static_cast<QWidget*>(main->TabItem4) : main->TabItem2);
            break;
        }
        }
    }

    TReviewAnalyzerForm* analyzer = nullptr;
    ReviewImportForm* builder = nullptr;
    QTemporaryDir files;
    std::unique_ptr<HeldLoads> heldLoads;
    // The Product Search grid when its load handed its rows over.
    struct {
        int rows = -1;
        QList<int> others;
        bool closed = false;
    } atLoaded;
};

class RunSeams : public ::testing::TestWithParam<SeamCase>, public SeamWindow {
public:
    void SetUp() override { setUpSeams(); }
    void TearDown() override { tearDownWindow(); }
};

TEST_P(RunSeams, TheRunKeepsItsSettingsItsStopAndItsGrid)
{
    const SeamCase& c = GetParam();
    const bool searchPages = c.run == SeamRun::KeywordSearch || c.run == SeamRun::BestSellers;
    // A project load reads a file in a moment: it is not stopped, and it has no requests.
    const bool favorites = c.run == SeamRun::FavoritesLoad;
    const bool load = isLoad(c.run);
    // Search runs wait on their second page until the command and Abort are given.
    const auto held = std::make_shared<FixtureGate>();
    if (searchPages)
        market.setSearchPageResponse(2, market.fileResponse(u("search/phone-case-p2.html")).heldBy(held));
    prepare(c.run);
    ASSERT_FALSE(HasFatalFailure());
    const qsizetype before = runRequests(c.run);
    ResultGrid* grid = runGrid(c.run);
    const QList<int> othersBefore = otherRows(c.run);
    const QStringList firstRowBefore = grid ? rowCells(*grid->grid(), 1) : QStringList();
    // Closing the window is the stop for the close column.
    const bool closing = c.command == Command::CloseWindow;
    QSignalSpy closed(main.get(), &TMainForm::closedForGood);
    QObject::connect(main->tabLoads(), &TabLoads::loaded, main.get(), [&](const QObject* loaded) {
        if (loaded != static_cast<const QObject*>(main->KSGrid->grid()))
            return;
        atLoaded.rows = ksGrid().rowCount() - 1;
        atLoaded.others = otherRows(c.run);
        atLoaded.closed = !closed.isEmpty();
    });

    bool acted = false;
    bool stopAfterCommand = false;
    bool stopAfterStop = false;
    qsizetype atStop = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, main.get(), [&] {
        if (!underWay(c.run, before))
            return;
        poll.stop();
        acted = true;
        const bool stopBeforeCommand = stopReachable(c.run);
        give(c.command, c.run);
        if (heldLoads)
            heldLoads->gate.release(100);
        if (load)
            return;
        // A close is the stop itself: the run's own stop was within reach until then.
        stopAfterCommand = closing ? stopBeforeCommand : stopReachable(c.run);
        if (!closing) {
            QTest::mouseClick(stopButton(c.run), Qt::LeftButton);
            stopAfterStop = stopReachable(c.run);
        }
        atStop = runRequests(c.run);
        held->open();
    });
    poll.start(load ? 0 : 5);
    start(c.run);
    poll.stop();
    held->open();

    ASSERT_TRUE(acted);
    EXPECT_EQ(DialogRecorder::current().pendingAnswers(), 0);
    EXPECT_FALSE(isRunning);
    // The close waits for the run to unwind, then empties the grids: what the run left in them
    // is checked first (the Product Search load's rows, when it hands them over).
    EXPECT_TRUE(c.run == SeamRun::ProjectLoad ? !atLoaded.closed : closed.isEmpty());
    const auto closesAfterTheRun = qScopeGuard([&] {
        if (!closing)
            return;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !closed.isEmpty(); }, 30000));
        EXPECT_FALSE(main->isVisible());
        // Nothing was asked for after the run stopped.
        EXPECT_LE(runRequests(c.run), atStop + (searchPages ? 0 : 1));
    });
    // Its rows: none in the other grids.
    EXPECT_EQ(c.run == SeamRun::ProjectLoad ? atLoaded.others : otherRows(c.run), othersBefore);
    if (c.run == SeamRun::ProjectLoad) {
        // Every row in its grid, and in the tab's autosave file, which the close writes last.
        EXPECT_EQ(atLoaded.rows, 300);
        if (closing) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !closed.isEmpty(); }, 30000));
        }
        EXPECT_EQ(rowsInGroupFile(KeywordSearchFile), 300);
        return;
    }
    if (favorites) {
        // Its rows: in the group open when it started, written to that group's file; all of them
        // unless the close stopped the load.
        EXPECT_EQ(OpenGroupName(AppFavorites), u("G"));
        const int loaded = main->FavsGrid->grid()->rowCount() - 1;
        EXPECT_EQ(rowsInGroupFile(AppFavorites.FavsDir + u("G.plpf")), loaded);
        EXPECT_EQ(rowsInGroupFile(AppFavorites.FavsDir + u("H.plpf")), -1);
        if (closing) {
            EXPECT_GT(loaded, 0);
        } else {
            EXPECT_EQ(loaded, 300);
        }
        return;
    }
    // Its stop still stops it: the stop stays within reach, and at most the request the run was
    // about to send when the stop came follows (none where the run waits on a held page).
    EXPECT_TRUE(stopAfterCommand);
    EXPECT_TRUE(stopAfterStop || closing);
    EXPECT_LE(runRequests(c.run), atStop + (searchPages ? 0 : 1));
    EXPECT_FALSE(main->AbortBtn->isEnabled());
    EXPECT_FALSE(stopButton(c.run)->isEnabled() && stopButton(c.run)->isVisible());
    // Its mark-up: every row of its grid at the box it started with (the tool runs: the product
    // grid the commands were given on keeps the figures of its search).
    if (c.run != SeamRun::KeywordCounts) {
        EXPECT_EQ(rowsNotAt(grid ? *grid->grid() : ksGrid(), runMarkup(c.run)), QStringList());
    }
    // Its category: every page asked for carries the one it started with.
    if (searchPages) {
        const QString want =
            c.run == SeamRun::BestSellers ? kBlousesId : market.searchRequests().first().param(u("CatId"));
        for (const FixtureRequest& r : market.searchRequests())
            EXPECT_EQ(r.param(u("CatId")), want) << r.target.toStdString();
    }
    // The tool runs' settings: the analyzer's product and country, the builders' filters.
    if (c.run == SeamRun::ReviewAnalyzer) {
        for (const FixtureRequest& r : market.reviewRequests().mid(before + 1)) {
            EXPECT_EQ(r.param(u("productId")), FixtureMarketplace::kReviewPagedId);
            EXPECT_EQ(r.param(u("country")), u("US"));
        }
    }
    if (isBuilder(c.run)) {
        const QList<FixtureRequest> pages = market.reviewPageRequests();
        ASSERT_FALSE(pages.isEmpty());
        for (const char* key : {"evaStarFilterValue", "withPictures", "onlyFromMyCountry"})
            for (const FixtureRequest& r : pages)
                EXPECT_EQ(r.param(u(key)), pages.first().param(u(key))) << key;
    }
    // Its rows: in its grid or its window's grid, or written to its file.
    if (c.run == SeamRun::ReviewAnalyzer) {
        EXPECT_GT(analyzer->reviewData().rowCount() - 1, 0);
    } else if (isBuilder(c.run)) {
        QFile csv(reviewsFile());
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        EXPECT_GT(csv.readAll().count('\n'), 1);
    } else {
        EXPECT_GT(grid->grid()->rowCount() - 1, 0);
    }
    if (c.run == SeamRun::FavoritesMoreData) {
        // Its data: in the rows of the group open when it started, written to that group's file.
        EXPECT_EQ(OpenGroupName(AppFavorites), u("G"));
        EXPECT_EQ(rowsInGroupFile(AppFavorites.FavsDir + u("H.plpf")), -1);
        const GridModel& favs = *grid->grid();
        EXPECT_NE(rowCells(favs, 1), firstRowBefore);
        GridModel file(1, 0);
        ASSERT_EQ(GridTextFile::loadFromFile(file, AppFavorites.FavsDir + u("G.plpf")), QString());
        ASSERT_EQ(file.rowCount(), favs.rowCount());
        for (int r = 1; r < favs.rowCount(); ++r)
            EXPECT_EQ(rowCells(file, r).join(u("|")), rowCells(favs, r).join(u("|"))) << r;
    }
    if (c.run == SeamRun::KeywordCounts) {
        // The count goes to its keyword's row.
        const GridModel& kg = *grid->grid();
        int holder = 0;
        for (int r = 1; r < kg.rowCount(); ++r)
            holder = cellOf(kg, r, "Keyword") == u("phone holder") ? r : holder;
        EXPECT_EQ(cellOf(kg, holder, "Results"), u("802"));
    }
}

// Every run with every command, but these:
// - the Best Sellers tree commands during a Best Sellers run: the tree is part of the tab's left
//   side, disabled while its run goes.
// - "Change mark up %" during the result counts: the Keyword Generator grid's menu has no such
//   item and the keywords have no figures.
// - a group click or delete during the runs that write no group (all but the two on Favorites
//   rows): they go to a product or keyword grid, the analyzer's grid or the builders' file, which
//   a group never touches (the guard that refuses them is shown with the Favorites rows).
// - the review analyzer and the builders: "Change mark up %" and Remove duplicates are given on
//   the Product Search grid, the grid menu within reach (their own windows' commands are off while
//   they run). The builders are handed their products from a grid, which leaves them non-modal;
//   opened from the Tools menu they are modal, and no command of the main window is within reach.
// - Abort during the project loads: a load reads one file in a moment and is checked for where
//   its rows land instead (the Product Search load's Abort has tests of its own).
std::vector<SeamCase> seamCases()
{
    return {
        {"KeywordSearch_CheckAll", SeamRun::KeywordSearch, Command::CheckAll},
        {"KeywordSearch_UncheckAll", SeamRun::KeywordSearch, Command::UncheckAll},
        {"KeywordSearch_SendToBing", SeamRun::KeywordSearch, Command::SendToBing},
        {"KeywordSearch_SendToAliExpress", SeamRun::KeywordSearch, Command::SendToAliExpress},
        {"KeywordSearch_ChangeMarkup", SeamRun::KeywordSearch, Command::ChangeMarkup},
        {"KeywordSearch_RemoveDuplicates", SeamRun::KeywordSearch, Command::RemoveDuplicates},
        {"KeywordSearch_SwitchTabs", SeamRun::KeywordSearch, Command::SwitchTabs},
        {"KeywordSearch_CloseWindow", SeamRun::KeywordSearch, Command::CloseWindow},
        {"BestSellers_SendToBing", SeamRun::BestSellers, Command::SendToBing},
        {"BestSellers_SendToAliExpress", SeamRun::BestSellers, Command::SendToAliExpress},
        {"BestSellers_ChangeMarkup", SeamRun::BestSellers, Command::ChangeMarkup},
        {"BestSellers_RemoveDuplicates", SeamRun::BestSellers, Command::RemoveDuplicates},
        {"BestSellers_SwitchTabs", SeamRun::BestSellers, Command::SwitchTabs},
        {"BestSellers_CloseWindow", SeamRun::BestSellers, Command::CloseWindow},
        {"KeywordCounts_CheckAll", SeamRun::KeywordCounts, Command::CheckAll},
        {"KeywordCounts_UncheckAll", SeamRun::KeywordCounts, Command::UncheckAll},
        {"KeywordCounts_SendToBing", SeamRun::KeywordCounts, Command::SendToBing},
        {"KeywordCounts_SendToAliExpress", SeamRun::KeywordCounts, Command::SendToAliExpress},
        {"KeywordCounts_RemoveDuplicates", SeamRun::KeywordCounts, Command::RemoveDuplicates},
        {"KeywordCounts_SwitchTabs", SeamRun::KeywordCounts, Command::SwitchTabs},
        {"KeywordCounts_CloseWindow", SeamRun::KeywordCounts, Command::CloseWindow},
        {"MoreData_CheckAll", SeamRun::MoreData, Command::CheckAll},
        {"MoreData_UncheckAll", SeamRun::MoreData, Command::UncheckAll},
        {"MoreData_SendToBing", SeamRun::MoreData, Command::SendToBing},
        {"MoreData_SendToAliExpress", SeamRun::MoreData, Command::SendToAliExpress},
        {"MoreData_ChangeMarkup", SeamRun::MoreData, Command::ChangeMarkup},
        {"MoreData_RemoveDuplicates", SeamRun::MoreData, Command::RemoveDuplicates},
        {"MoreData_SwitchTabs", SeamRun::MoreData, Command::SwitchTabs},
        {"MoreData_CloseWindow", SeamRun::MoreData, Command::CloseWindow},
        {"FavoritesMoreData_CheckAll", SeamRun::FavoritesMoreData, Command::CheckAll},
        {"FavoritesMoreData_UncheckAll", SeamRun::FavoritesMoreData, Command::UncheckAll},
        {"FavoritesMoreData_SendToBing", SeamRun::FavoritesMoreData, Command::SendToBing},
        {"FavoritesMoreData_SendToAliExpress", SeamRun::FavoritesMoreData, Command::SendToAliExpress},
        {"FavoritesMoreData_ChangeMarkup", SeamRun::FavoritesMoreData, Command::ChangeMarkup},
        {"FavoritesMoreData_RemoveDuplicates", SeamRun::FavoritesMoreData, Command::RemoveDuplicates},
        {"FavoritesMoreData_SwitchTabs", SeamRun::FavoritesMoreData, Command::SwitchTabs},
        {"FavoritesMoreData_GroupClick", SeamRun::FavoritesMoreData, Command::GroupClick},
        {"FavoritesMoreData_GroupDelete", SeamRun::FavoritesMoreData, Command::GroupDelete},
        {"FavoritesMoreData_CloseWindow", SeamRun::FavoritesMoreData, Command::CloseWindow},
        {"WebSearch_CheckAll", SeamRun::WebSearch, Command::CheckAll},
        {"WebSearch_UncheckAll", SeamRun::WebSearch, Command::UncheckAll},
        {"WebSearch_SendToBing", SeamRun::WebSearch, Command::SendToBing},
        {"WebSearch_SendToAliExpress", SeamRun::WebSearch, Command::SendToAliExpress},
        {"WebSearch_ChangeMarkup", SeamRun::WebSearch, Command::ChangeMarkup},
        {"WebSearch_RemoveDuplicates", SeamRun::WebSearch, Command::RemoveDuplicates},
        {"WebSearch_SwitchTabs", SeamRun::WebSearch, Command::SwitchTabs},
        {"WebSearch_CloseWindow", SeamRun::WebSearch, Command::CloseWindow},
        {"ManualLinks_CheckAll", SeamRun::ManualLinks, Command::CheckAll},
        {"ManualLinks_UncheckAll", SeamRun::ManualLinks, Command::UncheckAll},
        {"ManualLinks_SendToBing", SeamRun::ManualLinks, Command::SendToBing},
        {"ManualLinks_SendToAliExpress", SeamRun::ManualLinks, Command::SendToAliExpress},
        {"ManualLinks_ChangeMarkup", SeamRun::ManualLinks, Command::ChangeMarkup},
        {"ManualLinks_RemoveDuplicates", SeamRun::ManualLinks, Command::RemoveDuplicates},
        {"ManualLinks_SwitchTabs", SeamRun::ManualLinks, Command::SwitchTabs},
        {"ManualLinks_CloseWindow", SeamRun::ManualLinks, Command::CloseWindow},
        {"FavoritesLoad_CheckAll", SeamRun::FavoritesLoad, Command::CheckAll},
        {"FavoritesLoad_UncheckAll", SeamRun::FavoritesLoad, Command::UncheckAll},
        {"FavoritesLoad_SendToBing", SeamRun::FavoritesLoad, Command::SendToBing},
        {"FavoritesLoad_SendToAliExpress", SeamRun::FavoritesLoad, Command::SendToAliExpress},
        {"FavoritesLoad_ChangeMarkup", SeamRun::FavoritesLoad, Command::ChangeMarkup},
        {"FavoritesLoad_RemoveDuplicates", SeamRun::FavoritesLoad, Command::RemoveDuplicates},
        {"FavoritesLoad_SwitchTabs", SeamRun::FavoritesLoad, Command::SwitchTabs},
        {"FavoritesLoad_GroupClick", SeamRun::FavoritesLoad, Command::GroupClick},
        {"FavoritesLoad_GroupDelete", SeamRun::FavoritesLoad, Command::GroupDelete},
        {"FavoritesLoad_CloseWindow", SeamRun::FavoritesLoad, Command::CloseWindow},
        {"ProjectLoad_CheckAll", SeamRun::ProjectLoad, Command::CheckAll},
        {"ProjectLoad_UncheckAll", SeamRun::ProjectLoad, Command::UncheckAll},
        {"ProjectLoad_SendToBing", SeamRun::ProjectLoad, Command::SendToBing},
        {"ProjectLoad_SendToAliExpress", SeamRun::ProjectLoad, Command::SendToAliExpress},
        {"ProjectLoad_ChangeMarkup", SeamRun::ProjectLoad, Command::ChangeMarkup},
        {"ProjectLoad_RemoveDuplicates", SeamRun::ProjectLoad, Command::RemoveDuplicates},
        {"ProjectLoad_SwitchTabs", SeamRun::ProjectLoad, Command::SwitchTabs},
        {"ProjectLoad_CloseWindow", SeamRun::ProjectLoad, Command::CloseWindow},
        {"ReviewAnalyzer_CheckAll", SeamRun::ReviewAnalyzer, Command::CheckAll},
        {"ReviewAnalyzer_UncheckAll", SeamRun::ReviewAnalyzer, Command::UncheckAll},
        {"ReviewAnalyzer_SendToBing", SeamRun::ReviewAnalyzer, Command::SendToBing},
        {"ReviewAnalyzer_SendToAliExpress", SeamRun::ReviewAnalyzer, Command::SendToAliExpress},
        {"ReviewAnalyzer_ChangeMarkup", SeamRun::ReviewAnalyzer, Command::ChangeMarkup},
        {"ReviewAnalyzer_RemoveDuplicates", SeamRun::ReviewAnalyzer, Command::RemoveDuplicates},
        {"ReviewAnalyzer_SwitchTabs", SeamRun::ReviewAnalyzer, Command::SwitchTabs},
        {"ReviewAnalyzer_CloseWindow", SeamRun::ReviewAnalyzer, Command::CloseWindow},
        {"ShopifyImport_CheckAll", SeamRun::ShopifyImport, Command::CheckAll},
        {"ShopifyImport_UncheckAll", SeamRun::ShopifyImport, Command::UncheckAll},
        {"ShopifyImport_SendToBing", SeamRun::ShopifyImport, Command::SendToBing},
        {"ShopifyImport_SendToAliExpress", SeamRun::ShopifyImport, Command::SendToAliExpress},
        {"ShopifyImport_ChangeMarkup", SeamRun::ShopifyImport, Command::ChangeMarkup},
        {"ShopifyImport_RemoveDuplicates", SeamRun::ShopifyImport, Command::RemoveDuplicates},
        {"ShopifyImport_SwitchTabs", SeamRun::ShopifyImport, Command::SwitchTabs},
        {"ShopifyImport_CloseWindow", SeamRun::ShopifyImport, Command::CloseWindow},
        {"WooImport_CheckAll", SeamRun::WooImport, Command::CheckAll},
        {"WooImport_UncheckAll", SeamRun::WooImport, Command::UncheckAll},
        {"WooImport_SendToBing", SeamRun::WooImport, Command::SendToBing},
        {"WooImport_SendToAliExpress", SeamRun::WooImport, Command::SendToAliExpress},
        {"WooImport_ChangeMarkup", SeamRun::WooImport, Command::ChangeMarkup},
        {"WooImport_RemoveDuplicates", SeamRun::WooImport, Command::RemoveDuplicates},
        {"WooImport_SwitchTabs", SeamRun::WooImport, Command::SwitchTabs},
        {"WooImport_CloseWindow", SeamRun::WooImport, Command::CloseWindow},
    };
}

INSTANTIATE_TEST_SUITE_P(Pairs, RunSeams, ::testing::ValuesIn(seamCases()),
                         [](const ::testing::TestParamInfo<SeamCase>& p) {
                             return std::string(p.param.name);
                         });

// Abort pressed in the first turn of events after it lights up, as each run begins: the press is
// the run's, and the run stops before it reads its second page, product or keyword.
class RunStarts : public ::testing::TestWithParam<SeamRun>, public SeamWindow {
public:
    void SetUp() override { setUpSeams(); }
    void TearDown() override { tearDownWindow(); }
};

// Posts a click on the button for the turn of events after it is enabled, once.
class ClickWhenLit : public QObject {
public:
    explicit ClickWhenLit(QAbstractButton* button) : m_button(button) { button->installEventFilter(this); }
    bool clicked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_button && event->type() == QEvent::EnabledChange && m_button->isEnabled() &&
            !m_posted) {
            m_posted = true;
            QTimer::singleShot(0, this, [this] {
                clicked = true;
                QTest::mouseClick(m_button, Qt::LeftButton);
            });
        }
        return false;
    }

private:
    QAbstractButton* m_button;
    bool m_posted = false;
};

TEST_P(RunStarts, AbortPressedAsTheRunBeginsStopsIt)
{
    const SeamRun run = GetParam();
    prepare(run);
    ASSERT_FALSE(HasFatalFailure());
    const qsizetype before = runRequests(run);
    ClickWhenLit abort(stopButton(run));
    start(run);

    EXPECT_TRUE(abort.clicked);
    EXPECT_FALSE(isRunning);
    EXPECT_FALSE(stopButton(run)->isEnabled());
    EXPECT_EQ(DialogRecorder::current().pendingAnswers(), 0);
    if (isBuilder(run)) {
        for (const FixtureRequest& r : market.productRequests())
            EXPECT_FALSE(r.target.contains(kSecondReviewedId)) << r.target.toStdString();
    } else {
        EXPECT_LE(runRequests(run), before + 1);
    }
}

const char* runName(SeamRun run)
{
    const char* const names[] = {"KeywordSearch",     "BestSellers",    "KeywordCounts", "MoreData",
                                 "FavoritesMoreData", "WebSearch",      "ManualLinks",   "FavoritesLoad",
                                 "ProjectLoad",       "ReviewAnalyzer", "ShopifyImport", "WooImport"};
    return names[int(run)];
}

INSTANTIATE_TEST_SUITE_P(Runs, RunStarts,
                         ::testing::Values(SeamRun::KeywordSearch, SeamRun::BestSellers,
                                           SeamRun::KeywordCounts, SeamRun::MoreData,
                                           SeamRun::FavoritesMoreData, SeamRun::WebSearch,
                                           SeamRun::ManualLinks, SeamRun::ShopifyImport, SeamRun::WooImport),
                         [](const ::testing::TestParamInfo<SeamRun>& p) {
                             return std::string(runName(p.param));
                         });

} // namespace
