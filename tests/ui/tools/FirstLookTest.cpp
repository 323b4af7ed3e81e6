// What a new user sees first, on a large (1600 x 1000) and a small laptop screen (1280 x 800):
// every caption whole in the main window and in each window of the Tools menu, the busy controls
// clear of the tabs, the window sized to the screen and centred.
#include "ui/main/MainFrm.h"

#include "base/settings/DefaultTables.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "platform/gui/BusyIndicator.h"
#include "platform/gui/CheckGroupPicker.h"
#include "platform/gui/ElidedLabel.h"
#include "search/ManualLinksRun.h"
#include "support/CutCaptions.h"
#include "support/DialogRecorder.h"
#include "support/QStringPrinter.h"
#include "tools/ProductDetailsContent.h"
#include "ui/common/FormPlacement.h"
#include "ui/common/ScreenFit.h"
#include "ui/main/ResultGridFactory.h"
#include "ui/tools/DownloadImagesContentFrm.h"
#include "ui/tools/ProductDetailsFrm.h"
#include "ui/tools/ProductReviewFrm.h"
#include "ui/tools/ReviewAnalyzerFrm.h"
#include "ui/tools/ReviewChartView.h"
#include "ui/tools/ShopifyReviewsImportFrm.h"
#include "ui/tools/WooReviewsImportFrm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Labels drawn over one another.
QStringList overlappingLabels(QWidget& window)
{
    QList<QLabel*> shown;
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty())
            shown << l;
    QStringList overlaps;
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect a(shown[i]->mapTo(&window, QPoint(0, 0)), shown[i]->size());
            const QRect b(shown[j]->mapTo(&window, QPoint(0, 0)), shown[j]->size());
            if (a.intersects(b))
                overlaps << QStringLiteral("\"%1\" over \"%2\"").arg(shown[i]->text(), shown[j]->text());
        }
    return overlaps;
}

// Line edits whose long text is shown from its end rather than its start.
QStringList editsShowingTheEnd(QWidget& window)
{
    QStringList edits;
    for (QLineEdit* e : window.findChildren<QLineEdit*>()) {
        if (e->isVisible() && !e->hasFocus() && e->cursorPosition() > 0 &&
            e->fontMetrics().horizontalAdvance(e->text()) > e->width())
            edits << e->objectName();
    }
    return edits;
}

// Where the screenshots go: beside the test program, kept after the run for a look when a test
// fails (each test's home is removed at its end).
QDir shotFolder()
{
    const QString shots = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("first-look"));
    QDir().mkpath(shots);
    return QDir(shots);
}

// Saves a screenshot of window and checks that no caption on it is cut.
void expectWholeCaptions(QWidget& window, const QString& name)
{
    QCoreApplication::processEvents();
    SCOPED_TRACE(name.toStdString());
    window.grab().save(shotFolder().filePath(name + QStringLiteral(".png")));
    const QStringList cut = cutCaptions(window);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
}

// Every tab and sub-tab of the main window, each checked as expectWholeCaptions does.
void expectWholeCaptionsOnEveryTab(TMainForm& main, const QString& prefix)
{
    // Start-up hides the maintainer's category download.
    main.DownloadCategoriesBtn->hide();
    for (int tab = 0; tab < main.MainTabControl->count(); ++tab) {
        main.MainTabControl->setCurrentIndex(tab);
        if (main.MainTabControl->widget(tab)->isAncestorOf(main.TabItem4->KeywordSearchTab)) {
            for (int sub = 0; sub < main.TabItem4->KeywordSearchTab->count(); ++sub) {
                main.TabItem4->KeywordSearchTab->setCurrentIndex(sub);
                expectWholeCaptions(main, prefix + main.TabItem4->KeywordSearchTab->tabText(sub));
            }
            continue;
        }
        expectWholeCaptions(main, prefix + main.MainTabControl->tabText(tab));
    }
}

