/*
 * Tests BestSellersCategoryPanel in a plain window that holds the same controls the main window
 * would hand it. The fixture builds those widgets into a BestSellersCategoryControls, records the
 * reporter's busy and progress callbacks, then reloads the tree the way start-up does. Every test
 * therefore starts from the full default category list. Tests drive the panel through its slots,
 * menu actions, keys and mouse clicks, and read the result back through GetNodeCount,
 * GetNumChecked and the two labels. Long commands are interrupted by zero-delay timers, which can
 * only fire if the command itself processes events, as these tests expect.
 */
#include "ui/search/BestSellersCategoryPanel.h"

#include "search/CategoryList.h"
#include "support/DialogRecorder.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/TreeHelpers.h"

#include "support/CategoryFixtures.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {
// The controls of the main window that the panel binds, in a plain window.
class BestSellersPanelTest : public ::testing::Test {
protected:
    // Every control and reporter callback is placed in c before the panel is built, because the
    // panel's constructor receives c.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        tabs = new QTabWidget(window.get());
        layout->addWidget(tabs);
        // The panel's left side is a tab page, and PanelKeepsItsWidthLimits resizes this widget
        // directly.
        c.BSLeftLayout = new QWidget;
        tabs->addTab(c.BSLeftLayout, QStringLiteral("Best Sellers"));
        auto* left = new QVBoxLayout(c.BSLeftLayout);
        c.BSSearchCatsEdit = new QLineEdit(c.BSLeftLayout);
        c.BSSearchCatsBtn = new QPushButton(QStringLiteral("Search"), c.BSLeftLayout);
        c.BSReloadBtn = new QPushButton(QStringLiteral("Reload"), c.BSLeftLayout);
        c.BestSellerCatsTV = new QTreeWidget(c.BSLeftLayout);
        c.BSSelectedLabel = new QLabel(QStringLiteral("Selected: 0"), c.BSLeftLayout);
        c.BSTotalLabel = new QLabel(QStringLiteral("Total: 0"), c.BSLeftLayout);
        for (QWidget* w :
             std::initializer_list<QWidget*>{c.BSSearchCatsEdit, c.BSSearchCatsBtn, c.BSReloadBtn,
                                             c.BestSellerCatsTV, c.BSSelectedLabel, c.BSTotalLabel})
            left->addWidget(w);
        // The window's busy switch and progress bar, recorded.
        c.reporter.busy = [this](bool on) { busy << on; };
        // Progress is zeroed here, so a value above 0 seen later can only come from the command's
        // own progress calls.
        c.reporter.progressStart = [this](int maximum) {
            progressMaximum = maximum;
            progress = 0;
        };
        c.reporter.progress = [this](int value) { progress = value; };
        // The panel takes its category lines from this source instead of a file, so every reload
        // yields the default fixture list.
        panel = std::make_unique<BestSellersCategoryPanel>(c, [] { return DefaultCategoryLines(); });
        window->resize(600, 500);
        window->show();
        // Without this call the tree would start empty, while every test assumes the full list is
        // already loaded.
        panel->BSReloadBtnClick(); // as start-up does
    }

    // The panel is destroyed before the window, so it is gone before the widgets it reaches
    // through c.
    void TearDown() override
    {
        panel.reset();
        window.reset();
    }

    QTreeWidget* tree() const { return c.BestSellerCatsTV; }

    // Compares only the name part of each node's text and returns the first match in iterator
    // order, or nullptr if no node matches.
    QTreeWidgetItem* findNode(const QString& name) const
    {
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            if (CategoryNameOf((*it)->text(0)) == name)
                return *it;
        return nullptr;
    }

    // Leaf nodes are skipped because their expanded flag shows nothing, and an empty tree counts
    // as all expanded.
    bool allExpanded() const
    {
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            if ((*it)->childCount() && !(*it)->isExpanded())
                return false;
        return true;
    }

    // With equal on and off counts and a last value of false, the busy state ended off; an empty
    // record also passes.
    void expectIdle() const
    {
        // Each busy switch was turned off again, the progress set back.
        EXPECT_EQ(busy.count(true), busy.count(false));
        EXPECT_TRUE(busy.isEmpty() || !busy.last());
        EXPECT_EQ(progress, 0);
    }

    // Declared first so it is built before the window and panel and torn down after them.
    CategoryEnvironment env{&DataDir};
    std::unique_ptr<QWidget> window;
    QTabWidget* tabs = nullptr;
    BestSellersCategoryControls c;
    std::unique_ptr<BestSellersCategoryPanel> panel;
    // Every value passed to reporter.busy, in call order.
    QList<bool> busy;
    // Stays -1 until progressStart is called.
    int progressMaximum = -1;
    int progress = 0;
};
} // namespace

