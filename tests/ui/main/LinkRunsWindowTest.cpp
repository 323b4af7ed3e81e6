// The link-driven runs from the main window's controls (offscreen): the "More Data" buttons and
// menus, the Bing sub-tab and the Manual Input sub-tab, against the fixture marketplace.
#include "base/settings/Globals.h"
#include "base/settings/Settings.h"
#include "grids/FavoriteGroups.h"
#include "grids/RowPayload.h"
#include "platform/core/GridTextFile.h"
#include "platform/gui/BusyIndicator.h"
#include "platform/gui/WebBrowser.h"
#include "support/DialogRecorder.h"
#include "support/FixtureMarketplace.h"
#include "support/LinkRunFakes.h"
#include "support/QStringPrinter.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/MainFrm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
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
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {
// Product ids served by the fixture marketplace: the main product and one without reviews.
const QString kMain = FixtureMarketplace::kMainProductId;
const QString kPlain = FixtureMarketplace::kNoReviewsId;

// The product-page address; the runs take the id from between "/item/" and ".html".
QString itemAddress(const QString& id)
{
    return QStringLiteral("https://www.aliexpress.com/item/") + id + QStringLiteral(".html");
}

// Each test gets a created and shown main window, a running fixture marketplace behind the
// desktop, feedback and search-engine hosts, and a scrape browser installed as the global one.
class LinkRunsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::resetWarnings();
        ASSERT_TRUE(main.FormCreate());
        ASSERT_TRUE(main.FormShow());
        main.show();
        ASSERT_TRUE(market.start());
        // After FormCreate, which loads the host table from the settings.
        for (Hosts::Key key : {Hosts::Desktop, Hosts::Feedback, Hosts::SearchEngine})
            Hosts::set(key, market.baseUrl());
        // The runs load product pages through this global browser. It is cleared in TearDown,
        // before the fixture's browser is destroyed.
        ScrapeBrowserForm = &browser;
        // The open favourites group is a global that one test sets, so it is saved here and
        // restored in TearDown.
        savedGroup = AppFavorites.SelectedGroupData;
    }
    void TearDown() override
    {
        ScrapeBrowserForm = nullptr;
        AppFavorites.SelectedGroupData = savedGroup;
        isRunning = false;
        myabort = 0;
        main.FormDestroy();
        Hosts::resetDefaults();
    }

    // Reads the text of each data row's Product ID link, from row 1, since row 0 holds the titles.
    QStringList ids(ResultGrid* grid) const
    {
        QStringList result;
        for (int r = 1; r < grid->grid()->rowCount(); ++r)
            result.append(AnchorText(cellOf(*grid->grid(), r, QStringLiteral("Product ID"))));
        return result;
    }

    // Runs `check` at the first pending-event turn inside the run.
    void duringRun(std::function<void()> check) { QTimer::singleShot(0, &main, std::move(check)); }
    // Runs `check` when the run sends the browser to its first product page.
    void atFirstPageLoad(std::function<void()> check)
    {
        // The shared flag lets the check run only on the first navigation. Connecting through main
        // ties the connection's life to the window.
        auto done = std::make_shared<bool>(false);
        QObject::connect(browser.WebBrowser, &WebBrowser::beforeNavigate, &main,
                         [done, check](const QUrl&, bool&) {
                             if (!*done) {
                                 *done = true;
                                 check();
                             }
                         });
    }

    // The window is idle again: the controls every run switches.
    void expectIdle()
    {
        EXPECT_FALSE(isRunning);
        EXPECT_FALSE(main.AbortBtn->isEnabled());
        EXPECT_FALSE(main.MyIndicator->isVisible());
        EXPECT_FALSE(main.ProgressBar1->isVisible());
        for (QWidget* w :
             {static_cast<QWidget*>(main.TabItem4->KeywordSearchTab), main.TabItem4->KSLeftLayout,
              main.TabItem4->KSBottomLayout, main.TabItem2->BSLeftLayout, main.TabItem2->BSBottomLayout,
              static_cast<QWidget*>(main.TabItem4->KSMoreBtn),
              static_cast<QWidget*>(main.TabItem2->BSMoreBtn),
              static_cast<QWidget*>(main.TabItem4->KS_AutoSaveCB),
              static_cast<QWidget*>(main.TabItem2->BS_AutoSaveCB)})
            EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
        EXPECT_EQ(main.StatusLabel2->text(), QStringLiteral("Done"));
    }

    // The server outlives the windows: a browser still holding a connection would hold its stop up.
    FixtureMarketplace market;
    TMainForm main;
    TScrapeBrowserForm browser;
    QString savedGroup;
};
} // namespace

