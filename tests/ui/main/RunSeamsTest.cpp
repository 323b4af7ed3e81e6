// The runs against the commands a user can reach while they go, in the real main window against
// the fixture marketplace: once the run is under way a command is given, then Abort. The run keeps
// the mark-up and category it started with, its Abort still stops it, and its rows land in the
// grid (or Favorites group) it started in.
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
#include "support/KeywordServiceRoutes.h"
#include "support/ProfitRows.h"
#include "support/QStringPrinter.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/grids/MarkUpFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"
#include "ui/search/BestSellersCategoryPanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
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

enum class SeamRun {
    KeywordSearch,
    BestSellers,
    KeywordCounts,
    MoreData,
    WebSearch,
    ManualLinks,
    FavoritesLoad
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
    GroupDelete
};

struct SeamCase {
    const char* name;
    SeamRun run;
    Command command;
    friend void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.name; }
};

class RunSeams : public ::testing::TestWithParam<SeamCase> {
public:
    void SetUp() override
    {
        Settings::resetWarnings();
        KeywordServiceRoutes routes;
        routes.totals = {{u("phone case"), u("msite-total-1234567.json")},
                         {u("phone holder"), u("msite-total-last-member.json")}};
        routes.install(market.server());
        ASSERT_TRUE(market.start());
        main = std::make_unique<TMainForm>();
        ASSERT_TRUE(main->FormCreate());
        ASSERT_TRUE(main->FormShow());
        main->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !main->anyTabLoading(); }, 30000));
        // After FormCreate, which loads the host table from the settings.
        for (Hosts::Key key : {Hosts::Desktop, Hosts::Feedback, Hosts::SearchEngine, Hosts::Mobile})
            Hosts::set(key, market.baseUrl());
        browser = new TScrapeBrowserForm(main.get());
        ScrapeBrowserForm = browser;
        MarkUpForm = new TMarkUpForm(main.get());
        watchdog.arm(kHungTestMs, HungTestWatchdog::Close::ModalWindows);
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
    void TearDown() override
    {
        ScrapeBrowserForm = nullptr;
        MarkUpForm = nullptr;
        isRunning = false;
        myabort = 0;
        main->FormDestroy();
        main.reset();
        Hosts::resetDefaults();
    }

    GridModel& ksGrid() { return *main->KSGrid->grid(); }
    GridModel& dataGrid() { return *main->DataGrid->grid(); }

    // The run's grid, the mark-up it starts with, and the requests it makes one by one.
    ResultGrid* runGrid(SeamRun run)
    {
        if (run == SeamRun::KeywordCounts)
            return main->KGGrid;
        if (run == SeamRun::FavoritesLoad)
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
        return run == SeamRun::KeywordSearch || run == SeamRun::BestSellers ? market.searchRequests().size()
                                                                            : market.productRequests().size();
    }

    QString projectFile() const { return AppFavorites.FavsDir + u("../p.plpf"); }

    // What comes before the run: More Data works on the rows of a finished one-page search; a
    // project of 300 rows loads into the open group G of two.
    void prepare(SeamRun run)
    {
        if (run == SeamRun::FavoritesLoad) {
            GridModel& groups = *main->TabItem3->GroupsGrid->grid();
            ASSERT_EQ(AddGroup(AppFavorites, groups, u("G")), QString());
            ASSERT_EQ(AddGroup(AppFavorites, groups, u("H")), QString());
            main->MainTabControl->setCurrentWidget(main->TabItem3);
            main->TabItem3->GroupsGridCellClick(1, 1);
            GridModel& ks = ksGrid();
            for (int i = 1; i <= 300; ++i) {
                const int r = i == 1 ? 1 : ks.addRow();
                ks.addCheckBox(r);
                ks.setCell(0, r, QStringLiteral("<Z>pLink:https://shop/%1|pId:%1|</Z>").arg(i));
                InsertToGrid(ks, QStringLiteral("<a href=\"x\">%1</a>").arg(i), u("Product ID"), r);
                InsertToGrid(ks, QStringLiteral("Item %1").arg(i), u("Title"), r);
            }
            ASSERT_EQ(GridTextFile::saveToFile(ks, projectFile()), QString());
            return;
        }
        if (run != SeamRun::MoreData)
            return;
        main->TabItem4->SearchEdit->setText(u("phone case"));
        main->TabItem4->PageEndEdit->setText(u("1"));
        main->MainTabControl->setCurrentWidget(main->TabItem4);
        main->TabItem4->AliGoBtn->click();
        ASSERT_GE(ksGrid().rowCount() - 1, 4);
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
            ps->KeywordSearchTab->setCurrentWidget(ps->AliExpressTab);
            ksGrid().selectRows(1, 4);
            main->GridPopup->setProperty("popupComponent",
                                         QVariant::fromValue(static_cast<QObject*>(main->KSGrid)));
            main->PS_ExtractHighlightedRowsMI->trigger();
            break;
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
            main->KSFilePopupOpener = main->TabItem3->FavsFileBtn;
            DialogRecorder::current().paths({projectFile()});
            main->KS_LoadProjectFileMI->trigger();
            break;
        case SeamRun::ManualLinks:
            main->MainTabControl->setCurrentWidget(ps);
            ps->KeywordSearchTab->setCurrentWidget(ps->ManualTab);
            ps->ProductsMemo->setPlainText(itemAddress(FixtureMarketplace::kMainProductId) + u("\n") +
                                           itemAddress(FixtureMarketplace::kNoReviewsId) + u("\n") +
                                           itemAddress(FixtureMarketplace::kPriceRangeId) + u("\n"));
            ps->ManualInputBtn->click();
            break;
        }
    }

    // The command, given the way the user gives it; a refused one answers its box.
    void give(Command command, SeamRun run)
    {
        DialogRecorder& dialogs = DialogRecorder::current();
        ResultGrid* grid = runGrid(run);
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
            EXPECT_EQ(dialogs.lastText(),
                      run == SeamRun::FavoritesLoad ? RowsLoadingMessage() : RunRefusedMessage());
            break;
        case Command::RemoveDuplicates: {
            const bool kg = run == SeamRun::KeywordCounts;
            QMenu* menu = kg ? main->KGGridPopup : main->GridPopup;
            menu->setProperty("popupComponent", QVariant::fromValue(static_cast<QObject*>(grid)));
            QAction* remove =
                menu->findChild<QAction*>(kg ? u("KG_RemoveDuplicatesMI") : u("RemoveDuplicatesMI"));
            ASSERT_NE(remove, nullptr);
            if (run == SeamRun::FavoritesLoad)
                dialogs.ok();
            remove->trigger();
            if (run == SeamRun::FavoritesLoad) {
                EXPECT_EQ(dialogs.lastText(), RowsLoadingMessage());
            }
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
        case Command::SwitchTabs: {
            QTabWidget* sub = main->TabItem4->KeywordSearchTab;
            sub->setCurrentIndex((sub->currentIndex() + 1) % sub->count());
            main->MainTabControl->setCurrentWidget(
                run == SeamRun::BestSellers ? static_cast<QWidget*>(main->TabItem4) : main->TabItem2);
            break;
        }
        }
    }

    FixtureMarketplace market;
    std::unique_ptr<TMainForm> main;
    TScrapeBrowserForm* browser = nullptr;
    HungTestWatchdog watchdog;
};