// After a reload the labels match the tree, nothing is ticked, and the top level stays collapsed.
TEST_F(BestSellersPanelTest, StartUpLoadsTheWholeList)
{
    EXPECT_EQ(GetNodeCount(tree()), 381);
    EXPECT_EQ(tree()->topLevelItemCount(), 28);
    EXPECT_EQ(c.BSTotalLabel->text(), QStringLiteral("Total: 381"));
    EXPECT_EQ(c.BSSelectedLabel->text(), QStringLiteral("Selected: 0"));
    EXPECT_EQ(panel->workFileError(), QString());
    EXPECT_FALSE(tree()->topLevelItem(0)->isExpanded());
}

// Separators are written as "-" and actions as objectName=text, so the test checks both the order
// and the object names.
TEST_F(BestSellersPanelTest, PopupMenuItems)
{
    QStringList items;
    for (QAction* a : panel->BestSellerCatsPopup->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char('=') + a->text());
    EXPECT_EQ(items, (QStringList{QStringLiteral("BSViewCategoryMI=View category"), QStringLiteral("-"),
                                  QStringLiteral("BSCheckAllMI=Check all"),
                                  QStringLiteral("BSUncheckAllMI=Uncheck all"), QStringLiteral("-"),
                                  QStringLiteral("BSExpandAllMI=Expand all"),
                                  QStringLiteral("BSCollapseAllMI=Collapse all")}));
}

TEST_F(BestSellersPanelTest, SearchByEnterShowsMatchesInBoldUnderTheirParents)
{
    // The surrounding spaces and the capital letter are left in the phrase on purpose, and the
    // search still has to find the matches.
    c.BSSearchCatsEdit->setText(QStringLiteral(" Dress "));
    QTest::keyClick(c.BSSearchCatsEdit, Qt::Key_Return);
    // The 14 nodes are the matches together with the parents that lead to them, under two
    // top-level nodes.
    EXPECT_EQ(GetNodeCount(tree()), 14);
    EXPECT_EQ(tree()->topLevelItemCount(), 2);
    EXPECT_EQ(c.BSTotalLabel->text(), QStringLiteral("Total: 14"));
    EXPECT_TRUE(allExpanded());
    // What the best-seller engine reads from a node.
    EXPECT_EQ(tree()->topLevelItem(0)->child(0)->text(0),
              QStringLiteral("<b>Dresses</b><Z>200003482</Z><Z>") + CategoryEnvironment::desktop() +
                  QStringLiteral("/category/200003482/dresses.html</Z>"));
    EXPECT_EQ(CategoryNameOf(tree()->topLevelItem(1)->text(0)), QStringLiteral("Weddings & Events"));
    EXPECT_EQ(tree()->topLevelItem(1)->childCount(), 11);
}