TEST_F(LinkRunsWindow, MoreDataMenuRunsOnTheGridOfItsButton)
{
    // The menu's label must quote "not-extracted" exactly.
    EXPECT_EQ(main.ExtractAllNotExtractedMI->text(), QStringLiteral("Extract \"not-extracted\" data only"));
    GridModel& ks = *main.KSGrid->grid();
    addSearchRow(ks, kMain);
    addSearchRow(ks, kPlain);
    // Only row 2 is ticked, so "Extract selected" must fill row 2 and leave row 1 as it was.
    ks.setCheckBoxState(2, true);

    main.TabItem4->KSMoreBtn->click();
    EXPECT_TRUE(main.MoreDataPopup->isVisible());
    main.MoreDataPopup->hide();
    bool busySeen = false;
    duringRun([&] {
        busySeen = isRunning && main.AbortBtn->isEnabled() && !main.TabItem4->KeywordSearchTab->isEnabled() &&
                   !main.TabItem4->KSMoreBtn->isEnabled() && !main.TabItem2->BSLeftLayout->isEnabled() &&
                   main.StatusLabel3->text() == QStringLiteral("Extracting More Product Data...");
    });
    // The popup was hidden, but its action still runs on the grid of the button that opened it.
    main.ExtractSelectedMI->trigger();

    EXPECT_TRUE(busySeen);
    EXPECT_EQ(cellOf(ks, 1, QStringLiteral("Rating")), notExtractedText);
    EXPECT_EQ(cellOf(ks, 2, QStringLiteral("Shipping")), QStringLiteral("Free"));
    // The "Extracting..." note is cleared once the run ends.
    EXPECT_EQ(main.StatusLabel3->text(), QString());
    expectIdle();

    // No highlighted row: an information box.
    main.TabItem4->KSMoreBtn->click();
    main.MoreDataPopup->hide();
    DialogRecorder::current().ok();
    main.ExtractHighlightedMI->trigger();
    ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
    EXPECT_EQ(DialogRecorder::current().shown().last().kind, QStringLiteral("info"));
    EXPECT_EQ(DialogRecorder::current().lastText(), QStringLiteral("No rows or cells were highlighted."));
    expectIdle();

    // The Best Sellers button's menu works on DataGrid: an empty grid says so.
    main.TabItem2->BSMoreBtn->click();
    main.MoreDataPopup->hide();
    DialogRecorder::current().ok();
    main.ExtractAllMI->trigger();
    EXPECT_EQ(DialogRecorder::current().shown().last().kind, QStringLiteral("warning"));
    EXPECT_EQ(DialogRecorder::current().lastText(), QStringLiteral("The data grid is empty"));
    expectIdle();
}

TEST_F(LinkRunsWindow, MoreDataOnFavoritesWritesTheOpenGroup)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString groupFile = dir.filePath(QStringLiteral("Cases.plpf"));
    // The group record names the group and its file. The run writes the grid back to that file.
    AppFavorites.SelectedGroupData = QStringLiteral("groupname:Cases|fname:") + groupFile + QLatin1Char('|');
    GridModel& favs = *main.FavsGrid->grid();
    addSearchRow(favs, kMain);

    // The grid menu knows its grid once it was opened on it.
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                           main.FavsGrid->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(main.FavsGrid->viewport(), &open);
    main.GridPopup->hide();
    // Opened on the favourites grid, the grid menu carries the More Data submenu.
    EXPECT_TRUE(main.GridPopup->actions().contains(main.MoreDataSubMenu->menuAction()));
    main.PS_ExtractNotExtractedRowsMI->trigger();

    EXPECT_EQ(cellOf(favs, 1, QStringLiteral("Rating")), QStringLiteral("4.8"));
    GridModel saved;
    ASSERT_EQ(GridTextFile::loadFromFile(saved, groupFile), QString());
    // The video link stored in column 0's payload is written to the group file unchanged and is
    // not empty.
    EXPECT_EQ(PayloadValue(saved.cell(0, 1), kPayloadVideoLink),
              PayloadValue(favs.cell(0, 1), kPayloadVideoLink));
    EXPECT_NE(PayloadValue(saved.cell(0, 1), kPayloadVideoLink), QString());
    expectIdle();
}