TEST_P(RunSeams, TheRunKeepsItsSettingsItsStopAndItsGrid)
{
    const SeamCase& c = GetParam();
    const bool searchPages = c.run == SeamRun::KeywordSearch || c.run == SeamRun::BestSellers;
    // A project load reads a file in a moment: it has no Abort and no requests.
    const bool favorites = c.run == SeamRun::FavoritesLoad;
    // Search runs wait on their second page until the command and Abort are given.
    const auto held = std::make_shared<FixtureGate>();
    if (searchPages)
        market.setSearchPageResponse(2, market.fileResponse(u("search/phone-case-p2.html")).heldBy(held));
    prepare(c.run);
    ASSERT_FALSE(HasFatalFailure());
    const qsizetype before = runRequests(c.run);
    ResultGrid* grid = runGrid(c.run);
    GridModel& other = grid == main->DataGrid ? ksGrid() : dataGrid();
    const int otherRows = other.rowCount();

    bool acted = false;
    bool abortAfterCommand = false;
    bool abortAfterAbort = false;
    qsizetype atAbort = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, main.get(), [&] {
        // The second request is under way (the first one's rows are in), or the rows are loading.
        if (favorites ? !main->StatusLabel2->text().startsWith(u("Loading "))
                      : runRequests(c.run) < before + 2)
            return;
        poll.stop();
        acted = true;
        give(c.command, c.run);
        if (favorites)
            return;
        abortAfterCommand = main->AbortBtn->isEnabled();
        QTest::mouseClick(main->AbortBtn, Qt::LeftButton);
        abortAfterAbort = main->AbortBtn->isEnabled();
        atAbort = runRequests(c.run);
        held->open();
    });
    poll.start(favorites ? 0 : 5);
    start(c.run);
    poll.stop();
    held->open();

    ASSERT_TRUE(acted);
    EXPECT_EQ(DialogRecorder::current().pendingAnswers(), 0);
    EXPECT_FALSE(isRunning);
    if (favorites) {
        // Its rows: all in the group open when it started, written to that group's file.
        EXPECT_EQ(OpenGroupName(AppFavorites), u("G"));
        EXPECT_EQ(rowsInGroupFile(AppFavorites.FavsDir + u("G.plpf")), 300);
        EXPECT_EQ(rowsInGroupFile(AppFavorites.FavsDir + u("H.plpf")), -1);
        EXPECT_EQ(main->FavsGrid->grid()->rowCount() - 1, 300);
        EXPECT_EQ(other.rowCount(), otherRows);
        return;
    }
    // Its stop still stops it: Abort stays enabled, and at most the request the run was about to
    // send when Abort came follows (none where the run waits on a held page).
    EXPECT_TRUE(abortAfterCommand);
    EXPECT_TRUE(abortAfterAbort);
    EXPECT_LE(runRequests(c.run), atAbort + (searchPages ? 0 : 1));
    EXPECT_FALSE(main->AbortBtn->isEnabled());
    // Its mark-up: every row of its grid at the box it started with.
    if (c.run != SeamRun::KeywordCounts) {
        EXPECT_EQ(rowsNotAt(*grid->grid(), runMarkup(c.run)), QStringList());
    }
    // Its category: every page asked for carries the one it started with.
    if (searchPages) {
        const QString want =
            c.run == SeamRun::BestSellers ? kBlousesId : market.searchRequests().first().param(u("CatId"));
        for (const FixtureRequest& r : market.searchRequests())
            EXPECT_EQ(r.param(u("CatId")), want) << r.target.toStdString();
    }
    // Its rows: in its grid, none in the other.
    EXPECT_GT(grid->grid()->rowCount() - 1, 0);
    if (c.run == SeamRun::KeywordCounts) {
        // Remove duplicates may reorder the keywords: the count goes to its keyword's row.
        const GridModel& kg = *grid->grid();
        int holder = 0;
        for (int r = 1; r < kg.rowCount(); ++r)
            holder = cellOf(kg, r, "Keyword") == u("phone holder") ? r : holder;
        EXPECT_EQ(cellOf(kg, holder, "Results"), u("802"));
    }
    EXPECT_EQ(other.rowCount(), otherRows);
}