TEST_F(BestSellersPanelTest, SearchMessagesLeaveTheTree)
{
    // One tick is set before the failing searches to show that they leave checks alone.
    tree()->topLevelItem(2)->setCheckState(0, Qt::Checked);
    // Queues two OK answers for the two message boxes that follow, so neither one blocks.
    DialogRecorder::current().ok().ok();
    // Text made only of spaces counts as an empty phrase and gives the warning.
    c.BSSearchCatsEdit->setText(QStringLiteral("  "));
    QTest::mouseClick(static_cast<QPushButton*>(c.BSSearchCatsBtn), Qt::LeftButton);
    c.BSSearchCatsEdit->setText(QStringLiteral("XyZZy Q"));
    panel->BSSearchCatsBtnClick();
    ASSERT_EQ(DialogRecorder::current().shown().size(), 2);
    EXPECT_EQ(DialogRecorder::current().shown().at(0).kind, QStringLiteral("warning"));
    EXPECT_EQ(DialogRecorder::current().shown().at(0).text, QStringLiteral("Enter a keyword search phrase"));
    EXPECT_EQ(DialogRecorder::current().shown().at(1).kind, QStringLiteral("info"));
    // The message repeats the phrase in lower case.
    EXPECT_EQ(DialogRecorder::current().shown().at(1).text,
              QStringLiteral("No categories were found containing the keyword(s): xyzzy q"));
    EXPECT_EQ(GetNodeCount(tree()), 381);
    EXPECT_EQ(GetNumChecked(tree()), 1);
    EXPECT_EQ(c.BSTotalLabel->text(), QStringLiteral("Total: 381"));
}

TEST_F(BestSellersPanelTest, ReloadDropsTicksAndSearchResults)
{
    c.BSSearchCatsEdit->setText(QStringLiteral("tools"));
    panel->BSSearchCatsBtnClick();
    EXPECT_EQ(c.BSTotalLabel->text(), QStringLiteral("Total: 16"));
    tree()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(c.BSSelectedLabel->text(), QStringLiteral("Selected: 1"));
    // A real mouse click checks that the button is wired to the reload.
    QTest::mouseClick(static_cast<QPushButton*>(c.BSReloadBtn), Qt::LeftButton);
    EXPECT_EQ(GetNodeCount(tree()), 381);
    EXPECT_EQ(GetNumChecked(tree()), 0);
    EXPECT_EQ(c.BSTotalLabel->text(), QStringLiteral("Total: 381"));
    EXPECT_EQ(c.BSSelectedLabel->text(), QStringLiteral("Selected: 0"));
}

