// One mark-up per grid and per run, in the real main window against the fixture marketplace: the
// Best Sellers tab's own box prices every figure of its grid (Go, More Data and "Change mark up %"
// alike), and a run keeps the mark-up it started with while the user switches the Product Search
// tab's sub-tab under it.
#include "base/settings/Globals.h"
#include "base/settings/Settings.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "search/CategoryList.h"
#include "search/ProductFigures.h"
#include "support/BrowserDriving.h"
#include "support/DialogRecorder.h"
#include "support/FixtureMarketplace.h"
#include "support/MarketMainWindow.h"
#include "support/ProfitRows.h"
#include "support/QStringPrinter.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/grids/MarkUpFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// The data row whose Product ID is id; 0 when none.
int rowOf(const GridModel& grid, const QString& id)
{
    for (int r = 1; r < grid.rowCount(); ++r)
        if (AnchorText(cellOf(grid, r, "Product ID")) == id)
            return r;
    return 0;
}

// The Blouses & Shirts page's product at US $21.87.
const QString kBlouseId = QStringLiteral("1005006335021234");

class RunMarkup : public ::testing::Test, public MarketMainWindow {
public:
    void SetUp() override { setUpWindow(); }
    void TearDown() override { tearDownWindow(); }

    GridModel& dataGrid() { return *main->DataGrid->grid(); }
    GridModel& ksGrid() { return *main->KSGrid->grid(); }

    // Best sellers of Blouses & Shirts over the page range.
    void bestSellers(const char* first, const char* last)
    {
        if (main->TabItem2->BestSellerCatsTV->topLevelItemCount() == 0)
            main->LoadCategoryTree();
        for (QTreeWidgetItemIterator it(main->TabItem2->BestSellerCatsTV); *it; ++it)
            (*it)->setCheckState(0, CategoryIdOf((*it)->text(0)) == u("200001648") ? Qt::Checked
                                                                                   : Qt::Unchecked);
        main->TabItem2->BSPageStartEdit->setText(u(first));
        main->TabItem2->BSPageEndEdit->setText(u(last));
        main->MainTabControl->setCurrentWidget(main->TabItem2);
        main->TabItem2->BestSellerGoBtn->click();
    }

    // "Change mark up %" on a grid's menu, answering the dialog with text.
    void changeMarkup(ResultGrid* grid, const QString& text, QString* shown = nullptr)
    {
        whenShown(*MarkUpForm, [text, shown] {
            if (shown)
                *shown = MarkUpForm->MarkupEdit->text();
            MarkUpForm->MarkupEdit->setText(text);
            MarkUpForm->DoneBtn->click();
        });
        main->GridPopup->setProperty("popupComponent", QVariant::fromValue(static_cast<QObject*>(grid)));
        main->ChangeMarkupMI->trigger();
    }

    // A keyword in the generator's grid, selected for the send-to-tool commands.
    void keywordToSend(const QString& keyword)
    {
        GridModel& kg = *main->KGGrid->grid();
        InsertToGrid(kg, u("1"), u("Rank"), 1);
        InsertToGrid(kg, keyword, u("Keyword"), 1);
        kg.selectRow(1);
    }

    // Runs `act` once, inside the run, when `ready` first holds.
    void during(std::function<bool()> ready, std::function<void()> act)
    {
        auto* poll = new QTimer(main.get());
        QObject::connect(poll, &QTimer::timeout, main.get(), [poll, ready, act] {
            if (!ready())
                return;
            poll->stop();
            poll->deleteLater();
            act();
        });
        poll->start(10);
    }
};

TEST_F(RunMarkup, BestSellersBoxPricesEveryFigureOfItsGrid)
{
    main->TabItem2->BestSellersMarkupEdit->setText(u("50"));
    main->TabItem4->AliMarkupEdit->setText(u("100"));

    // Go: the product at US $21.87 earns 10.94 at 50 %.
    bestSellers("1", "1");
    const int row = rowOf(dataGrid(), kBlouseId);
    ASSERT_GT(row, 0);
    EXPECT_EQ(cellOf(dataGrid(), row, "Price"), u("US $21.87"));
    EXPECT_EQ(cellOf(dataGrid(), row, "Profit"), u("10.94"));

    // More Data on the same grid: the same box, the same Profit.
    dataGrid().selectRow(row);
    main->TabItem2->BSMoreBtn->click();
    main->MoreDataPopup->hide();
    main->ExtractHighlightedMI->trigger();
    EXPECT_NE(cellOf(dataGrid(), row, "Rating"), notExtractedText) << "the row was extracted";
    EXPECT_EQ(cellOf(dataGrid(), row, "Profit"), u("10.94"));
    EXPECT_EQ(rowsNotAt(dataGrid(), u("50")), QStringList());

    // "Change mark up %" on the grid reads and writes that box and reprices every row; the
    // Product Search tab's box stays as it was.
    QString offered;
    changeMarkup(main->DataGrid, u("80"), &offered);
    EXPECT_EQ(offered, u("50"));
    EXPECT_EQ(main->TabItem2->BestSellersMarkupEdit->text(), u("80"));
    EXPECT_EQ(main->TabItem4->AliMarkupEdit->text(), u("100"));
    EXPECT_EQ(cellOf(dataGrid(), row, "Profit"), u("17.50"));
    EXPECT_EQ(rowsNotAt(dataGrid(), u("80")), QStringList());
    EXPECT_EQ(main->StatusLabel3->text(), u("Best Sellers mark up % set to 80"));

    // The next Go prices its new rows with the box as the command left it.
    const int before = dataGrid().rowCount();
    bestSellers("2", "2");
    ASSERT_GT(dataGrid().rowCount(), before);
    EXPECT_EQ(rowsNotAt(dataGrid(), u("80")), QStringList());
}