// On a laptop and at the smallest size the window can be made.
TEST(FirstLook, NoCaptionIsCutFromTheMinimumSizeUp)
{
    const QSize sizes[] = {{1280, 800}, {800, 630}};
    for (const QSize& size : sizes) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        TMainForm main;
        main.SetWindowBasics();
        main.resize(size);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        ASSERT_EQ(main.size(), size);
        expectWholeCaptionsOnEveryTab(main, name + QStringLiteral("-"));

        // The words a Manual Input run ends with: without a single product link, and with links
        // not found and timed out, too long for the status line of the narrowest window.
        main.MainTabControl->setCurrentWidget(main.TabItem4);
        main.TabItem4->KeywordSearchTab->setCurrentWidget(main.TabItem4->ManualTab);
        main.StatusLabel2->setText(ManualLinksRun::endStatus(LinkRunResult(), 0));
        expectWholeCaptions(main, name + QStringLiteral("-Manual Input without links"));
        EXPECT_EQ(main.StatusLabel2->shownText(), main.StatusLabel2->text());
        LinkRunResult missing;
        missing.pagesNotFound = 3;
        missing.pagesTimedOut = 2;
        main.StatusLabel2->setText(ManualLinksRun::endStatus(missing, 12));
        expectWholeCaptions(main, name + QStringLiteral("-Manual Input links missing"));
        if (size.width() == 800) {
            EXPECT_TRUE(main.StatusLabel2->shownText().endsWith(u'…'))
                << main.StatusLabel2->shownText().toStdString();
            EXPECT_EQ(main.StatusLabel2->toolTip(), main.StatusLabel2->text());
        }
    }
}

// The main window opens at most of the screen's free area, centred on it, never below its
// minimum unless the screen is smaller; its frame stays on the free area, the title bar within
// reach; at that size every caption is whole.
TEST(FirstLook, OpensSizedToTheScreenAndCentred)
{
    const QRect offscreen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect screens[] = {QRect(0, 0, 1600, 1000), QRect(0, 0, 1280, 800), QRect(1600, 40, 1280, 760),
                             QRect(0, 0, 1024, 600), offscreen};
    for (const QRect& available : screens) {
        const QString name = QStringLiteral("%1x%2").arg(available.width()).arg(available.height());
        SCOPED_TRACE(name.toStdString());
        TMainForm main;
        main.SetWindowBasics();
        const QSize least = main.minimumSize();
        // The frame the platform adds once shown is not known when the window is placed: room is
        // left for the frame the window is expected to get.
        const QMargins expected = expectedFrame(&main);
        placeOpening(&main, available);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        const QRect placed = main.frameGeometry();
        const QSize frame = placed.size() - main.size();
        EXPECT_TRUE(available.contains(placed))
            << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
        EXPECT_GE(main.width(),
                  std::min(least.width(), available.width() - expected.left() - expected.right()));
        EXPECT_GE(main.height(),
                  std::min(least.height(), available.height() - expected.top() - expected.bottom()));
        if (available.width() >= least.width() + frame.width() &&
            available.height() >= least.height() + frame.height()) {
            // A good share of the screen: well above the minimum on the larger screens.
            EXPECT_GE(placed.width(), available.width() * 3 / 4);
            EXPECT_GE(placed.height(), available.height() * 3 / 4);
        }
        // Centred, but where the window fills the free area less the frame it was expected to
        // get, kept clear of that frame, which may differ from the one it got.
        const QSize uncertain = frame.expandedTo(QSize(0, 0).grownBy(expected));
        EXPECT_LE(std::abs(placed.center().x() - available.center().x()), uncertain.width());
        EXPECT_LE(std::abs(placed.center().y() - available.center().y()), uncertain.height());
        if (available != offscreen)
            expectWholeCaptionsOnEveryTab(main, name + QStringLiteral("-"));
    }
}