// Every run with every command, but these:
// - the Best Sellers tree commands during a Best Sellers run: the tree is part of the tab's left
//   side, disabled while its run goes.
// - "Change mark up %" during the result counts: the Keyword Generator grid's menu has no such
//   item and the keywords have no figures.
// - a group click or delete during the runs that write no group: they go to a product or keyword
//   grid, which a group never touches (the guard that refuses them is the load's, shown here).
// - Abort during the Favorites project load: the load reads one file and has no Abort; it is
//   checked for where its rows land instead.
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
        {"BestSellers_SendToBing", SeamRun::BestSellers, Command::SendToBing},
        {"BestSellers_SendToAliExpress", SeamRun::BestSellers, Command::SendToAliExpress},
        {"BestSellers_ChangeMarkup", SeamRun::BestSellers, Command::ChangeMarkup},
        {"BestSellers_RemoveDuplicates", SeamRun::BestSellers, Command::RemoveDuplicates},
        {"BestSellers_SwitchTabs", SeamRun::BestSellers, Command::SwitchTabs},
        {"KeywordCounts_CheckAll", SeamRun::KeywordCounts, Command::CheckAll},
        {"KeywordCounts_UncheckAll", SeamRun::KeywordCounts, Command::UncheckAll},
        {"KeywordCounts_SendToBing", SeamRun::KeywordCounts, Command::SendToBing},
        {"KeywordCounts_SendToAliExpress", SeamRun::KeywordCounts, Command::SendToAliExpress},
        {"KeywordCounts_RemoveDuplicates", SeamRun::KeywordCounts, Command::RemoveDuplicates},
        {"KeywordCounts_SwitchTabs", SeamRun::KeywordCounts, Command::SwitchTabs},
        {"MoreData_CheckAll", SeamRun::MoreData, Command::CheckAll},
        {"MoreData_UncheckAll", SeamRun::MoreData, Command::UncheckAll},
        {"MoreData_SendToBing", SeamRun::MoreData, Command::SendToBing},
        {"MoreData_SendToAliExpress", SeamRun::MoreData, Command::SendToAliExpress},
        {"MoreData_ChangeMarkup", SeamRun::MoreData, Command::ChangeMarkup},
        {"MoreData_RemoveDuplicates", SeamRun::MoreData, Command::RemoveDuplicates},
        {"MoreData_SwitchTabs", SeamRun::MoreData, Command::SwitchTabs},
        {"WebSearch_CheckAll", SeamRun::WebSearch, Command::CheckAll},
        {"WebSearch_UncheckAll", SeamRun::WebSearch, Command::UncheckAll},
        {"WebSearch_SendToBing", SeamRun::WebSearch, Command::SendToBing},
        {"WebSearch_SendToAliExpress", SeamRun::WebSearch, Command::SendToAliExpress},
        {"WebSearch_ChangeMarkup", SeamRun::WebSearch, Command::ChangeMarkup},
        {"WebSearch_RemoveDuplicates", SeamRun::WebSearch, Command::RemoveDuplicates},
        {"WebSearch_SwitchTabs", SeamRun::WebSearch, Command::SwitchTabs},
        {"ManualLinks_CheckAll", SeamRun::ManualLinks, Command::CheckAll},
        {"ManualLinks_UncheckAll", SeamRun::ManualLinks, Command::UncheckAll},
        {"ManualLinks_SendToBing", SeamRun::ManualLinks, Command::SendToBing},
        {"ManualLinks_SendToAliExpress", SeamRun::ManualLinks, Command::SendToAliExpress},
        {"ManualLinks_ChangeMarkup", SeamRun::ManualLinks, Command::ChangeMarkup},
        {"ManualLinks_RemoveDuplicates", SeamRun::ManualLinks, Command::RemoveDuplicates},
        {"ManualLinks_SwitchTabs", SeamRun::ManualLinks, Command::SwitchTabs},
        {"FavoritesLoad_CheckAll", SeamRun::FavoritesLoad, Command::CheckAll},
        {"FavoritesLoad_UncheckAll", SeamRun::FavoritesLoad, Command::UncheckAll},
        {"FavoritesLoad_SendToBing", SeamRun::FavoritesLoad, Command::SendToBing},
        {"FavoritesLoad_SendToAliExpress", SeamRun::FavoritesLoad, Command::SendToAliExpress},
        {"FavoritesLoad_ChangeMarkup", SeamRun::FavoritesLoad, Command::ChangeMarkup},
        {"FavoritesLoad_RemoveDuplicates", SeamRun::FavoritesLoad, Command::RemoveDuplicates},
        {"FavoritesLoad_SwitchTabs", SeamRun::FavoritesLoad, Command::SwitchTabs},
        {"FavoritesLoad_GroupClick", SeamRun::FavoritesLoad, Command::GroupClick},
        {"FavoritesLoad_GroupDelete", SeamRun::FavoritesLoad, Command::GroupDelete},
    };
}

INSTANTIATE_TEST_SUITE_P(Pairs, RunSeams, ::testing::ValuesIn(seamCases()),
                         [](const ::testing::TestParamInfo<SeamCase>& p) {
                             return std::string(p.param.name);
                         });

} // namespace
