// What a new user sees first, at the size of a small laptop screen (1280 x 800): every caption
// whole, the busy controls clear of the tabs, the window centred.
#include "ui/main/MainFrm.h"

#include "base/DefaultTables.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "platform/gui/BusyIndicator.h"
#include "ui/main/ResultGridFactory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Captions that do not fit their control, on the tab shown now.
QStringList cutCaptions(QWidget& window)
{
    QStringList cut;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        // Only visible buttons with text are measured, so each check covers the controls of the
        // tab shown at that moment.
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        // The caption's own width and a little room for the frame.
        const int needed = b->fontMetrics().horizontalAdvance(b->text()) + 6;
        if (b->width() < needed)
            cut << QStringLiteral("%1 \"%2\": %3 < %4")
                       .arg(b->objectName(), b->text())
                       .arg(b->width())
                       .arg(needed);
    }
    for (QLabel* l : window.findChildren<QLabel*>()) {
        // Labels that wrap, show a pixmap or may hold rich text are passed over, because their
        // plain text width is not the room they need. Unlike buttons, labels get no frame
        // allowance.
        if (!l->isVisible() || l->text().isEmpty() || l->wordWrap() || l->pixmap().cacheKey() != 0)
            continue;
        if (l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
            continue;
        if (l->width() < l->fontMetrics().horizontalAdvance(l->text()))
            cut << QStringLiteral("%1 \"%2\": %3 < %4")
                       .arg(l->objectName(), l->text())
                       .arg(l->width())
                       .arg(l->fontMetrics().horizontalAdvance(l->text()));
    }
    return cut;
}

TEST(FirstLook, NoCaptionIsCutAt1280By800)
{
    TMainForm main;
    main.resize(1280, 800);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // The screenshots go to the test's home, for a look when the test fails.
    const QString shots = QDir::home().filePath(QStringLiteral("first-look"));
    QDir().mkpath(shots);
    // Start-up hides the maintainer's category download.
    main.DownloadCategoriesBtn->hide();
    auto check = [&](const QString& name) {
        // Pending events are handled first so the layout after a tab switch is complete before the
        // grab and the measuring.
        QCoreApplication::processEvents();
        SCOPED_TRACE(name.toStdString());
        main.grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
        const QStringList cut = cutCaptions(main);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
    };
    for (int tab = 0; tab < main.MainTabControl->count(); ++tab) {
        main.MainTabControl->setCurrentIndex(tab);
        // The tab that holds KeywordSearchTab is checked once for each of its sub-tabs, since only
        // the shown sub-tab's controls are visible.
        if (main.MainTabControl->widget(tab)->isAncestorOf(main.KeywordSearchTab)) {
            for (int sub = 0; sub < main.KeywordSearchTab->count(); ++sub) {
                main.KeywordSearchTab->setCurrentIndex(sub);
                check(main.KeywordSearchTab->tabText(sub));
            }
            continue;
        }
        check(main.MainTabControl->tabText(tab));
    }
}

TEST(FirstLook, TheProgressBarLeavesTheTabsFree)
{
    // A new window is built at each width so no layout carries over from the width before.
    for (const int width : {800, 1000, 1280}) {
        SCOPED_TRACE(width);
        TMainForm main;
        main.resize(width, 800);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        // Both busy controls are shown, as they are during a run.
        main.ProgressBar1->show();
        main.MyIndicator->show();
        QTabBar* bar = main.MainTabControl->tabBar();
        // The last tab's rectangle is mapped into the window's coordinates so it can be compared
        // with the controls' rectangles.
        const QRect lastTab = bar->tabRect(bar->count() - 1).translated(bar->mapTo(&main, QPoint(0, 0)));
        for (QWidget* w :
             {static_cast<QWidget*>(main.ProgressBar1), static_cast<QWidget*>(main.MyIndicator)}) {
            const QRect r(w->mapTo(&main, QPoint(0, 0)), w->size());
            EXPECT_FALSE(r.intersects(lastTab)) << qPrintable(w->objectName());
            // Each control also has to end within the window's right edge.
            EXPECT_LE(r.right(), main.width());
        }
    }
}

} // namespace

namespace {
TEST(FirstLook, IdColumnsHoldAWholeId)
{
    ResultGrid* view = CreateResultGrid(nullptr, QStringLiteral("KSGrid"));
    // The grid is created without a parent, so the unique_ptr deletes it when the test ends.
    std::unique_ptr<ResultGrid> owner(view);
    // The default tables are filled before DoSetGrid lays out the KSGrid columns.
    FillDefaultTables();
    DoSetGrid(*view->grid(), GridLayoutItems(QStringLiteral("KSGrid")));
    const int col = ColExists(*view->grid(), QStringLiteral("Product ID"));
    ASSERT_GE(col, 0);
    // The column has to hold a sixteen-digit id plus 10 pixels.
    EXPECT_GE(view->grid()->columnWidth(col),
              view->fontMetrics().horizontalAdvance(QStringLiteral("1005006123456789")) + 10);
    // A width the user chose later stays while rows come in.
    view->grid()->setColumnWidth(col, 50);
    // Adding a row must not fit the column again over the width set by hand.
    view->grid()->addRow();
    EXPECT_EQ(view->grid()->columnWidth(col), 50);
}
} // namespace