TEST_F(BestSellersPanelTest, UserTicksUpdateTheSelectedLabel)
{
    // Calling setCheckState from code is enough to update the label, just as a user's click would.
    findNode(QStringLiteral("Dresses"))->setCheckState(0, Qt::Checked);
    findNode(QStringLiteral("Shoes"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(c.BSSelectedLabel->text(), QStringLiteral("Selected: 2"));
    findNode(QStringLiteral("Dresses"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(c.BSSelectedLabel->text(), QStringLiteral("Selected: 1"));
}

TEST_F(BestSellersPanelTest, ViewCategoryOpensTheBestSellersOfTheSelectedNode)
{
    // No current item is set yet.
    panel->BSViewCategoryMIClick(); // nothing selected: nothing opens
    EXPECT_TRUE(DialogRecorder::current().openedUrls().isEmpty());

    tree()->setCurrentItem(findNode(QStringLiteral("Dresses")));
    // Triggering the action checks that the menu item is connected to the view slot.
    panel->BSViewCategoryMI->trigger();
    c.BSSearchCatsEdit->setText(QStringLiteral("dress"));
    panel->BSSearchCatsBtnClick();
    tree()->setCurrentItem(tree()->topLevelItem(1)->child(10)); // Dresses under $80, in bold
    panel->BSViewCategoryMIClick();

    // Each opened address is this base with the node's id appended.
    const QString base = CategoryEnvironment::desktop() +
                         QStringLiteral("/wholesale?site=glo&g=y&SortType=total_tranpro_desc&CatId=");
    const QList<QUrl>& opened = DialogRecorder::current().openedUrls();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).toString(), base + QStringLiteral("200003482"));
    // The id is looked up from the fixture lines instead of being written out in the test.
    QString under80Id;
    for (const QString& line : DefaultCategoryLines())
        if (CategoryNameOf(line) == QStringLiteral("Dresses under $80"))
            under80Id = CategoryIdOf(line);
    EXPECT_EQ(opened.at(1).toString(), base + under80Id);
}

TEST_F(BestSellersPanelTest, CheckAllThenUncheckAll)
{
    // The timer is armed before the command, so its lambda runs while Check all is working and
    // sees one busy-on, a maximum of 381 and some progress.
    bool busySeen = false;
    QTimer::singleShot(
        0, [&] { busySeen = busy == QList<bool>{true} && progressMaximum == 381 && progress > 0; });
    myabort = 1; // a run's abort left over: Check all starts afresh
    panel->BSCheckAllMIClick();
    EXPECT_TRUE(busySeen);
    EXPECT_EQ(myabort, 0);
    EXPECT_EQ(GetNumChecked(tree()), 381);
    EXPECT_EQ(c.BSSelectedLabel->text(), QStringLiteral("Selected: 381"));
    EXPECT_TRUE(allExpanded());
    expectIdle();
    // Exactly one on and off pair, so the command switched busy only once.
    EXPECT_EQ(busy, (QList<bool>{true, false}));

    panel->BSUncheckAllMI->trigger();
    EXPECT_EQ(GetNumChecked(tree()), 0);
    EXPECT_EQ(c.BSSelectedLabel->text(), QStringLiteral("Selected: 0"));
    expectIdle();
}

TEST_F(BestSellersPanelTest, AbortDuringCheckAllKeepsThePartialTicks)
{
    // The abort is set the first time the command processes events, so only part of the tree gets
    // ticked.
    QTimer::singleShot(0, [] { myabort = 1; });
    panel->BSCheckAllMIClick();
    const int ticked = GetNumChecked(tree());
    EXPECT_GT(ticked, 0);
    EXPECT_LT(ticked, 381);
    EXPECT_EQ(c.BSSelectedLabel->text(), QStringLiteral("Selected: 0")); // not updated after an abort
    // Expanding the tree is also skipped after an abort.
    EXPECT_FALSE(tree()->topLevelItem(0)->isExpanded());
    expectIdle();

    // The user's own ticks count again once the command is over.
    myabort = 0;
    // The label now counts every checked node, including the ticks left by the aborted command,
    // which gives ticked + 1.
    findNode(QStringLiteral("Underwear & Sleepwears"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(c.BSSelectedLabel->text(), QStringLiteral("Selected: ") + QString::number(ticked + 1));
}

TEST_F(BestSellersPanelTest, AbortDuringUncheckAll)
{
    // A full Check all runs first, so the abort stops an Uncheck all that has real work to do, and
    // the label keeps its earlier 381.
    panel->BSCheckAllMIClick();
    QTimer::singleShot(0, [] { myabort = 1; });
    panel->BSUncheckAllMIClick();
    const int ticked = GetNumChecked(tree());
    EXPECT_GT(ticked, 0);
    EXPECT_LT(ticked, 381);
    EXPECT_EQ(c.BSSelectedLabel->text(), QStringLiteral("Selected: 381"));
    expectIdle();
}

TEST_F(BestSellersPanelTest, ARefillDuringCheckAllEndsIt)
{
    // A reload in the middle of Check all ends it with the full tree, no ticks and busy switched
    // off.
    QTimer::singleShot(0, [this] { panel->BSReloadBtnClick(); });
    panel->BSCheckAllMIClick();
    EXPECT_EQ(GetNodeCount(tree()), 381);
    EXPECT_EQ(GetNumChecked(tree()), 0);
    expectIdle();
}

TEST_F(BestSellersPanelTest, PanelKeepsItsWidthLimits)
{
    // The panel clamps the page's width to between 250 and 350, whatever size is asked for.
    c.BSLeftLayout->resize(200, 300);
    EXPECT_EQ(c.BSLeftLayout->width(), 250);
    c.BSLeftLayout->resize(500, 300);
    EXPECT_EQ(c.BSLeftLayout->width(), 350);
}

TEST_F(BestSellersPanelTest, ExpandAndCollapseAll)
{
    // Collapse all is checked only on the first top-level node.
    panel->BSExpandAllMI->trigger();
    EXPECT_TRUE(allExpanded());
    panel->BSCollapseAllMI->trigger();
    EXPECT_FALSE(tree()->topLevelItem(0)->isExpanded());
}