TEST_F(RunMarkup, TheCommandOnTheProductGridsNamesTheSubTabsBox)
{
    bestSellers("1", "1");
    GridModel& ks = ksGrid();
    InsertToGrid(ks, u("lamp"), u("Search Phrase"), 1);
    InsertToGrid(ks, u("US $10.00"), u("Price"), 1);
    InsertToGrid(ks, u("1.00"), u("Profit"), 1);
    main->TabItem4->KeywordSearchTab->setCurrentIndex(1);
    changeMarkup(main->KSGrid, u("30"));
    EXPECT_EQ(main->TabItem4->BingMarkupEdit->text(), u("30"));
    EXPECT_EQ(main->TabItem2->BestSellersMarkupEdit->text(), u("100"));
    EXPECT_EQ(cellOf(ks, 1, "Profit"), u("3.00"));
    EXPECT_EQ(main->StatusLabel3->text(), u("Product Search (Bing) mark up % set to 30"));

    // During a run the command is refused: the run's grid keeps one mark-up.
    EXPECT_EQ(rowsNotAt(dataGrid(), u("100")), QStringList());
    DialogRecorder::current().ok();
    during([] { return isRunning; },
           [this] {
               main->GridPopup->setProperty("popupComponent",
                                            QVariant::fromValue(static_cast<QObject*>(main->DataGrid)));
               main->ChangeMarkupMI->trigger();
           });
    main->TabItem4->SearchEdit->setText(u("phone case"));
    main->TabItem4->PageEndEdit->setText(u("1"));
    main->MainTabControl->setCurrentWidget(main->TabItem4);
    main->TabItem4->AliGoBtn->click();
    EXPECT_EQ(DialogRecorder::current().lastText(), RunRefusedMessage());
    EXPECT_EQ(main->TabItem2->BestSellersMarkupEdit->text(), u("100"));
}

// A run started on the AliExpress sub-tab (box 100) while the user sends a keyword to the Bing
// sub-tab (box 30): the sub-tab switches, the keyword is there, and every row of the run keeps 100.
struct SwitchCase {
    const char* name;
    // Starts the run, with the send to the Bing sub-tab due once it has written a row.
    std::function<void(RunMarkup&)> start;
};

class RunMarkupSwitch : public RunMarkup, public ::testing::WithParamInterface<SwitchCase> {
public:
    static void search(RunMarkup& t);
    static void moreData(RunMarkup& t);
};

TEST_P(RunMarkupSwitch, ARunKeepsItsMarkupWhenTheSubTabSwitches)
{
    main->MainTabControl->setCurrentWidget(main->TabItem4);
    main->TabItem4->KeywordSearchTab->setCurrentIndex(0);
    main->TabItem4->AliMarkupEdit->setText(u("100"));
    main->TabItem4->BingMarkupEdit->setText(u("30"));
    keywordToSend(u("phone holder"));

    GetParam().start(*this);

    EXPECT_EQ(main->TabItem4->KeywordSearchTab->currentIndex(), 1);
    EXPECT_EQ(main->TabItem4->BingSearchEdit->text(), u("phone holder"));
    EXPECT_FALSE(isRunning);
    EXPECT_EQ(rowsNotAt(ksGrid(), u("100")), QStringList());
}

void RunMarkupSwitch::search(RunMarkup& t)
{
    // The send comes once page 1's rows are in and page 2 is on its way.
    int rowsAtSwitch = 0;
    t.during([&t] { return t.market.searchRequests().size() >= 2; },
             [&t, &rowsAtSwitch] {
                 rowsAtSwitch = t.ksGrid().rowCount() - 1;
                 t.main->KG_SendToBingKeywordToolMI->trigger();
             });
    t.main->TabItem4->SearchEdit->setText(u("phone case"));
    t.main->TabItem4->AliGoBtn->click();
    EXPECT_GT(rowsAtSwitch, 0);
    EXPECT_GT(t.ksGrid().rowCount() - 1, rowsAtSwitch) << "rows came after the switch";
}

void RunMarkupSwitch::moreData(RunMarkup& t)
{
    t.main->TabItem4->SearchEdit->setText(u("phone case"));
    t.main->TabItem4->PageEndEdit->setText(u("1"));
    t.main->TabItem4->AliGoBtn->click();
    ASSERT_GE(t.ksGrid().rowCount() - 1, 4);
    // The send comes once the second row's page was asked for.
    const qsizetype before = t.market.productRequests().size();
    t.during([&t, before] { return t.market.productRequests().size() >= before + 2; },
             [&t] { t.main->KG_SendToBingKeywordToolMI->trigger(); });
    t.ksGrid().selectRows(1, 4);
    t.main->GridPopup->setProperty("popupComponent",
                                   QVariant::fromValue(static_cast<QObject*>(t.main->KSGrid)));
    t.main->PS_ExtractHighlightedRowsMI->trigger();
    EXPECT_GE(t.market.productRequests().size(), before + 4);
    for (int r = 1; r <= 4; ++r)
        EXPECT_NE(cellOf(t.ksGrid(), r, "Rating"), notExtractedText) << r;
}

INSTANTIATE_TEST_SUITE_P(Runs, RunMarkupSwitch,
                         ::testing::Values(SwitchCase{"KeywordSearch", &RunMarkupSwitch::search},
                                           SwitchCase{"MoreData", &RunMarkupSwitch::moreData}),
                         [](const ::testing::TestParamInfo<SwitchCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