TEST(FirstLook, OpeningSizeFollowsTheFreeArea)
{
    const QSize least(800, 630);
    const struct {
        QSize available;
        QSize expected;
    } cases[] = {
        {{1600, 1000}, {1440, 900}},
        {{1280, 800}, {1152, 720}},
        {{1920, 1040}, {1728, 936}},
        // Too small for a share: the minimum stays.
        {{800, 600}, {800, 630}},
        {{1024, 700}, {921, 630}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1x%2").arg(c.available.width()).arg(c.available.height()).toStdString());
        EXPECT_EQ(openingSize(c.available, least), c.expected);
    }
}

// Each window of the Tools menu at the size it opens at shows every caption whole.
TEST(FirstLook, ToolWindowsShowWholeCaptions)
{
    const struct {
        const char* name;
        std::unique_ptr<QWidget> (*make)();
    } windows[] = {
        {"ProductDetails", [] { return std::unique_ptr<QWidget>(new TProductDetailsForm); }},
        {"ReviewAnalyzer", [] { return std::unique_ptr<QWidget>(new TReviewAnalyzerForm); }},
        {"DownloadImagesContent", [] { return std::unique_ptr<QWidget>(new TDownloadImagesContentForm); }},
        {"ShopifyReviewsImport", [] { return std::unique_ptr<QWidget>(new TShopifyReviewsImportForm); }},
        {"WooReviewsImport", [] { return std::unique_ptr<QWidget>(new TWooReviewsImportForm); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<QWidget> window = w.make();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        expectWholeCaptions(*window, QString::fromLatin1(w.name));
    }
}

// Tool windows in the states their use leaves them in.
TEST(FirstLook, ToolWindowsInUseShowTheirTextsWhole)
{
    const struct {
        const char* name;
        std::unique_ptr<QWidget> (*make)();
        void (*use)(QWidget&);
    } states[] = {
        {"ProductDetails-long title", [] { return std::unique_ptr<QWidget>(new TProductDetailsForm); },
         [](QWidget& w) {
             ProductDetailsContent c;
             c.title = QStringLiteral("Magnetic Car Phone Holder ") + QString(12, u'x') +
                       QStringLiteral(" for iPhone Samsung Xiaomi, 360 Degree Rotation, Strong Magnet");
             c.keywords =
                 QStringLiteral("phone holder, car mount, magnetic holder, air vent holder, dashboard "
                                "holder, universal");
             static_cast<TProductDetailsForm&>(w).showProductTexts(c);
         }},
        {"ProductReview-status", [] { return std::unique_ptr<QWidget>(new TProductReviewForm); },
         [](QWidget& w) {
             auto& review = static_cast<TProductReviewForm&>(w);
             review.StatusLabel1->setText(QStringLiteral("Total images: 1"));
             review.StatusLabel2->setText(QStringLiteral("Page 1 of 2, Review 1 of 10, Found: 0"));
         }},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        const std::unique_ptr<QWidget> window = s.make();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        s.use(*window);
        expectWholeCaptions(*window, QString::fromLatin1(s.name));
        const QStringList overlaps = overlappingLabels(*window);
        EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'\n').toStdString();
        const QStringList edits = editsShowingTheEnd(*window);
        EXPECT_TRUE(edits.isEmpty()) << edits.join(u' ').toStdString();
    }
}

// On a screen of 600 pixels less a panel, or smaller, the review analyzer's minimum shrinks to the
// free area as the main window's does: its frame, buttons and status line stay on the screen.
TEST(FirstLook, ReviewAnalyzerFitsASmallScreen)
{
    const QRect screens[] = {QRect(0, 0, 1024, 560), QRect(0, 40, 1024, 560), QRect(0, 0, 800, 480)};
    for (const QRect& available : screens) {
        const QString name = QStringLiteral("%1x%2").arg(available.width()).arg(available.height());
        SCOPED_TRACE(name.toStdString());
        TReviewAnalyzerForm form;
        // Centred by the Tools menu as it is shown, then fitted.
        form.move(centredTopLeft(available, form.size()));
        fitOnArea(&form, available);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_LE(form.minimumHeight(), available.height());
        EXPECT_TRUE(available.contains(form.frameGeometry()));
        for (QWidget* w :
             {form.findChild<QWidget*>(QStringLiteral("StatusBar")), static_cast<QWidget*>(form.CloseBtn)}) {
            ASSERT_NE(w, nullptr);
            const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
            EXPECT_TRUE(available.contains(r))
                << qPrintable(w->objectName()) << " at " << r.y() << "+" << r.height();
        }
        expectWholeCaptions(form, QStringLiteral("ReviewAnalyzer-") + name);
    }
}

// After Clear the review analyzer's charts look as before their first drawing.
TEST(FirstLook, ClearedReviewChartsAreEmpty)
{
    TReviewAnalyzerForm fresh;
    TReviewAnalyzerForm used;
    for (QWidget* w : {static_cast<QWidget*>(&fresh), static_cast<QWidget*>(&used)}) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    used.ReviewChart->setPoints({QStringLiteral("2024-05-01"), QStringLiteral("2024-05-02")}, {3, 5}, 5);
    used.CountryChart->setPoints({QStringLiteral("Germany"), QStringLiteral("France")}, {4, 1}, 4);
    DialogRecorder::current().yes();
    used.ClearBtnClick();
    for (int tab = 0; tab < 2; ++tab) {
        SCOPED_TRACE(tab);
        fresh.ChartTabs->setCurrentIndex(tab);
        used.ChartTabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        const QImage left = used.ChartTabs->grab().toImage();
        left.save(shotFolder().filePath(QStringLiteral("ReviewAnalyzer-cleared-%1.png").arg(tab)));
        EXPECT_TRUE(left == fresh.ChartTabs->grab().toImage());
    }
}

// The search bars under the grids give the search box room for a phrase, and showing or hiding a
// bar leaves the width of the tab's left panel alone.
void searchBarsKeepTheirRoom(int width)
{
    SCOPED_TRACE(width);
    TMainForm main;
    main.resize(width, 700);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // As start-up leaves them without stored ticks: every column searched, a long summary.
    for (CheckGroupPicker* picker :
         {main.TabItem2->BSColsCCBX, main.TabItem4->KSColsCCBX, main.TabItem3->FavsColsCCBX})
        picker->setAllChecked(true);
    const struct {
        const char* tab;
        QWidget* page;
        QWidget* bar;
        QLineEdit* box;
        QAbstractButton* toggle;
        QWidget* left;
    } bars[] = {
        {"Best Sellers", main.TabItem2, main.TabItem2->SearchLayout, main.TabItem2->InstantSearchEdit,
         main.TabItem2->BSSearchBtn, main.TabItem2->BSLeftLayout},
        {"Product Search", main.TabItem4, main.TabItem4->KSSearchLayout, main.TabItem4->KSInstantSearchEdit,
         main.TabItem4->KSSearchBtn, main.TabItem4->KSLeftLayout},
        {"Favorites", main.TabItem3, main.TabItem3->FavsSearchLayout, main.TabItem3->FavsInstantSearchEdit,
         main.TabItem3->FavsSearchBtn, main.TabItem3->FavsGroupLayout},
        {"Keyword Generator", main.TabItem1, main.TabItem1->KGSearchLayout,
         main.TabItem1->KGInstantSearchEdit, main.TabItem1->KGSearchBtn, main.TabItem1->KGLeftLayout},
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(b.tab);
        main.MainTabControl->setCurrentWidget(b.page);
        b.bar->hide();
        QCoreApplication::processEvents();
        const int leftHidden = b.left->width();
        b.toggle->click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(b.bar->isVisible());
        EXPECT_EQ(b.left->width(), leftHidden);
        // Room for some twenty letters of a phrase.
        EXPECT_GE(b.box->width(), b.box->fontMetrics().averageCharWidth() * 20) << b.box->width();
        b.toggle->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(b.left->width(), leftHidden);
    }
}

TEST(FirstLook, SearchBarsKeepTheirRoom)
{
    for (const int width : {800, 1000, 1280})
        searchBarsKeepTheirRoom(width);
}

// "Columns with text" with every column ticked holds less than the whole list: it shows the list
// from the first column on, cut at the end with "…", the whole list in its tooltip.
TEST(FirstLook, ColumnPickersShowTheirListFromTheStart)
{
    for (const int width : {800, 1280}) {
        SCOPED_TRACE(width);
        TMainForm main;
        main.resize(width, 700);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        const struct {
            const char* tab;
            QWidget* page;
            QWidget* bar;
            CheckGroupPicker* columns;
        } bars[] = {
            {"Best Sellers", main.TabItem2, main.TabItem2->SearchLayout, main.TabItem2->BSColsCCBX},
            {"Product Search", main.TabItem4, main.TabItem4->KSSearchLayout, main.TabItem4->KSColsCCBX},
            {"Favorites", main.TabItem3, main.TabItem3->FavsSearchLayout, main.TabItem3->FavsColsCCBX},
        };
        for (const auto& b : bars) {
            SCOPED_TRACE(b.tab);
            b.columns->setAllChecked(true);
            main.MainTabControl->setCurrentWidget(b.page);
            b.bar->show();
            expectWholeCaptions(
                main, QStringLiteral("%1-columns with text-%2").arg(QLatin1String(b.tab)).arg(width));
            const QString shown = b.columns->shownText();
            const QString whole = b.columns->checkedTexts().join(QStringLiteral(", "));
            ASSERT_TRUE(whole.startsWith(b.columns->itemText(0)));
            EXPECT_TRUE(shown.size() > 1 && shown.endsWith(u'…') && whole.startsWith(shown.chopped(1)))
                << shown.toStdString();
        }
    }
}

// "Reset column widths" gives the id columns the width of the first layout, a whole id.
TEST(FirstLook, ResetColumnWidthsKeepsIdsWhole)
{
    TMainForm main;
    FillDefaultTables();
    for (ResultGrid* view : {main.KSGrid, main.DataGrid, main.FavsGrid}) {
        SCOPED_TRACE(qPrintable(view->objectName()));
        DoSetGrid(*view->grid(), GridLayoutItems(view->objectName()));
        const int col = ColExists(*view->grid(), QStringLiteral("Product ID"));
        ASSERT_GE(col, 0);
        const double first = view->grid()->columnWidth(col);
        view->grid()->setColumnWidth(col, 40);
        main.GridPopup->setProperty("popupComponent", QVariant::fromValue(static_cast<QObject*>(view)));
        main.GridPopup->findChild<QAction*>(QStringLiteral("ResetColWidthsMI"))->trigger();
        EXPECT_EQ(view->grid()->columnWidth(col), first);
    }
}

TEST(FirstLook, TheProgressBarLeavesTheTabsFree)
{
    for (const int width : {800, 1000, 1280}) {
        SCOPED_TRACE(width);
        TMainForm main;
        main.resize(width, 800);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        main.ProgressBar1->show();
        main.MyIndicator->show();
        QTabBar* bar = main.MainTabControl->tabBar();
        const QRect lastTab = bar->tabRect(bar->count() - 1).translated(bar->mapTo(&main, QPoint(0, 0)));
        for (QWidget* w :
             {static_cast<QWidget*>(main.ProgressBar1), static_cast<QWidget*>(main.MyIndicator)}) {
            const QRect r(w->mapTo(&main, QPoint(0, 0)), w->size());
            EXPECT_FALSE(r.intersects(lastTab)) << qPrintable(w->objectName());
            EXPECT_LE(r.right(), main.width());
        }
    }
}

} // namespace

namespace {
TEST(FirstLook, IdColumnsHoldAWholeId)
{
    ResultGrid* view = CreateResultGrid(nullptr, QStringLiteral("KSGrid"));
    std::unique_ptr<ResultGrid> owner(view);
    FillDefaultTables();
    DoSetGrid(*view->grid(), GridLayoutItems(QStringLiteral("KSGrid")));
    const int col = ColExists(*view->grid(), QStringLiteral("Product ID"));
    ASSERT_GE(col, 0);
    EXPECT_GE(view->grid()->columnWidth(col),
              view->fontMetrics().horizontalAdvance(QStringLiteral("1005006123456789")) + 10);
    // A width the user chose later stays while rows come in.
    view->grid()->setColumnWidth(col, 50);
    view->grid()->addRow();
    EXPECT_EQ(view->grid()->columnWidth(col), 50);
}
} // namespace