TEST_F(LinkRunsWindow, BingSearchFromTheEnterKeyWithTheSubTabsMarkUp)
{
    main.TabItem4->KeywordSearchTab->setCurrentWidget(main.TabItem4->BingTab);
    // One results page and a 50 % mark-up, both set on the Bing sub-tab.
    main.TabItem4->BingMaxPagesCBX->setCurrentText(QStringLiteral("1"));
    main.TabItem4->BingMarkupEdit->setText(QStringLiteral("50"));
    // One search result whose link carries a query suffix after ".html"; the run must still find
    // the product id.
    market.queueWebSearchAnswer(FixtureResponse::text("<ol><li class=\"b_algo\"><a href=\"" +
                                                      itemAddress(kMain).toUtf8() +
                                                      "?spm=a\">Phone <strong>Case</strong></a></li></ol>"));
    main.TabItem4->BingSearchEdit->setText(QStringLiteral("phone case"));
    bool busySeen = false;
    atFirstPageLoad([&] {
        busySeen = isRunning && main.AbortBtn->isEnabled() && !main.TabItem4->KSLeftLayout->isEnabled();
    });
    // Pressing Enter in the search box starts the run, just as the button does.
    QTest::keyClick(main.TabItem4->BingSearchEdit, Qt::Key_Return);

    EXPECT_TRUE(busySeen);
    ASSERT_EQ(market.webSearchRequests().size(), 1);
    // The query is "site:aliexpress.com/item/ phone case", URL-encoded, asking for 25 results from
    // offset 0.
    EXPECT_TRUE(market.webSearchRequests().first().target.startsWith(QStringLiteral(
        "/search?q=site%3Aaliexpress.com%2Fitem%2F%20phone%20case&count=25&first=0&rdr=1&rdrig=")));
    EXPECT_EQ(ids(main.KSGrid), QStringList{kMain});
    // Profit at the Bing sub-tab's mark-up: 7.50 x 50 %.
    EXPECT_EQ(cellOf(*main.KSGrid->grid(), 1, QStringLiteral("Profit")), QStringLiteral("3.75"));
    expectIdle();

    // A bad mark-up is refused before anything is fetched.
    main.TabItem4->BingMarkupEdit->setText(QStringLiteral("5.5"));
    DialogRecorder::current().ok();
    main.TabItem4->BingSearchBtn->click();
    EXPECT_EQ(DialogRecorder::current().shown().last().kind, QStringLiteral("warning"));
    EXPECT_EQ(DialogRecorder::current().lastText(),
              QStringLiteral("The mark up percentage must be a valid number. Example: 100"));
    // Still one web search request, so nothing was fetched for the refused run.
    EXPECT_EQ(market.webSearchRequests().size(), 1);
    expectIdle();
}

TEST_F(LinkRunsWindow, ManualInputAppendsEachPastedProductOnce)
{
    // The grid already holds the product without reviews.
    addSearchRow(*main.KSGrid->grid(), kPlain);
    // The main product is given twice, once as an address with a query suffix and once as a bare
    // id, and the grid's own product once more. A blank line sits among them.
    main.TabItem4->ProductsMemo->setPlainText(itemAddress(kMain) + QStringLiteral("?spm=x\n\n") + kMain +
                                              QLatin1Char('\n') + itemAddress(kPlain) + QLatin1Char('\n'));
    main.TabItem4->ManualInputBtn->click();
    // Only the main product is added, and only once; the product already in the grid is not added
    // again. One product request shows it was fetched a single time.
    EXPECT_EQ(ids(main.KSGrid), (QStringList{kPlain, kMain}));
    EXPECT_EQ(market.productRequests().size(), 1);
    // The memo keeps its lines.
    EXPECT_EQ(main.TabItem4->ProductsMemo->toPlainText().count(QLatin1Char('\n')), 4);
    expectIdle();

    // Another run is refused while one is going.
    isRunning = true;
    DialogRecorder::current().ok();
    main.TabItem4->ManualInputBtn->click();
    // The only dialog is the refusal; no run starts.
    EXPECT_EQ(DialogRecorder::current().shown().size(), 1);
    // Cleared here, although TearDown also resets it.
    isRunning = false;
}
